#pragma once
// Points in time and durations as signed 100-nanosecond ticks since 1970-01-01 00:00:00 UTC.
// A duration is formatted as a point in time in UTC, so 2 hours and 5 minutes show as "02:05"
// under "%H:%M". The calendar covers 1970-01-01 00:00:00 UTC to 3000-12-31 23:59:59 UTC; a value
// outside it formats as an empty text.
#include "base/Base.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <ratio>
#include <string>
#include <type_traits>

namespace Tuvrin {

// The part of every time value that does not depend on the clock: the tick constants and the
// conversions to and from the calendar.
class TimeBase : public Base {
public:
    static constexpr std::int64_t ticksPerSecond = 10'000'000;
    static constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr std::int64_t ticksPerDay = 24 * ticksPerHour;

    // The last second the calendar covers: 3000-12-31 23:59:59 UTC.
    static constexpr std::int64_t lastCalendarSecond = 32'535'215'999;

    TimeBase() = default;
    TimeBase(const TimeBase&) = default;
    TimeBase& operator=(const TimeBase&) = default;
    virtual ~TimeBase();

protected:
    // count x factor, held at the limits of the tick range instead of overflowing.
    static std::int64_t multiplyTicks(std::int64_t count, std::int64_t factor);
    static std::int64_t addTicks(std::int64_t left, std::int64_t right);
    static std::int64_t subtractTicks(std::int64_t left, std::int64_t right);

    // Seconds since 1970 of a broken-down local time (fields out of range are normalised), or -1
    // when it lies outside the calendar.
    static std::int64_t secondsFromLocalTime(std::tm local);

    // The broken-down time of a tick count, local or UTC; false, and every field -1, when the
    // value lies outside the calendar.
    static bool breakDown(std::int64_t ticks, bool utc, std::tm& time);

    static std::wstring formatTicks(std::int64_t ticks, const std::wstring& format, bool utc);
};

template <class Clock>
class BasicTimeType : public TimeBase {
public:
    // Open to callers that add up the ticks of several values.
    std::int64_t iTicks_ = 0;

    // 0 ticks: the zero duration, and 1970-01-01 00:00:00 UTC.
    BasicTimeType() = default;

    explicit BasicTimeType(std::int32_t days)
        : iTicks_(multiplyTicks(days, ticksPerDay))
    {
    }

    // A duration of whole seconds per unit, such as std::chrono::seconds or std::chrono::days.
    template <class Rep, std::intmax_t SecondsPerUnit>
        requires std::is_integral_v<Rep>
    explicit BasicTimeType(std::chrono::duration<Rep, std::ratio<SecondsPerUnit>> span)
        : iTicks_(multiplyTicks(multiplyTicks(static_cast<std::int64_t>(span.count()),
                                              SecondsPerUnit),
                                ticksPerSecond))
    {
    }

    // A local calendar time; outside the calendar the value is -1 second.
    explicit BasicTimeType(std::tm local)
        : iTicks_(multiplyTicks(secondsFromLocalTime(local), ticksPerSecond))
    {
    }

    BasicTimeType(std::int64_t hours, std::int64_t minutes)
        : iTicks_(addTicks(multiplyTicks(hours, ticksPerHour), multiplyTicks(minutes, ticksPerMinute)))
    {
    }

    BasicTimeType(const BasicTimeType&) = default;
    BasicTimeType& operator=(const BasicTimeType&) = default;

    static BasicTimeType now()
    {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, ticksPerSecond>>;
        BasicTimeType current;
        current.iTicks_ =
            std::chrono::duration_cast<Ticks>(Clock::now().time_since_epoch()).count();
        return current;
    }

    // Whole seconds are taken truncated toward zero. Outside the calendar every field is -1.
    std::tm toTm(bool utc) const
    {
        std::tm time{};
        breakDown(iTicks_, utc, time);
        return time;
    }

    // A wcsftime format in local time or UTC; empty when the value lies outside the calendar or
    // the text would need more than 2047 characters.
    std::wstring format(std::wstring pattern, bool utc = false) const
    {
        return formatTicks(iTicks_, pattern, utc);
    }

    BasicTimeType operator-(const BasicTimeType& other) const
    {
        BasicTimeType difference;
        difference.iTicks_ = subtractTicks(iTicks_, other.iTicks_);
        return difference;
    }

    // The absolute difference; never negative.
    static BasicTimeType distance(const BasicTimeType& a, const BasicTimeType& b)
    {
        if (a.iTicks_ > b.iTicks_) {
            return a - b;
        }
        if (b.iTicks_ > a.iTicks_) {
            return b - a;
        }
        return BasicTimeType();
    }
};

extern template class BasicTimeType<std::chrono::system_clock>;

// The program's one time type, on the system clock.
using TimeType = BasicTimeType<std::chrono::system_clock>;

} // namespace Tuvrin
