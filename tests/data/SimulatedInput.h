#pragma once
// Keys and clicks as the user makes them, through the X server of the test display: the toolkit
// sees real input events, and GTK moves the keyboard focus as it does for a user.
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

// From Xlib, declared here alone: its header defines macros (None, Status, True) that clash with
// the toolkit's and the test framework's names.
extern "C" int XSync(struct _XDisplay* display, int discard);

namespace Zorvel::Testing {

// Lets the toolkit handle what arrived, a few milliseconds at a time.
inline void settle(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        wxYield();
        wxMilliSleep(10);
    }
}

// Lets the toolkit handle what arrived until `done` holds, at most `rounds` times a few
// milliseconds; tells whether it holds. A busy machine may take long to bring a window up.
template <typename Condition>
bool settleUntil(Condition done, int rounds = 200)
{
    for (int round = 0; round < rounds && !done(); ++round) {
        wxYield();
        wxMilliSleep(10);
    }
    return done();
}

// The keyboard focus is in `container` or one of its children.
inline bool focusInside(const wxWindow* container)
{
    for (const wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
        if (window == container)
            return true;
    }
    return false;
}

// A left click at a point of the screen, handled before this returns.
inline void clickAt(wxPoint onScreen)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(onScreen);
    settle(5);
    mouse.MouseClick();
    settle(10);
}

// A left click in the middle of the window: GTK gives a button the keyboard focus as well.
inline void clickWithMouse(wxWindow* window)
{
    clickAt(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
}

// A key typed on the keyboard, handled before this returns.
inline void typeKey(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator().Char(key, modifiers);
    // A round trip to the X server: the key events it made of the simulated key have arrived
    // before the toolkit is let handle them, however busy the machine is.
    XSync(wxGetX11Display(), 0);
    settle(10);
}

} // namespace Zorvel::Testing
