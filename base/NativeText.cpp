#include "base/NativeText.h"

namespace Tuvrin {

namespace {

// The characters that stand for single bytes outside valid UTF-8.
constexpr char32_t escapeBase = 0xDC00;

bool isEscapedByte(char32_t c)
{
    return c >= escapeBase + 0x80 && c <= escapeBase + 0xFF;
}

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at `pos` and its character, or 0 when the bytes there
// are no valid sequence (overlong forms, surrogates and values above U+10FFFF included).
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
    if (c < minimum || c > 0x10FFFF || isSurrogate(c))
        return 0;
    return length;
}

} // namespace

std::string toNativeText(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t unit : text) {
        const auto c = static_cast<char32_t>(unit);
        if (isEscapedByte(c))
            out += static_cast<char>(c - escapeBase);
        else if (isSurrogate(c) || c > 0x10FFFF)
            out += '?';
        else
            appendUtf8(out, c);
    }
    return out;
}

std::wstring fromNativeText(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        char32_t c = 0;
        if (byte < 0x80) {
            out += static_cast<wchar_t>(byte);
            ++pos;
        } else if (const std::size_t length = decodeSequence(bytes, pos, c); length > 0) {
            out += static_cast<wchar_t>(c);
            pos += length;
        } else {
            out += static_cast<wchar_t>(escapeBase + byte);
            ++pos;
        }
    }
    return out;
}

} // namespace Tuvrin
