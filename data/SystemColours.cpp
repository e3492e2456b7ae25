/*
 * Defines the shared background colours: the limit and marker colours are fixed, while the two
 * system colours stay invalid until takeSystemColours fills them.
 */
#include "data/SystemColours.h"

#include <wx/settings.h>

namespace Zorvel {

wxColour systemMenuColour;
wxColour systemWindowColour;

const wxColour limitGreenColour(127, 255, 127);
const wxColour limitYellowColour(255, 255, 127);
const wxColour limitRedColour(255, 127, 127);
const wxColour markerColour(255, 255, 127);

void takeSystemColours()
{
    // The window colour is assigned last, so a valid one means both were taken.
    if (systemWindowColour.IsOk())
        return;
    systemMenuColour = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    systemWindowColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

} // namespace Zorvel
