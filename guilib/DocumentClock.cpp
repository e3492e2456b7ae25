/*
 * Both functions work on one shared clock function, which is empty until set.
 */
#include "guilib/DocumentClock.h"

#include <utility>

namespace Zorvel {

namespace {

DocumentClock& pinnedClock()
{
    // Built on first use, so static initialisers elsewhere may already call it.
    static DocumentClock clock;
    return clock;
}

} // namespace

wxDateTime documentNow()
{
    const DocumentClock& clock = pinnedClock();
    return clock ? clock() : wxDateTime::Now();
}

DocumentClock setDocumentClock(DocumentClock clock)
{
    return std::exchange(pinnedClock(), std::move(clock));
}

} // namespace Zorvel
