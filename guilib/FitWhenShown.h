#pragma once
// GTK knows the real sizes of its controls (the theme's field heights) only once they are shown:
// a dialog laid out before that may cut its lower controls off. This grows such a dialog to what
// its controls need, right after it appears.
#include <wx/gdicmn.h>

class wxWindow;

namespace Ondari {

// Each time `window` is shown: its minimum size becomes the larger of `minimum` and what its
// sizer needs now, and it grows to that size where it is smaller. Its position stays.
void fitWhenShown(wxWindow* window, const wxSize& minimum);

} // namespace Ondari
