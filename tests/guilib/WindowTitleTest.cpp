// Window titles keep one line: each line break becomes one blank, whatever its form.
#include "guilib/WindowTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTitleTest, EveryLineBreakBecomesOneBlank)
{
    struct Case {
        const wchar_t* title;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"Wo soll der Auftrag gespeichert werden?\n(Ort)", L"Wo soll der Auftrag gespeichert werden? (Ort)"},
        {L"Einzelpreis\r\nin \u20ac", L"Einzelpreis in \u20ac"},
        {L"a\rb", L"a b"},
        {L"a\n\r\nb", L"a  b"},
        {L"\nArtikelliste\n", L" Artikelliste "},
        {L"Artikelliste der Firma", L"Artikelliste der Firma"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ondari::oneLineTitle(c.title), wxString(c.shown)) << wxString(c.title);
}

} // namespace
