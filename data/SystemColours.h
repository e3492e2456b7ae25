#pragma once
// The system's menu and window background colours, taken once after the toolkit is up (GTK
// aborts when they are asked for earlier, so never from a static initialiser), and the fixed
// colours of the price limit beside them.
#include <wx/colour.h>

namespace Zorvel {

// Background of read-only fields and of the cells of a read-only list grid.
extern wxColour systemMenuColour;
// Background of a field holding the record's own value, and of even grid rows.
extern wxColour systemWindowColour;

// The gross total against the customer's price limit: below the tolerance band, within it,
// above it.
extern const wxColour limitGreenColour;
extern const wxColour limitYellowColour;
extern const wxColour limitRedColour;

// Background of a field holding a value taken over automatically (from the article list, or the
// generated summary text): saving stores no own value for it. The same light yellow as the
// limit's middle band, but a colour of its own.
extern const wxColour markerColour;

// Fills both colours from the system settings; only the first call takes them.
void takeSystemColours();

} // namespace Zorvel
