#include "base/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Tuvrin {

namespace {

bool isScalarValue(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// How many bytes the sequence that `lead` begins claims; 1 for a byte that begins none.
std::size_t claimedLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

// The length of the valid UTF-8 sequence at `pos` and its character, or 0 when the bytes there
// are no valid, shortest sequence.
std::size_t decodeSequence(std::string_view bytes, std::size_t pos, char32_t& c)
{
    static constexpr char32_t shortestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    const std::size_t length = claimedLength(lead);
    if (length == 1 || pos + length > bytes.size())
        return 0;
    c = lead & (0x7F >> length); // the lead byte's payload bits
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < shortestOfLength[length] || !isScalarValue(c))
        return 0;
    return length;
}

// The position of the first byte at or after `pos` that is not ASCII, or the size; a text file
// is mostly ASCII, so eight bytes are tested at once.
std::size_t skipAscii(std::string_view bytes, std::size_t pos)
{
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    for (std::uint64_t word = 0; pos + sizeof word <= bytes.size(); pos += sizeof word) {
        std::memcpy(&word, bytes.data() + pos, sizeof word);
        if (word & highBits)
            break;
    }
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80)
        ++pos;
    return pos;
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
    // The ASCII beginning, most often all of it (a path, a trace line), copied as it is.
    const std::size_t ascii = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](wchar_t unit) { return static_cast<char32_t>(unit) >= 0x80; }) -
        text.begin());
    std::string bytes(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ascii));
    for (wchar_t unit : text.substr(ascii)) {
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
    // Never more characters than bytes: filled by index and cut to size at the end.
    std::wstring text(bytes.size(), L'\0');
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        char32_t c = 0;
        if (byte < 0x80) {
            text[length++] = static_cast<wchar_t>(byte);
            ++pos;
        } else if (const std::size_t sequence = decodeSequence(bytes, pos, c); sequence > 0) {
            text[length++] = static_cast<wchar_t>(c);
            pos += sequence;
        } else {
            text[length++] = invalidByte(byte);
            ++pos;
        }
    }
    text.resize(length);
    return text;
}

bool isMultiByteUtf8(std::string_view bytes)
{
    bool multiByte = false;
    for (std::size_t pos = skipAscii(bytes, 0); pos < bytes.size(); pos = skipAscii(bytes, pos)) {
        char32_t c = 0;
        const std::size_t length = decodeSequence(bytes, pos, c);
        if (length == 0)
            return false;
        multiByte = true;
        pos += length;
    }
    return multiByte;
}

std::string_view utf8Prefix(const char* text, std::size_t characters)
{
    std::size_t pos = 0;
    for (std::size_t counted = 0; counted < characters && text[pos] != '\0'; ++counted) {
        // Continuation bytes are looked at one by one, so the zero ends the look.
        const std::size_t claimed = claimedLength(static_cast<unsigned char>(text[pos]));
        std::size_t present = 1;
        while (present < claimed && (static_cast<unsigned char>(text[pos + present]) & 0xC0) == 0x80)
            ++present;
        char32_t c = 0;
        pos += decodeSequence(std::string_view(text + pos, present), 0, c) > 0 ? present : 1;
    }
    return std::string_view(text, pos);
}

} // namespace Tuvrin
