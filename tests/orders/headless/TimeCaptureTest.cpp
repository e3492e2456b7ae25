// The arithmetic of the time capture without a window: the rows of the period grid and the
// quantity from the periods and the time unit.
#include "orders/TimeCapture.h"

#include "base/Convert.h"

#include <gtest/gtest.h>

namespace Zorvel {
namespace {

using Row = TimeCapture::Row;

TEST(TimeCaptureTest, EachPeriodGetsARowAndTheSumRowComesLast)
{
    const TimeCapture capture = TimeCapture::fromPeriods({{L"08:00", L"09:30"}, {L"13:00", L"14:15"}}, 0.1);
    EXPECT_EQ(capture.rows, (std::vector<Row>{{L"08:00", L"09:30", L"01:30", L"1,5"},
                                              {L"13:00", L"14:15", L"01:15", L"1,3"},
                                              {L"08:00", L"14:15", L"02:45", L"2,8"}}));
    EXPECT_EQ(capture.quantity(), L"2,8");

    // The sum row's units come from the total duration: 01:01 twice gives 1,1 each, but 2,1 for
    // 02:02 in all.
    const TimeCapture twice = TimeCapture::fromPeriods({{L"08:00", L"09:01"}, {L"10:00", L"11:01"}}, 0.1);
    ASSERT_EQ(twice.rows.size(), 3u);
    EXPECT_EQ(twice.rows[0].units, L"1,1");
    EXPECT_EQ(twice.rows[1].units, L"1,1");
    EXPECT_EQ(twice.rows[2].units, L"2,1");

    const TimeCapture none = TimeCapture::fromPeriods({}, 0.1);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.quantity(), L"");
}

TEST(TimeCaptureTest, WorkUnitsFollowTheTimeUnit)
{
    const struct {
        double unitHours;
        DataOrder::Position::Periods periods;
        const wchar_t* duration; // of the sum row
        const wchar_t* units;    // of the sum row, also the quantity
    } cases[] = {
        {0.1, {{L"08:00", L"09:01"}}, L"01:01", L"1,1"},
        {0.1, {{L"08:00", L"08:07"}}, L"00:07", L"0,2"},
        {1.0, {{L"08:00", L"09:01"}}, L"01:01", L"1,0"},
        {1.0, {{L"08:00", L"09:06"}}, L"01:06", L"2,0"},
        {0.1, {{L"08:00", L"08:00"}}, L"00:00", L"0,0"},
        // A quarter-hour unit needs two decimals: 1,25 hours, not 1,2.
        {0.25, {{L"08:00", L"09:05"}}, L"01:05", L"1,25"},
        // Durations run forward across midnight.
        {0.1, {{L"22:00", L"02:00"}}, L"04:00", L"4,0"},
        // The total keeps the hours beyond a day.
        {1.0, {{L"00:00", L"23:00"}, {L"01:00", L"03:00"}}, L"25:00", L"25,0"},
        // Without a time unit there are no work units.
        {0.0, {{L"08:00", L"09:00"}}, L"01:00", L"0,0"},
    };
    for (const auto& c : cases) {
        const TimeCapture capture = TimeCapture::fromPeriods(c.periods, c.unitHours);
        ASSERT_EQ(capture.rows.size(), c.periods.size() + 1) << c.unitHours;
        const std::string label = Tuvrin::toUtf8(c.periods.front().first) + " unit " + std::to_string(c.unitHours);
        EXPECT_EQ(capture.rows.back().duration, c.duration) << label;
        EXPECT_EQ(capture.rows.back().units, c.units) << label;
        EXPECT_EQ(capture.quantity(), c.units) << label;
    }
}

TEST(TimeCaptureTest, WorkUnitsShowOneDecimalAndAsManyMoreAsNeeded)
{
    const struct {
        double units;
        const wchar_t* shown;
    } cases[] = {
        {0.0, L"0,0"},   {1.0, L"1,0"},       {1.5, L"1,5"},           {1.25, L"1,25"},
        {0.125, L"0,125"}, {25.0, L"25,0"}, {1.0 / 3.0, L"0,333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workUnitsText(c.units), c.shown) << c.units;
}

} // namespace
} // namespace Zorvel
