/*
 * Keeps the toolkit's menu and window colours in two globals, read until the window colour is
 * valid.
 */
#include "app/SystemColours.h"

#include <wx/settings.h>

namespace Zorvel {

wxColour systemMenuColour;
wxColour systemWindowColour;

void takeSystemColours()
{
    if (systemWindowColour.IsOk())
        return;
    systemMenuColour = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    systemWindowColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

} // namespace Zorvel
