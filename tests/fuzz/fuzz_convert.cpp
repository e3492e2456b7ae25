// Feeds arbitrary text to every conversion that reads text from files or users: none of them
// may crash, hang or overflow the stack.
#include "base/Convert.h"
#include "base/Cp1252Codec.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

namespace {

void convertAll(const std::wstring& text)
{
    Tuvrin::toInt(text);
    Tuvrin::toBool(text);
    Tuvrin::toDouble(text);
    Tuvrin::toULong(text);
    Tuvrin::isNumber(text);
    Tuvrin::isInt32(text);
    Tuvrin::split(text, L";,/ ");
    std::wsmatch groups;
    if (Tuvrin::matchDate(text, groups))
        Tuvrin::toInt(groups.str(1));
    if (Tuvrin::matchTimeOfDay(text, groups))
        Tuvrin::toInt(groups.str(2));
    Tuvrin::matchFraction(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring text = Tuvrin::decodeCp1252(bytes);
    convertAll(text);
    convertAll(Tuvrin::fromUtf8(bytes));
    Tuvrin::toULong(std::string(bytes));
    Tuvrin::toUtf8(text);

    // The text as a time format, as a settings file could supply one.
    std::tm time{};
    time.tm_year = 123;
    time.tm_mday = 1;
    Tuvrin::formatTm(time, text);
    return 0;
}
