#pragma once
// Local time is German time while a BerlinTime lives, so dates and clock changes fall on known
// days whatever time zone the machine runs in. Needs the tzdata package.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace ZorvelTesting {

class BerlinTime {
public:
    BerlinTime()
    {
        if (const char* previous = std::getenv("TZ"))
            previous_ = previous;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    ~BerlinTime()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    BerlinTime(const BerlinTime&) = delete;
    BerlinTime& operator=(const BerlinTime&) = delete;

private:
    std::optional<std::string> previous_;
};

} // namespace ZorvelTesting
