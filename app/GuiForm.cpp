/*
 * Creates a parentless frame in two steps: the toolkit's default constructor runs first, then
 * Create in the body makes the window.
 */
#include "app/GuiForm.h"

#include "base/Trace.h"

namespace Zorvel {

GuiForm::GuiForm()
{
    Create(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
           wxEmptyString);
    Tuvrin::debugLine("+GuiForm");
}

GuiForm::~GuiForm()
{
    Tuvrin::debugLine("-GuiForm");
}

void GuiForm::initLayout()
{
    SetMinSize(wxSize(480, 640));
    SetSize(-1, -1, 480, 640, wxSIZE_USE_EXISTING);
}

} // namespace Zorvel
