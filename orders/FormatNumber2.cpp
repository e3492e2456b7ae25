#include "orders/FormatNumber2.h"

#include <charconv>

namespace Zorvel {

std::wstring formatNumber2(const std::uint32_t& number)
{
    // to_chars never depends on the global (German) locale, which would group the digits.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::wstring text(static_cast<const char*>(digits), end);
    return number < 10 ? L"0" + text : text;
}

} // namespace Zorvel
