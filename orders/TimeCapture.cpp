/*
 * Turns pairs of begin and end texts into finished grid rows. fromPeriods derives a duration text
 * per period, collects these texts for the closing sum and lets workUnitsText render the units.
 * quantity reads the last row, so the sum row has to stay last.
 */
#include "orders/TimeCapture.h"

#include "data/Util.h"

namespace Zorvel {

namespace {

const wchar_t* const durationFormat = L"%H:%M";

} // namespace

std::wstring workUnitsText(double units)
{
    const Decimal<6> value(units);
    std::int64_t fraction = value.getUnbiased() % Decimal<6>::scale;
    int decimals = 6;
    // For 1,25 the fraction 250000 sheds four zeros, which leaves two decimals. A whole number has
    // the fraction 0, and the lower bound ends the loop at one decimal.
    while (decimals > 1 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    return value.formatFixedPoint(L"%0." + std::to_wstring(decimals) + L"f");
}

TimeCapture TimeCapture::fromPeriods(const DataOrder::Position::Periods& periods, double unitHours)
{
    TimeCapture capture;
    if (periods.empty())
        return capture;
    capture.rows.reserve(periods.size() + 1);
    std::vector<std::wstring> durations;
    durations.reserve(periods.size());
    for (const auto& [begin, end] : periods) {
        durations.push_back(Util::timeDifference(begin, end, durationFormat));
        const std::wstring& duration = durations.back();
        capture.rows.push_back({begin, end, duration, workUnitsText(Util::workUnits(duration, unitHours))});
    }
    const std::wstring total = Util::timeSum(durations, durationFormat);
    capture.rows.push_back(
        {periods.front().first, periods.back().second, total, workUnitsText(Util::workUnits(total, unitHours))});
    return capture;
}

std::wstring TimeCapture::quantity() const
{
    return rows.empty() ? std::wstring() : rows.back().units;
}

} // namespace Zorvel
