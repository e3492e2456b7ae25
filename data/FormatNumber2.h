#pragma once
// Numbers written with at least two digits: order numbers and position indices name the order
// data files ("03.cfg"), the protocol files ("0312.txt") and the sections of the order data file;
// the slots of the person lists are their sections ("00" to "99"); durations show their hours
// and minutes so ("01:05").
#include <cstdint>
#include <string>

namespace Zorvel {

// The decimal digits of the number with a leading "0" below 10: 3 gives "03", 42 gives "42",
// 100 gives "100".
std::wstring formatNumber2(const std::uint32_t& number);

} // namespace Zorvel
