/*
 * Writes a number in decimal with one zero before a single digit: 0 gives "00".
 */
#include "data/FormatNumber2.h"

#include "base/Convert.h"

namespace Zorvel {

std::wstring formatNumber2(const std::uint32_t& number)
{
    const std::wstring text = Tuvrin::decimalText(number);
    return number < 10 ? L"0" + text : text;
}

} // namespace Zorvel
