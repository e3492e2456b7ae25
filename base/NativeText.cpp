#include "base/NativeText.h"

#include "base/Utf8.h"

namespace Tuvrin {

namespace {

// The characters that stand for single bytes outside valid UTF-8.
constexpr char32_t escapeBase = 0xDC00;

bool isEscapedByte(char32_t c)
{
    return c >= escapeBase + 0x80 && c <= escapeBase + 0xFF;
}

// An escaped byte goes back as itself; any other unit without a UTF-8 form as "?".
void writeEscapedByte(std::string& bytes, char32_t unit)
{
    bytes += isEscapedByte(unit) ? static_cast<char>(unit - escapeBase) : '?';
}

wchar_t escapeByte(unsigned char byte)
{
    return static_cast<wchar_t>(escapeBase + byte);
}

} // namespace

std::string toNativeText(std::wstring_view text)
{
    return encodeUtf8(text, writeEscapedByte);
}

std::wstring fromNativeText(std::string_view bytes)
{
    return decodeUtf8(bytes, escapeByte);
}

} // namespace Tuvrin
