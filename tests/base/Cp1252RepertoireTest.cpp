// Which characters Windows-1252 can hold: the test behind refusing text that a file would keep
// only as "?".
#include "base/Cp1252Codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252Repertoire, FindsTheFirstCharacterTheCodePageLacks)
{
    const struct {
        std::wstring text;
        std::size_t first;
    } cases[] = {
        {L"", std::wstring::npos},
        {L"Müller & Söhne, 12 € ?", std::wstring::npos},
        {L"\u0081\u008D\u008F\u0090\u009D\u00FF\u0178\u2122", std::wstring::npos}, // undefined bytes, last table entries
        {L"\u0080", 0},                                                           // a control that 0x80 does not read as
        {L"\u0141\u00F3d\u017A", 0},                                               // Ł is missing, ó and then ź ...
        {L"L\u00F3d\u017A", 3},                                                    // ... ź too
        {L"a\u200Bb", 1},                                                           // an invisible one
        {L"ab\U0001F600", 2},
        {std::wstring{L'a', static_cast<wchar_t>(-1)}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tuvrin::findNonCp1252(c.text), c.first) << "length " << c.text.size();
    }
}

TEST(Cp1252Repertoire, EveryHeldCharacterSurvivesAWrite)
{
    for (wchar_t c = 0; c < 0x10000; ++c) {
        const bool held = Tuvrin::decodeCp1252(static_cast<unsigned char>(Tuvrin::encodeCp1252(c))) == c;
        ASSERT_EQ(Tuvrin::isCp1252(c), held) << std::hex << static_cast<unsigned>(c);
    }
}

// Whole texts are converted in runs of plain ASCII; every character must come out as it does
// alone, wherever in the text it stands and whatever stands beside it.
TEST(Cp1252Repertoire, TextsConvertAsTheirCharactersDoAlone)
{
    const std::wstring special = {L'\u00E4', L'\u20AC', L'\u0081', L'\u0080', L'\u0141', L'\u007F', L'\0',
                                  static_cast<wchar_t>(-1), static_cast<wchar_t>(0x10080)};
    for (std::size_t length : {15u, 16u, 17u, 40u}) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const wchar_t c : special) {
                std::wstring text(length, L'x');
                text[at] = c;
                std::string expected;
                for (const wchar_t each : text)
                    expected += Tuvrin::encodeCp1252(each);
                ASSERT_EQ(Tuvrin::encodeCp1252(text), expected) << "at " << at << " of " << length;
            }
            for (int byte = 0; byte < 256; ++byte) {
                std::string bytes(length, 'x');
                bytes[at] = static_cast<char>(byte);
                std::wstring expected;
                for (const char each : bytes)
                    expected += Tuvrin::decodeCp1252(static_cast<unsigned char>(each));
                ASSERT_EQ(Tuvrin::decodeCp1252(bytes), expected) << "byte " << byte << " at " << at;
            }
        }
    }
}

} // namespace
