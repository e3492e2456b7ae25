#include "base/TimeType.h"

#include "base/Convert.h"

#include <limits>

namespace Tuvrin {

namespace {

constexpr std::int64_t tickMinimum = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t tickMaximum = std::numeric_limits<std::int64_t>::max();

bool insideCalendar(std::int64_t seconds)
{
    return seconds >= 0 && seconds <= TimeBase::lastCalendarSecond;
}

// What the calendar conversions leave behind for a value they refuse.
std::tm refusedTime()
{
    std::tm time{};
    time.tm_sec = time.tm_min = time.tm_hour = -1;
    time.tm_mday = time.tm_mon = time.tm_year = -1;
    time.tm_wday = time.tm_yday = time.tm_isdst = -1;
    return time;
}

} // namespace

TimeBase::~TimeBase() = default;

std::int64_t TimeBase::multiplyTicks(std::int64_t count, std::int64_t factor)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(count, factor, &product)) {
        return (count < 0) != (factor < 0) ? tickMinimum : tickMaximum;
    }
    return product;
}

std::int64_t TimeBase::addTicks(std::int64_t left, std::int64_t right)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(left, right, &sum)) {
        return right < 0 ? tickMinimum : tickMaximum;
    }
    return sum;
}

std::int64_t TimeBase::subtractTicks(std::int64_t left, std::int64_t right)
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(left, right, &difference)) {
        return right < 0 ? tickMaximum : tickMinimum;
    }
    return difference;
}

std::int64_t TimeBase::secondsFromLocalTime(std::tm local)
{
    // mktime reports a failure as -1, which is also the documented value for a time outside
    // the calendar: the value then stands one second before 1970.
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1) || !insideCalendar(seconds)) {
        return -1;
    }
    return seconds;
}

bool TimeBase::breakDown(std::int64_t ticks, bool utc, std::tm& time)
{
    const std::int64_t seconds = ticks / ticksPerSecond;
    if (!insideCalendar(seconds)) {
        time = refusedTime();
        return false;
    }
    const std::time_t value = static_cast<std::time_t>(seconds);
    bool converted = false;
    if (utc) {
        converted = gmtime_r(&value, &time) != nullptr;
    } else {
        // localtime_r need not look at the zone again; a changed TZ must count.
        tzset();
        converted = localtime_r(&value, &time) != nullptr;
    }
    if (!converted) {
        time = refusedTime();
    }
    return converted;
}

std::wstring TimeBase::formatTicks(std::int64_t ticks, const std::wstring& format, bool utc)
{
    std::tm time{};
    if (!breakDown(ticks, utc, time)) {
        return std::wstring();
    }
    return formatTm(time, format);
}

template class BasicTimeType<std::chrono::system_clock>;

} // namespace Tuvrin
