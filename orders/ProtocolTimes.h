#pragma once
// The time stamps of a work protocol: times of day "hh:mm" that begin the protocol or a line.
// The time capture pairs them into periods.
#include <string>
#include <vector>

namespace Zorvel {

// The stamps in order of appearance. A stamp counts at the start of the text, after every line
// feed and directly after another stamp ("08:0009:00" gives both); a time later in a line does
// not. The digits are not checked against the ranges of hours and minutes.
std::vector<std::wstring> extractTimes(const std::wstring& text);

} // namespace Zorvel
