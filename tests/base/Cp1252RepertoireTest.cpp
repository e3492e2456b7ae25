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

} // namespace
