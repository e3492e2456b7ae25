#include "base/Utf8.h"

namespace Tuvrin {

namespace {

bool isScalarValue(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The length of the valid UTF-8 sequence at `pos` and its character, or 0 when the bytes there
// are no valid, shortest sequence.
std::size_t decodeSequence(std::string_view bytes, std::size_t pos, char32_t& c)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || !isScalarValue(c))
        return 0;
    return length;
}

} // namespace

void appendUtf8(std::string& bytes, char32_t c)
{
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encodeUtf8(std::wstring_view text, void (*noUtf8Form)(std::string& bytes, char32_t unit))
{
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t unit : text) {
        const auto c = static_cast<char32_t>(unit);
        if (isScalarValue(c))
            appendUtf8(bytes, c);
        else
            noUtf8Form(bytes, c);
    }
    return bytes;
}

std::wstring decodeUtf8(std::string_view bytes, wchar_t (*invalidByte)(unsigned char byte))
{
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        char32_t c = 0;
        if (byte < 0x80) {
            text += static_cast<wchar_t>(byte);
            ++pos;
        } else if (const std::size_t length = decodeSequence(bytes, pos, c); length > 0) {
            text += static_cast<wchar_t>(c);
            pos += length;
        } else {
            text += invalidByte(byte);
            ++pos;
        }
    }
    return text;
}

} // namespace Tuvrin
