#pragma once
// The one clock of the documents: "now" of an order date, of the date dialogs' today button and of
// the main window's export and print commands. Tests pin it, so a document made "today" has a
// known date.
#include <functional>

#include <wx/datetime.h>

namespace Zorvel {

using DocumentClock = std::function<wxDateTime()>;

// The current local date and time, or what a pinned clock says.
wxDateTime documentNow();

// Replaces the clock; an empty function restores the system clock. Returns the previous one.
DocumentClock setDocumentClock(DocumentClock clock);

} // namespace Zorvel
