#pragma once
// The arithmetic of the time capture: time periods (begin and end "hh:mm") become the rows of
// the period grid, each with its duration and its work units, followed by a sum row whose work
// units are the quantity of an article billed in work units.
//
// A work unit is the invoice settings' time unit ("1/10" of an hour); a duration is billed in
// started units, except for a remainder below a tenth of a unit. The sum row's units come from
// the total duration, not from the rows' units. Durations run forward across midnight, and the
// total keeps hours beyond a day.
#include "orders/DataOrder.h"

#include <string>
#include <vector>

namespace Zorvel {

struct TimeCapture {
    // One row of the period grid, as it shows its texts.
    struct Row {
        std::wstring begin;
        std::wstring end;
        std::wstring duration;
        std::wstring units;

        bool operator==(const Row&) const = default;
    };

    // One row per period, then the sum row (from the first begin to the last end); no rows for
    // no periods.
    std::vector<Row> rows;

    // The rows for the periods with work units of `unitHours` hours (0: no time unit).
    static TimeCapture fromPeriods(const DataOrder::Position::Periods& periods, double unitHours);

    // The sum row's work units, the quantity of an article billed in work units; empty without
    // rows.
    std::wstring quantity() const;
};

// Work units as the grid and the quantity show them: with one decimal, and with as many more as
// the time unit needs (a quarter hour gives "1,25"), at most the quantity's six.
std::wstring workUnitsText(double units);

} // namespace Zorvel
