#pragma once
// Text as the operating system takes it: file names, host and user names and program arguments
// are UTF-8 bytes on Linux. A byte that is not part of valid UTF-8 reads as the character
// U+DC80 + (byte - 0x80) and is written back as that same byte, so every file name survives the
// round trip through wide text unchanged, whatever its encoding.
#include <string>
#include <string_view>

namespace Tuvrin {

std::string toNativeText(std::wstring_view text);
std::wstring fromNativeText(std::string_view bytes);

} // namespace Tuvrin
