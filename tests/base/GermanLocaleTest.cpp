/*
 * Checks the conversion between wide text and Windows-1252 bytes, and the German rules for
 * numbers, dates and names, against fixed expected text. The codec is called directly first and
 * then through file streams imbued with `germanLocale()`, so both routes must give the same bytes.
 * Number and date tests imbue their own streams, while one test looks at the global locale, which
 * affects streams created without an imbue.
 */
#include "base/Cp1252Codec.h"
#include "base/GermanLocale.h"

#include "tests/base/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

using namespace Tuvrin;

namespace {

// The byte at index i has the value i, so after decoding, `text[0x80]` is the character for byte
// 0x80.
std::string allBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

} // namespace

TEST(Cp1252CodecTest, EveryByteSurvivesTheRoundTrip)
{
    const std::string bytes = allBytes();
    const std::wstring text = decodeCp1252(bytes);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(encodeCp1252(text), bytes);
    EXPECT_EQ(text[0x80], L'\u20AC');
    EXPECT_EQ(text[0x9F], L'\u0178');
    EXPECT_EQ(text[0xE4], L'\u00E4');
    // Windows-1252 assigns no character to these five bytes. They decode to the code point of the
    // same number, which lets the round trip give them back.
    for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text[static_cast<std::size_t>(undefined)], static_cast<wchar_t>(undefined));
}

TEST(Cp1252CodecTest, UnmappableCharactersBecomeQuestionMarks)
{
    // U+0080 is unmappable although its number fits a byte, because byte 0x80 stands for the euro
    // sign.
    EXPECT_EQ(encodeCp1252(L"a\u2192b\u0100c\U0001F600d\u0080e"), "a?b?c?d?e");
    // wchar_t is signed here: a negative unit must not pass for one of the low bytes.
    EXPECT_EQ(encodeCp1252(std::wstring{L'a', static_cast<wchar_t>(-1), static_cast<wchar_t>(-0x80)}), "a??");
}

TEST(GermanLocaleTest, WideFileStreamsUseWindows1252)
{
    const TuvrinTesting::ScratchDirectory directory;
    const std::string file = directory.path("locale.txt");
    {
        // The inner block closes the stream at its end, so buffered text is on disk before the
        // file is read back. The locale is set before `open` so that it converts from the first
        // character on.
        std::wofstream out;
        out.imbue(germanLocale());
        out.open(file, std::ios::binary);
        out << L"Gr\u00FC\u00DFe \u20AC\r\n\u2192 bleibt" << L'\n';
        ASSERT_TRUE(out.good());
    }
    // The unmappable arrow becomes "?" and the text after it is still written.
    EXPECT_EQ(TuvrinTesting::readBytes(file), "Gr\xFC\xDF" "e \x80\r\n? bleibt\n");

    TuvrinTesting::writeBytes(file, allBytes());
    std::wifstream in;
    in.imbue(germanLocale());
    in.open(file, std::ios::binary);
    const std::wstring text((std::istreambuf_iterator<wchar_t>(in)), std::istreambuf_iterator<wchar_t>());
    EXPECT_EQ(text, decodeCp1252(allBytes()));
}

TEST(GermanLocaleTest, NumbersUseCommaAndGroupsOfThree)
{
    std::wostringstream wide;
    wide.imbue(germanLocale());
    // -999 fills just one group of three and so gets no separator; `std::fixed` and the precision
    // affect the floating-point value alone.
    wide << 1234567 << L' ' << std::fixed << std::setprecision(2) << 1234.5 << L' ' << -999;
    EXPECT_EQ(wide.str(), L"1.234.567 1.234,50 -999");

    std::ostringstream narrow;
    narrow.imbue(germanLocale());
    narrow << 1000 << ' ' << 0.5;
    EXPECT_EQ(narrow.str(), "1.000 0,5");

    // Parsing must accept the same marks: the dot is skipped as grouping and the comma starts the
    // fraction.
    std::wistringstream in(L"1.234,5");
    in.imbue(germanLocale());
    double value = 0;
    in >> value;
    EXPECT_DOUBLE_EQ(value, 1234.5);
}

TEST(GermanLocaleTest, IsTheGlobalLocaleAndTheUserDefault)
{
    installGermanLocale(); // a second call changes nothing
    EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(std::locale()).decimal_point(), L',');
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).thousands_sep(), '.');
    EXPECT_TRUE(std::has_facet<Cp1252Codec>(std::locale()));
    EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(userDefaultLocale()).decimal_point(), L',');
    std::ostringstream stream; // picks up the global locale
    stream << 1234;
    EXPECT_EQ(stream.str(), "1.234");
}

TEST(GermanLocaleTest, StreamsWriteGermanDayAndMonthNames)
{
    // `tm_mon` counts from 0 and `tm_wday` from Sunday as 0, so 2 and 2 mean March and Tuesday.
    // `std::put_time` does not work out the weekday from the date, so it has to be set here.
    std::tm time{};
    time.tm_year = 2024 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_wday = 2;
    std::wostringstream wide;
    wide.imbue(germanLocale());
    wide << std::put_time(&time, L"%a %A, %d. %B (%b) %Y");
    EXPECT_EQ(wide.str(), L"Di Dienstag, 05. M\u00E4rz (M\u00E4r) 2024");

    std::ostringstream narrow; // narrow text is UTF-8
    narrow.imbue(germanLocale());
    narrow << std::put_time(&time, "%B %x");
    EXPECT_EQ(narrow.str(), "M\xC3\xA4rz 05.03.2024");
}

TEST(GermanLocaleTest, NameTables)
{
    const wchar_t* weekdays[] = {L"So", L"Mo", L"Di", L"Mi", L"Do", L"Fr", L"Sa"};
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(germanWeekdayName(day, true), weekdays[day]);
    EXPECT_EQ(germanWeekdayName(6, false), L"Samstag");
    EXPECT_EQ(germanMonthName(0, false), L"Januar");
    EXPECT_EQ(germanMonthName(11, true), L"Dez");
    EXPECT_EQ(germanMonthName(9, true), L"Okt");
    // An index outside the table gives "?" for weekdays and months alike; 7 and 12 are the first
    // values past the end.
    for (int outside : {-1, 7, 1000})
        EXPECT_EQ(germanWeekdayName(outside, true), L"?");
    EXPECT_EQ(germanMonthName(12, false), L"?");
}
