#include "base/Cp1252Codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr bool isUndefinedByte(wchar_t c)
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

// The byte of every character below U+0100: itself, except for the controls U+0080 to U+009F
// that Windows-1252 replaced by other characters ("?"); the five undefined bytes stay.
constexpr std::array<char, 256> kLowBytes = [] {
    std::array<char, 256> bytes{};
    for (std::size_t c = 0; c < bytes.size(); ++c) {
        const bool replaced = c >= 0x80 && c <= 0x9F && !isUndefinedByte(static_cast<wchar_t>(c));
        bytes[c] = replaced ? '?' : static_cast<char>(static_cast<unsigned char>(c));
    }
    return bytes;
}();

} // namespace

wchar_t decodeCp1252(unsigned char byte)
{
    return kCharacters[byte];
}

char encodeCp1252(wchar_t character)
{
    if (character >= 0 && character <= 0xFF && kLowBytes[static_cast<std::size_t>(character)] != '?')
        return kLowBytes[static_cast<std::size_t>(character)];
    const auto* found = std::find(kHighControls.begin(), kHighControls.end(), character);
    if (found != kHighControls.end())
        return static_cast<char>(0x80 + (found - kHighControls.begin()));
    return '?';
}

// Most of every file is ASCII. Where the processor has SSE2 (every x86-64 one), sixteen
// characters that are all ASCII are converted at once, and German text, with an umlaut every
// few words, goes on in fours; any other character goes by itself.
std::wstring decodeCp1252(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    const char* in = bytes.data();
    wchar_t* out = text.data();
    std::size_t i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "four bytes per wide character");
    const __m128i zero = _mm_setzero_si128();
    const auto store = [&](std::size_t at, __m128i characters) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), characters);
    };
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const int highBytes = _mm_movemask_epi8(chunk);
        const __m128i low = _mm_unpacklo_epi8(chunk, zero);
        const __m128i high = _mm_unpackhi_epi8(chunk, zero);
        if (highBytes == 0) {
            store(i, _mm_unpacklo_epi16(low, zero));
            store(i + 4, _mm_unpackhi_epi16(low, zero));
            store(i + 8, _mm_unpacklo_epi16(high, zero));
            store(i + 12, _mm_unpackhi_epi16(high, zero));
            continue;
        }
        const __m128i fours[] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                 _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
        for (std::size_t four = 0; four < 4; ++four) {
            const std::size_t at = i + four * 4;
            if ((highBytes >> (four * 4) & 0xF) == 0) {
                store(at, fours[four]);
                continue;
            }
            for (std::size_t k = at; k < at + 4; ++k)
                out[k] = kCharacters[static_cast<unsigned char>(in[k])];
        }
    }
#endif
    for (; i < bytes.size(); ++i)
        out[i] = kCharacters[static_cast<unsigned char>(in[i])];
    return text;
}

void encodeCp1252(std::wstring_view text, char* bytes)
{
    const wchar_t* in = text.data();
    // ASCII and the rest of Latin-1, most of every German file, without the call.
    const auto encode = [](wchar_t c) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code < 0x80)
            return static_cast<char>(code);
        return code <= 0xFF && kLowBytes[code] != '?' ? kLowBytes[code] : encodeCp1252(c);
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time while they are all ASCII; German text has an umlaut every
    // few words, so a sixteen that is not goes on in fours.
    const __m128i notAscii = _mm_set1_epi32(~0x7F);
    const __m128i zero = _mm_setzero_si128();
    const auto isAscii = [&](__m128i four) {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, notAscii), zero)) == 0xFFFF;
    };
    const auto load = [in](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)); };
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i a = load(i);
        const __m128i b = load(i + 4);
        const __m128i c = load(i + 8);
        const __m128i d = load(i + 12);
        if (isAscii(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) {
            // All below 0x80: narrowing with saturation keeps every value.
            const __m128i narrowed = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), narrowed);
            continue;
        }
        for (std::size_t four = i; four < i + 16; four += 4) {
            const __m128i quad = load(four);
            if (!isAscii(quad)) {
                for (std::size_t k = four; k < four + 4; ++k)
                    bytes[k] = encode(in[k]);
                continue;
            }
            const std::int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(quad, zero), zero));
            std::memcpy(bytes + four, &packed, sizeof packed);
        }
    }
#endif
    for (; i < text.size(); ++i)
        bytes[i] = encode(in[i]);
}

std::string encodeCp1252(std::wstring_view text)
{
    std::string bytes(text.size(), '\0');
    encodeCp1252(text, bytes.data());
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
