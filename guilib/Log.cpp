/*
 * Shows or tears down the optional log window; both functions work on the same file-level pointers
 * and return early when there is nothing to act on.
 */
#include "guilib/Log.h"

#include "base/Trace.h"

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/textctrl.h>

namespace Ondari::Log {

namespace {

// The log's state. Nothing in the program activates the log or creates its objects.
bool active = false;
wxLog* firstLog = nullptr;
wxLog* secondLog = nullptr;
wxLogWindow* logWindow = nullptr;

template <typename T>
void deleteAndClear(T*& object)
{
    // Deleting null does nothing, so the object may be missing.
    delete object;
    object = nullptr;
}

} // namespace

void show()
{
    wxFrame* frame = logWindow ? logWindow->GetFrame() : nullptr;
    if (!frame)
        return;
    Tuvrin::debugLine(std::string("Log show..."));
    frame->Show();
    frame->Raise();
    for (wxWindow* child : frame->GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            text->ShowPosition(text->GetLastPosition());
    }
}

void destroy()
{
    if (!active)
        return;
    // Cleared before the deletions, so a further call returns at once.
    active = false;
    Tuvrin::debugLine(std::string("Log destroy..."));
    deleteAndClear(logWindow);
    deleteAndClear(secondLog);
    deleteAndClear(firstLog);
}

} // namespace Ondari::Log
