/*
 * Checks a time value held as a signed count of 100 ns ticks from the start of 1970 in UTC: how it
 * is built, formatted, subtracted, numbered and limited at its extremes. The tests build values
 * and compare the raw iTicks_ or the text from format, whose second argument chooses UTC (true) or
 * local time (false). Local time depends on the zone of the whole process, so the tests that
 * convert it run in the fixture, which switches TZ before each test and restores it after.
 */
#include "base/TimeType.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

using Tuvrin::TimeType;

namespace {

constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t oneSecondBefore1970 = -ticksPerSecond;

// Runs a test in the zone Europe/Berlin and puts the zone of the process back afterwards.
class TimeTypeBerlinTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ")) {
            // The text is copied because the setenv below may invalidate the pointer that getenv
            // returned.
            savedZone_ = zone;
        }
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }

    void TearDown() override
    {
        // An empty optional means TZ was not set at all, which differs from being set to an empty
        // text, so the variable is removed again.
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Takes year and month as written and shifts them to the counting of tm: March 2024 becomes
    // tm_year 124 and tm_mon 2. The fields are not range-checked, so tests can pass 32 March or
    // INT_MAX.
    static std::tm localTime(int year, int month, int day, int hour, int minute)
    {
        std::tm time{};
        time.tm_year = year - 1900;
        time.tm_mon = month - 1;
        time.tm_mday = day;
        time.tm_hour = hour;
        time.tm_min = minute;
        time.tm_isdst = -1; // let the zone decide, as a date typed by the user does
        return time;
    }

private:
    std::optional<std::string> savedZone_;
};

// Sets the raw count directly, past the scaling and limiting of the constructors, so a test can
// place a value on an exact tick.
TimeType fromTicks(std::int64_t ticks)
{
    TimeType time;
    time.iTicks_ = ticks;
    return time;
}

TEST(TimeTypeTest, ConstructorsCountTicksOf100Nanoseconds)
{
    struct Case {
        const char* name;
        TimeType time;
        std::int64_t ticks;
    };
    // Two integers are hours and minutes, added with their signs: (2, 5) is 125 minutes or 7'500
    // s, and (1, -30) is 30 minutes or 1'800 s. A single integer is days of 86'400 s.
    const Case cases[] = {
        {"default", TimeType(), 0},
        {"one day", TimeType(1), 864'000'000'000},
        {"minus two days", TimeType(-2), -1'728'000'000'000},
        {"seconds", TimeType(std::chrono::seconds(3)), 30'000'000},
        {"days as duration", TimeType(std::chrono::days(2)), 1'728'000'000'000},
        {"hours and minutes", TimeType(2, 5), 75'000'000'000},
        {"negative minutes", TimeType(1, -30), 18'000'000'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.iTicks_, c.ticks) << c.name;
    }
}

TEST(TimeTypeTest, NowIsTheSystemClock)
{
    const auto before = std::chrono::system_clock::now();
    const TimeType now = TimeType::now();
    const auto after = std::chrono::system_clock::now();
    // Integer division drops what is below 100 ns, so 199 ns is 1 tick. The bounds include
    // equality, since all three readings can fall into one tick.
    const auto toTicks = [](std::chrono::system_clock::time_point point) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch())
                   .count() /
               100;
    };
    EXPECT_GE(now.iTicks_, toTicks(before));
    EXPECT_LE(now.iTicks_, toTicks(after));
}

TEST(TimeTypeTest, FormatsPointsAndDurationsInUtc)
{
    struct Case {
        TimeType time;
        const wchar_t* format;
        const wchar_t* expected;
    };
    // The calendar check works on whole seconds, cut towards zero: -9'999'999 ticks become second
    // 0 and print as the start of 1970, while -10'000'000 become second -1 and give empty text. At
    // the upper end, second 32'535'215'999 still prints and the next one does not.
    const Case cases[] = {
        {TimeType(), L"%Y-%m-%d %H:%M", L"1970-01-01 00:00"},
        {TimeType(1, 30), L"%H:%M", L"01:30"},
        {TimeType(25, 0), L"%H:%M", L"01:00"},                    // the day is not shown
        {TimeType(2, 5), L"%H:%M", L"02:05"},
        {TimeType(std::chrono::seconds(951'782'400)), L"%Y%m%d%H%M%S", L"20000229000000"},
        {fromTicks(19'999'999), L"%S", L"01"},                    // truncated, not rounded
        {fromTicks(-9'999'999), L"%Y-%m-%d %H:%M:%S", L"1970-01-01 00:00:00"},
        {fromTicks(32'535'215'999 * ticksPerSecond), L"%Y-%m-%d %H:%M:%S",
         L"3000-12-31 23:59:59"},
        {fromTicks(oneSecondBefore1970), L"%Y-%m-%d", L""},
        {fromTicks(32'535'216'000 * ticksPerSecond), L"%Y-%m-%d", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.format(c.format, true), c.expected) << c.time.iTicks_;
    }
}

TEST(TimeTypeTest, DifferenceAndDistance)
{
    const TimeType early(1, 0);
    const TimeType late(3, 30);
    // 3:30 less 1:00 is 2:30, or 90'000'000'000 ticks. Subtraction keeps the sign, while distance
    // gives the positive value in either order.
    EXPECT_EQ((early - late).iTicks_, -TimeType(2, 30).iTicks_);
    EXPECT_EQ((late - early).iTicks_, TimeType(2, 30).iTicks_);
    EXPECT_EQ(TimeType::distance(early, late).iTicks_, TimeType(2, 30).iTicks_);
    EXPECT_EQ(TimeType::distance(late, early).iTicks_, TimeType(2, 30).iTicks_);
    EXPECT_EQ(TimeType::distance(late, late).iTicks_, 0);
}

TEST(TimeTypeTest, NewValuesTakeNewIdsAndCopiesKeepTheirs)
{
    const TimeType first;
    const TimeType second(1, 0);
    // This holds as long as nothing creates another value between the two. The difference below
    // must merely have a greater id, which leaves the operator free to use up ids for temporaries.
    EXPECT_EQ(second.getId(), first.getId() + 1);
    const TimeType copy = second;
    EXPECT_EQ(copy.getId(), second.getId());
    const TimeType difference = second - first;
    EXPECT_GT(difference.getId(), second.getId());
}

TEST(TimeTypeTest, ToTmRefusesValuesOutsideTheCalendar)
{
    // A refused value is recognised by fields of -1. An accepted tm_year counts from 1900, so 70
    // is 1970.
    const std::tm refused = fromTicks(oneSecondBefore1970).toTm(true);
    EXPECT_EQ(refused.tm_year, -1);
    EXPECT_EQ(refused.tm_mday, -1);
    const std::tm start = TimeType().toTm(true);
    EXPECT_EQ(start.tm_year, 70);
    EXPECT_EQ(start.tm_mday, 1);
}

TEST_F(TimeTypeBerlinTest, LocalDateRoundTripsAcrossDaylightSavingChanges)
{
    struct Case {
        std::tm local;
        const wchar_t* text;
    };
    // The constructor turns local fields into UTC ticks and format turns them back. The cases
    // avoid 02:30 on both change days: that time does not exist in March and occurs twice in
    // October, so it has no single right answer.
    const Case cases[] = {
        {localTime(2024, 3, 31, 1, 30), L"2024-03-31 01:30"}, // before the clocks go forward
        {localTime(2024, 3, 31, 3, 30), L"2024-03-31 03:30"}, // after
        {localTime(2024, 10, 27, 1, 30), L"2024-10-27 01:30"},
        {localTime(2024, 10, 27, 3, 30), L"2024-10-27 03:30"},
        {localTime(2024, 7, 1, 12, 0), L"2024-07-01 12:00"},
        {localTime(2024, 1, 15, 12, 0), L"2024-01-15 12:00"},
        {localTime(2999, 12, 31, 23, 0), L"2999-12-31 23:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeType(c.local).format(L"%Y-%m-%d %H:%M", false), c.text);
    }
}

TEST_F(TimeTypeBerlinTest, LocalTimeFollowsTheZone)
{
    // Summer time is two hours ahead of UTC, winter time one.
    EXPECT_EQ(TimeType(localTime(2024, 7, 1, 12, 0)).format(L"%H:%M", true), L"10:00");
    EXPECT_EQ(TimeType(localTime(2024, 1, 15, 12, 0)).format(L"%H:%M", true), L"11:00");
    // The night the clocks go forward has an hour less.
    const TimeType before(localTime(2024, 3, 31, 1, 30));
    const TimeType after(localTime(2024, 3, 31, 3, 30));
    // 01:30 is 00:30 UTC and 03:30 is 01:30 UTC, so one hour passes although the clock face moves
    // by two.
    EXPECT_EQ(TimeType::distance(before, after).format(L"%H:%M", true), L"01:00");
    const TimeType saturday(localTime(2024, 3, 30, 12, 0));
    const TimeType sunday(localTime(2024, 3, 31, 12, 0));
    // Noon on Saturday is 11:00 UTC and noon on Sunday 10:00 UTC, hence 23 hours.
    EXPECT_EQ((sunday - saturday).iTicks_, TimeType(23, 0).iTicks_);
    // Out-of-range fields are normalised: 32 March is 1 April.
    EXPECT_EQ(TimeType(localTime(2024, 3, 32, 10, 0)).format(L"%Y-%m-%d %H:%M", false),
              L"2024-04-01 10:00");
}

TEST_F(TimeTypeBerlinTest, DatesInDocumentsShowGermanWeekdays)
{
    EXPECT_EQ(TimeType(localTime(2024, 3, 31, 12, 0)).format(L"%Y-%m-%d, %a.", false),
              L"2024-03-31, So.");
    EXPECT_EQ(TimeType(localTime(2024, 3, 4, 12, 0)).format(L"%d. %B %Y", false),
              L"04. M\u00e4rz 2024");
}

TEST_F(TimeTypeBerlinTest, LocalTimeOutsideTheCalendarIsOneSecondBefore1970)
{
    // All of these lie before second 0 or after the year 3000. The second one is 23:30 UTC on the
    // day before, second -1'800. They end as the same marker value, which format refuses in turn.
    const std::tm cases[] = {
        localTime(1960, 6, 1, 12, 0),
        localTime(1970, 1, 1, 0, 30), // still 1969 in UTC
        localTime(3001, 1, 2, 0, 0),
        localTime(INT_MAX - 1900, 1, 1, 0, 0),
        localTime(2024, INT_MAX, INT_MAX, INT_MAX, INT_MAX),
    };
    for (const std::tm& local : cases) {
        const TimeType time(local);
        EXPECT_EQ(time.iTicks_, oneSecondBefore1970) << local.tm_year;
        EXPECT_EQ(time.format(L"%Y-%m-%d %H:%M", false), L"");
    }
    // The lower limit itself: 01:00 in Berlin is midnight UTC, second 0, and is accepted.
    EXPECT_EQ(TimeType(localTime(1970, 1, 1, 1, 0)).iTicks_, 0);
}

TEST_F(TimeTypeBerlinTest, OddFormatsAndExtremeValuesNeverCrash)
{
    constexpr std::int64_t minimum = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t maximum = std::numeric_limits<std::int64_t>::max();
    const std::int64_t ticks[] = {minimum, minimum + 1, -1, 0, 1, 17'000'000'000'000'000,
                                  32'535'215'999 * ticksPerSecond, maximum};
    // Incomplete and unknown conversions, an embedded null and very long formats. The explicit
    // length 6 keeps the characters after the null, where a string built from the pointer alone
    // would end.
    const std::wstring formats[] = {
        L"",
        L"%",
        L"%%",
        L"abc%",
        L"%E",
        L"%O",
        L"%Q%5%-%#",
        std::wstring(L"%Y-\0%m", 6),
        std::wstring(5000, L'x'),
        std::wstring(3000, L'%'),
        [] {
            std::wstring many;
            for (int index = 0; index < 1000; ++index) {
                many += L"%a %A %b %B %c %x %X %Z ";
            }
            return many;
        }(),
    };
    for (std::int64_t value : ticks) {
        const TimeType time = fromTicks(value);
        // Division cuts towards zero here too, so -1 tick counts as inside, while minimum and
        // maximum are outside and must give empty text for every format.
        const bool inCalendar = value / ticksPerSecond >= 0 &&
                                value / ticksPerSecond <= 32'535'215'999;
        for (const std::wstring& format : formats) {
            for (bool utc : {false, true}) {
                const std::wstring text = time.format(format, utc);
                EXPECT_LE(text.size(), 2047u);
                if (!inCalendar) {
                    EXPECT_EQ(text, L"") << value;
                }
            }
        }
        // Text beyond the limit of 2'047 characters is dropped whole, not cut to fit.
        EXPECT_EQ(time.format(std::wstring(5000, L'x'), true), L"");
    }
}

TEST(TimeTypeTest, ExtremeArgumentsStayInsideTheTickRange)
{
    constexpr std::int64_t minimum = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t maximum = std::numeric_limits<std::int64_t>::max();
    // Results that do not fit into 64 bits stop at the nearest limit instead of wrapping.
    // INT32_MIN days would be about -1.9e21 ticks, far below the minimum of about -9.2e18, and the
    // distance from minimum to maximum is nearly twice the maximum.
    EXPECT_EQ(TimeType(maximum, maximum).iTicks_, maximum);
    EXPECT_EQ(TimeType(minimum, 0).iTicks_, minimum);
    EXPECT_EQ(TimeType(std::chrono::seconds(maximum)).iTicks_, maximum);
    EXPECT_EQ(TimeType(INT32_MIN).iTicks_, minimum);
    EXPECT_EQ(TimeType::distance(fromTicks(minimum), fromTicks(maximum)).iTicks_, maximum);
    EXPECT_EQ((fromTicks(minimum) - fromTicks(1)).iTicks_, minimum);
    EXPECT_EQ((fromTicks(maximum) - fromTicks(-1)).iTicks_, maximum);
}

} // namespace
