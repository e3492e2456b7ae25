#include "base/Cp1252Codec.h"

#include <algorithm>
#include <array>

namespace Tuvrin {

namespace {

// Bytes 0x80 to 0x9F; every other byte is the code point of the same value. The five
// undefined bytes keep their own value.
constexpr std::array<wchar_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isUndefinedByte(wchar_t c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// The character of every byte, so that decoding a file is one look-up per byte.
constexpr std::array<wchar_t, 256> kCharacters = [] {
    std::array<wchar_t, 256> characters{};
    for (std::size_t byte = 0; byte < characters.size(); ++byte)
        characters[byte] = byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : static_cast<wchar_t>(byte);
    return characters;
}();

} // namespace

wchar_t decodeCp1252(unsigned char byte)
{
    return kCharacters[byte];
}

char encodeCp1252(wchar_t character)
{
    if ((character >= 0 && character < 0x80) || (character >= 0xA0 && character <= 0xFF)
        || isUndefinedByte(character))
        return static_cast<char>(static_cast<unsigned char>(character));
    const auto* found = std::find(kHighControls.begin(), kHighControls.end(), character);
    if (found != kHighControls.end())
        return static_cast<char>(0x80 + (found - kHighControls.begin()));
    return '?';
}

std::wstring decodeCp1252(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    wchar_t* out = text.data();
    for (const char byte : bytes)
        *out++ = kCharacters[static_cast<unsigned char>(byte)];
    return text;
}

std::string encodeCp1252(std::wstring_view text)
{
    std::string bytes(text.size(), '\0');
    char* out = bytes.data();
    for (const wchar_t c : text) {
        // ASCII, most of every file, without the call.
        *out++ = c >= 0 && c < 0x80 ? static_cast<char>(c) : encodeCp1252(c);
    }
    return bytes;
}

bool isCp1252(wchar_t character)
{
    return character == L'?' || encodeCp1252(character) != '?';
}

std::size_t findNonCp1252(std::wstring_view text)
{
    const auto found = std::find_if(text.begin(), text.end(), [](wchar_t c) { return !isCp1252(c); });
    return found == text.end() ? std::wstring_view::npos : static_cast<std::size_t>(found - text.begin());
}

Cp1252Codec::result Cp1252Codec::do_out(state_type&, const intern_type* from, const intern_type* fromEnd,
                                        const intern_type*& fromNext, extern_type* to,
                                        extern_type* toEnd, extern_type*& toNext) const
{
    while (from != fromEnd && to != toEnd)
        *to++ = encodeCp1252(*from++);
    fromNext = from;
    toNext = to;
    return from == fromEnd ? ok : partial;
}

Cp1252Codec::result Cp1252Codec::do_in(state_type&, const extern_type* from, const extern_type* fromEnd,
                                       const extern_type*& fromNext, intern_type* to,
                                       intern_type* toEnd, intern_type*& toNext) const
{
    while (from != fromEnd && to != toEnd)
        *to++ = decodeCp1252(static_cast<unsigned char>(*from++));
    fromNext = from;
    toNext = to;
    return from == fromEnd ? ok : partial;
}

Cp1252Codec::result Cp1252Codec::do_unshift(state_type&, extern_type* to, extern_type*,
                                            extern_type*& toNext) const
{
    toNext = to;
    return noconv;
}

int Cp1252Codec::do_length(state_type&, const extern_type* from, const extern_type* fromEnd,
                           std::size_t max) const
{
    return static_cast<int>(std::min<std::size_t>(max, static_cast<std::size_t>(fromEnd - from)));
}

} // namespace Tuvrin
