/*
 * Tests the text conversions of base/Convert.h: numbers and booleans, narrow and wide text,
 * printf-like and date formatting, splitting, joining and pattern matching. Most tests walk a
 * table of inputs and expected results and print the input when a row fails. Some compare with a
 * reference instead: the date writer with the locale's time_put facet, the pattern functions with
 * std::regex_match. Nothing is shared between tests but the process-wide C locale, which one test
 * changes through a guard that restores it on leaving.
 */
#include "base/Convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

using namespace Tuvrin;

namespace {

// Runs a block with the C library's numeric and time locale set to German, as wx does once its
// locale is loaded; our formatting must not notice.
class GermanCLocale {
public:
    // Calling setlocale with a null name only asks for the current one. The answer may lie in
    // storage that the next setlocale call overwrites, so it is copied into strings before the
    // body changes anything.
    GermanCLocale()
        : numeric_(std::setlocale(LC_NUMERIC, nullptr)), time_(std::setlocale(LC_TIME, nullptr))
    {
        // setlocale gives null for a locale the system lacks. If the first call works and the
        // second fails, the numeric locale is German already; the destructor puts both back either
        // way.
        available_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && std::setlocale(LC_TIME, "de_DE.UTF-8");
    }
    ~GermanCLocale()
    {
        std::setlocale(LC_NUMERIC, numeric_.c_str());
        std::setlocale(LC_TIME, time_.c_str());
    }
    bool available() const { return available_; }

private:
    std::string numeric_;
    std::string time_;
    bool available_ = false;
};

// Takes calendar values and stores them the way std::tm counts: years from 1900, months from 0, so
// 2023 and 5 become 123 and 4. The weekday (0 is Sunday) is not derived from the date, so the
// caller must pass the fitting one. Nothing is range-checked, which the facet comparison below
// relies on.
std::tm makeTm(int year, int month, int day, int hour, int minute, int second, int weekday)
{
    // The braces zero the fields not set here, such as the day of the year, so no test depends on
    // leftover memory.
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_wday = weekday;
    return time;
}

} // namespace

TEST(ConvertTest, ToBoolIsFalseOnlyForTheFalseWords)
{
    // The words are compared as text, not as numbers: "0.0" and "0.000000" are false, while "0.00"
    // and "00" below are true.
    for (const wchar_t* text : {L"", L"false", L"0", L"0.0", L"null", L"0.000000"})
        EXPECT_FALSE(toBool(text)) << text;
    for (const wchar_t* text : {L"False", L" 0", L"0,0", L"00", L"true", L"1", L"x", L"0.00"})
        EXPECT_TRUE(toBool(text)) << text;
}

TEST(ConvertTest, ToIntReadsTheLeadingNumber)
{
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // no digit. A value out of range gives 0, not the nearest limit: 2147483647 stays, 2147483648
    // becomes 0. Leading zeros do not count towards overflow.
    const struct {
        const wchar_t* text;
        int expected;
    } cases[] = {
        {L"42", 42},           {L"42abc", 42},          {L"  \t-17", -17},     {L"+8", 8},
        {L"", 0},              {L"abc", 0},             {L"-", 0},             {L"- 5", 0},
        {L"2147483647", 2147483647}, {L"-2147483648", INT32_MIN}, {L"2147483648", 0},
        {L"-2147483649", 0},   {L"99999999999999999999", 0}, {L"0000000000000000000012", 12},
        {L"12,5", 12},         {L"\u0663", 0}, // an Arabic-Indic digit is no decimal digit here
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInt(c.text), c.expected) << c.text;
}

TEST(ConvertTest, ToDoubleReadsTheDecimalComma)
{
    // The point is no grouping sign here and ends the number, so "1.234,5" gives 1. An exponent
    // without digits is left out ("7e" is 7), and a value too large for a double gives 0 rather
    // than infinity.
    const struct {
        const wchar_t* text;
        double expected;
    } cases[] = {
        {L"1,5", 1.5},      {L"-0,25", -0.25},  {L",5", 0.5},      {L"3,", 3.0},
        {L"1.234,5", 1.0},  {L"2,5e3", 2500.0}, {L"2,5E-1", 0.25}, {L"7e", 7.0},
        {L" 12abc", 12.0},  {L"", 0.0},         {L"abc", 0.0},     {L",", 0.0},
        {L"-", 0.0},        {L"1e999", 0.0},    {L"inf", 0.0},     {L"nan", 0.0},
        {L"1.5", 1.0},      {L"0,1", 0.1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(toDouble(c.text), c.expected) << c.text;
}

TEST(ConvertTest, ToULongReadsAnUnsigned32BitNumber)
{
    // A minus sign wraps around, so "-1" gives 4294967295, whereas one above the maximum gives 0.
    const struct {
        const char* text;
        std::uint32_t expected;
    } cases[] = {
        {"7", 7},     {" 42x", 42}, {"4294967295", 4294967295u}, {"4294967296", 0},
        {"", 0},      {"x", 0},     {"-1", 4294967295u},         {"00", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toULong(std::string(c.text)), c.expected) << c.text;
        EXPECT_EQ(toULong(toWString(c.text)), c.expected) << c.text;
    }
}

TEST(ConvertTest, WideAndNarrowConversions)
{
    EXPECT_EQ(toWString(true), L"true");
    EXPECT_EQ(toWString(false), L"false");
    EXPECT_EQ(toWString("abc"), L"abc");
    // A narrow string is read one byte per character here, not as UTF-8: the lone byte E4 becomes
    // U+00E4.
    EXPECT_EQ(toWString(std::string("\xE4")), std::wstring(1, L'\u00E4'));
    EXPECT_EQ(toWString(L"w"), L"w");
    // Only the low eight bits of the character are left: U+20AC becomes the byte AC, which is not
    // the euro sign's Windows-1252 byte.
    EXPECT_EQ(toString(L"abc\u00E4\u20AC"), std::string("abc\xE4\xAC"));

    // Holds characters that take one, two, three and four bytes in UTF-8, so each sequence length
    // is written and read back.
    const std::wstring text = L"Gr\u00FC\u00DFe \u20AC \U0001F600";
    // The literal is split before "e" because a hex escape takes in every hex digit that follows;
    // "\x9Fe" would be a single escape.
    EXPECT_EQ(toUtf8(text), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    // Bytes of no valid sequence keep their value; nothing is dropped.
    EXPECT_EQ(fromUtf8("a\xE4" "b\xC3"), std::wstring(L"a\u00E4b\u00C3"));
    // C0 AF would decode to "/" in two bytes where one is enough. Such a sequence is invalid, so
    // both bytes are kept as characters of their own.
    EXPECT_EQ(fromUtf8("\xC0\xAF"), std::wstring(L"\u00C0\u00AF")); // overlong
}

TEST(ConvertTest, IsNumberUsesTheLocalesPunctuation)
{
    const struct {
        const wchar_t* text;
        bool expected;
    } cases[] = {
        {L"1,5", true},   {L"-1,5", true}, {L"+2", true},    {L" 3", true},     {L"1e5", true},
        {L"1.234,5", true}, {L"1,5 ", false}, {L"1.5", false}, {L"", false},      {L"-", false},
        {L"1,5x", false}, {L"e5", false},  {L"1e", false},   {L"1,2,3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNumber(c.text, userDefaultLocale()), c.expected) << c.text;
    EXPECT_TRUE(isNumber(L"1.5", std::locale::classic()));
}

TEST(ConvertTest, IsInt32AcceptsExactlyTheSigned32BitRange)
{
    // A plus sign and blanks are refused here although toInt reads past them, so a true result
    // means plain digits with at most a minus sign.
    const struct {
        const wchar_t* text;
        bool expected;
    } cases[] = {
        {L"0", true},           {L"-0", true},          {L"2147483647", true},  {L"-2147483647", true},
        {L"-2147483648", true}, {L"2147483648", false}, {L"-2147483649", false}, {L"0000000001", true},
        {L"+1", false},         {L" 1", false},         {L"1 ", false},          {L"", false},
        {L"12345678901", false}, {L"1,0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isInt32(c.text), c.expected) << c.text;
}

// Text from files and users: nothing may crash, hang or throw, whatever it holds.
TEST(ConvertTest, BadInputNeverCrashes)
{
    const std::wstring megabyteOfDigits(1 << 20, L'9');
    // One row holds the results of all the readers for the same text. Texts with embedded zeros
    // are built with an explicit length, as a bare pointer would end at the first zero. A fraction
    // of a million nines rounds to 1.0, and "1e" with a million nines overflows to 0.0 while toInt
    // still reads the 1.
    const struct {
        std::wstring text;
        int toIntResult;
        bool toBoolResult;
        double toDoubleResult;
        bool isNumberResult;
        bool isInt32Result;
    } cases[] = {
        {std::wstring(L"\0\0\0", 3), 0, true, 0.0, false, false},
        {std::wstring(L"12\0" L"34", 5), 12, true, 12.0, false, false},
        {L"\xFFFF\xD800\x81\x9D\uFEFF", 0, true, 0.0, false, false},
        {megabyteOfDigits, 0, true, 0.0, false, false},
        {L"-" + megabyteOfDigits, 0, true, 0.0, false, false},
        {L"0," + megabyteOfDigits, 0, true, 1.0, true, false},
        {L"1e" + megabyteOfDigits, 1, true, 0.0, false, false},
        {std::wstring(100000, L'1'), 0, true, 0.0, false, false},
        {std::wstring(100000, L' '), 0, true, 0.0, false, false},
        {std::wstring(100000, L'-'), 0, true, 0.0, false, false},
    };
    for (const auto& c : cases) {
        // Only the first 20 characters go into the failure message; the longest texts have over a
        // million.
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(toInt(c.text), c.toIntResult);
        EXPECT_EQ(toBool(c.text), c.toBoolResult);
        EXPECT_DOUBLE_EQ(toDouble(c.text), c.toDoubleResult);
        EXPECT_EQ(isNumber(c.text, userDefaultLocale()), c.isNumberResult);
        EXPECT_EQ(isInt32(c.text), c.isInt32Result);
        // The signed result can serve for the unsigned reader because it is 0, 1 or 12 in these
        // rows.
        EXPECT_EQ(toULong(c.text), static_cast<std::uint32_t>(c.toIntResult));
    }
}

TEST(ConvertTest, NarrowFormatFollowsC99WithDecimalComma)
{
    EXPECT_EQ(format("%d|%5d|%-5d|%05d|%+d|% d", 42, 42, 42, 42, 42, 42), "42|   42|42   |00042|+42| 42");
    EXPECT_EQ(format("%i %u %x %X %#x %o", -7, 4294967295u, 255, 255, 255, 8), "-7 4294967295 ff FF 0xff 10");
    EXPECT_EQ(format("%ld %lld %llu %zu", -1L, static_cast<long long>(INT64_MIN), static_cast<unsigned long long>(UINT64_MAX), std::size_t{5}),
              "-1 -9223372036854775808 18446744073709551615 5");
    // The arguments arrive as int and are cut to the named size: 300 - 256 = 44, 70000 - 65536 =
    // 4464, and 511 keeps its low eight bits, 255.
    EXPECT_EQ(format("%hhd %hd %hhu", 300, 70000, 511), "44 4464 255");
    // 2.25 is exactly halfway and rounds to the even digit, 2,2. The double nearest to 0.005 is
    // slightly larger than 0.005, so it rounds away from zero to -0,01.
    EXPECT_EQ(format("%.2f|%0.1f|%0.6f|%1.2f|%10.3f|%-8.1f|", 3.14159, 2.25, 1.0, -0.005, 2.5, 1.0),
              "3,14|2,2|1,000000|-0,01|     2,500|1,0     |");
    EXPECT_EQ(format("%e|%E|%g|%g|%Lf", 12345.678, 0.5, 0.0001, 1e20, 1.5L),
              "1,234568e+04|5,000000E-01|0,0001|1e+20|1,500000");
    EXPECT_EQ(format("%f %f", INFINITY, -INFINITY), "inf -inf");
    EXPECT_EQ(format("%s|%5s|%-5s|%.2s", "abc", "ab", "ab", "abc"), "abc|   ab|ab   |ab");
    EXPECT_EQ(format("%ls|%lc|%c|%%", L"Gr\u00FC\u00DFe", L'\u20AC', 'x'), "Gr\xC3\xBC\xC3\x9F" "e|\xE2\x82\xAC|x|%");
    // A precision never cuts a UTF-8 sequence in half.
    EXPECT_EQ(format("%.3ls|%.4ls|%.2ls", L"a\u00FC\u00FC", L"a\u00FC\u00FC", L"a\u20AC"), "a\xC3\xBC|a\xC3\xBC|a");
    // Each star takes an int from the arguments ahead of the value. A negative width means
    // left-aligned, so -3 with the value 1 gives "1" and two blanks.
    EXPECT_EQ(format("%*d|%-*d|%.*f|%*d", 4, 7, 4, 7, 1, 2.25, -3, 1), "   7|7   |2,2|1  ");
    // A precision lets the text end without a zero.
    const char unterminated[3] = {'x', 'y', 'z'};
    EXPECT_EQ(format("%.3s", unterminated), "xyz");
    EXPECT_EQ(format("%1000d", 1).size(), 1000u);
}

TEST(ConvertTest, WideFormatTakesWideStringsAndCharacters)
{
    // In a wide format %s takes a wide string, unlike standard C's wprintf, where it takes a
    // narrow one. Passing a narrow string without %hs or %S would make the formatter read the
    // wrong type.
    EXPECT_EQ(format(L"INI::read(\"%s\") = %s\n", L"/tmp/\u00C4.cfg", L"OK"), L"INI::read(\"/tmp/\u00C4.cfg\") = OK\n");
    EXPECT_EQ(format(L"%ls|%hs|%S|%c|%hc|%C|%lc", L"w", "n\xC3\xA4", "s", L'\u00E4', 'h', 'C', L'\u20AC'),
              L"w|n\u00E4|s|\u00E4|h|C|\u20AC");
    EXPECT_EQ(format(L"%02u.%0.2f|%5.1f|%d%%", 7u, 1234.5, -0.06, 100), L"07.1234,50| -0,1|100%");
    EXPECT_EQ(format(L"%-6s|%6s|%.1s", L"ab", L"ab", L"\u00FCx"), L"ab    |    ab|\u00FC");
    EXPECT_EQ(format(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)");
    // A precision on a narrow argument counts its characters, not its UTF-8 bytes; a byte
    // outside valid UTF-8 is one character.
    const char* greeting = "Gr\xC3\xBC\xC3\x9F" "e";
    // The width counts characters too: two umlauts, four bytes in UTF-8, are padded with three
    // blanks to reach 5.
    EXPECT_EQ(format(L"%.3hs|%.3S|%5.2hs|%.2hs|%.1hs", greeting, greeting, "\xC3\x84\xC3\x96\xC3\x9C",
                     "\xF0\x9F\x98\x80" "ab", "\xFC" "x"),
              L"Gr\u00FC|Gr\u00FC|   \u00C4\u00D6|\U0001F600a|\u00FC");
    // Three characters take all four bytes here. The reader must stop once it has the third, as no
    // zero follows.
    const char unterminated[4] = {'G', 'r', '\xC3', '\xBC'};
    EXPECT_EQ(format(L"%.3hs", unterminated), L"Gr\u00FC");
    // Texts longer than any fixed buffer.
    const std::wstring longText(100000, L'x');
    EXPECT_EQ(format(L"<%s>", longText.c_str()), L"<" + longText + L">");
}

TEST(ConvertTest, FormatIgnoresTheCLocale)
{
    GermanCLocale german;
    // Without the German locale the checks would run under the unchanged one and prove nothing, so
    // the test is skipped.
    if (!german.available())
        GTEST_SKIP() << "de_DE.UTF-8 is not generated";
    EXPECT_EQ(format("%.2f|%d", 1234.5, 1234567), "1234,50|1234567");
    EXPECT_EQ(format(L"%.2f|%g", 1234.5, 0.5), L"1234,50|0,5");
    EXPECT_EQ(formatTm(makeTm(2023, 5, 17, 8, 5, 9, 3), L"%a %b %c"), L"Mi Mai 17.05.2023 08:05:09");
}

TEST(ConvertTest, FormatErrorsGiveEmptyText)
{
    int written = 0;
    const std::wstring unknown = L"%y";
    EXPECT_EQ(format(unknown.c_str(), 1), L"");
    const std::wstring pointer = L"ab%n";
    // An error empties the whole result; the "ab" before the bad conversion is not returned
    // either.
    EXPECT_EQ(format(pointer.c_str(), &written), L"");
    // %n must not store through its pointer, so the variable still has its first value.
    EXPECT_EQ(written, 0);
    const std::string trailing = "50%";
    EXPECT_EQ(format(trailing.c_str(), 1), "");
    const std::string hugeWidth = "%99999999999d";
    EXPECT_EQ(format(hugeWidth.c_str(), 1), "");
    EXPECT_EQ(format(static_cast<const char*>(nullptr)), "");
}

namespace {

// printAlloc takes a va_list, so this passes on the arguments of an ordinary call. The count is
// kept in a variable because va_end has to run before the return.
int printAllocOf(std::unique_ptr<wchar_t[]>& buffer, const wchar_t* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const int count = printAlloc(fmt, args, buffer);
    va_end(args);
    return count;
}

} // namespace

TEST(ConvertTest, PrintAllocReportsCountAndTextEndsAtFirstZero)
{
    std::unique_ptr<wchar_t[]> buffer;
    // The count includes the written zero: a, zero and b make 3, and the terminator stands at
    // index 3. format takes the text up to the first zero, so it gives only "a".
    EXPECT_EQ(printAllocOf(buffer, L"a%cb", L'\0'), 3);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer[2], L'b');
    EXPECT_EQ(buffer[3], L'\0');
    EXPECT_EQ(format(L"a%cb", L'\0'), L"a");

    // The buffer still holds the text of the first call; a failure must release it, not leave old
    // text beside the -1.
    EXPECT_EQ(printAllocOf(buffer, L"%q", 1), -1);
    EXPECT_FALSE(buffer);
}

TEST(ConvertTest, FormatTmWritesGermanNames)
{
    const std::tm wednesday = makeTm(2023, 5, 17, 14, 3, 9, 3);
    const std::tm march = makeTm(2024, 3, 3, 0, 0, 0, 0);
    const struct {
        // A reference, so the two dates above must outlive the table.
        const std::tm& time;
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {wednesday, L"%Y-%m-%d %H:%M", L"2023-05-17 14:03"},
        {wednesday, L"%Y-%m-%d, %a.", L"2023-05-17, Mi."},
        {wednesday, L"%Y%m%d%H%M%S", L"20230517140309"},
        {wednesday, L"%A, %d. %B %Y", L"Mittwoch, 17. Mai 2023"},
        {march, L"%a %A %b %B %h", L"So Sonntag M\u00E4r M\u00E4rz M\u00E4r"},
        {march, L"%x %X %%", L"03.03.2024 00:00:00 %"},
        {march, L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTm(c.time, c.format), c.expected) << c.format;
}

// The everyday conversions are written without a stream; every text must be the one the
// program's time_put facet writes, also for fields out of their ranges.
TEST(ConvertTest, FormatTmWritesWhatTheTimePutFacetWrites)
{
    // The reference result. The German locale is imbued first because the facet is taken from the
    // stream's own locale.
    const auto viaFacet = [](const std::tm& time, const std::wstring& format) {
        std::wostringstream out;
        out.imbue(Tuvrin::germanLocale());
        std::use_facet<std::time_put<wchar_t>>(out.getloc())
            .put(std::ostreambuf_iterator<wchar_t>(out), out, L' ', &time, format.data(), format.data() + format.size());
        return out.str();
    };
    // The last format ends in a lone percent sign, an unfinished conversion that must also come
    // out as the facet writes it.
    const wchar_t* formats[] = {L"%Y-%m-%d, %a.", L"%H:%M", L"%Y%m%d%H%M%S", L"%A, %d. %B %Y (%b %h) %%",
                                L"%Y-%m-%d %H:%M:%S %j", L"Uhr %H%"};
    std::vector<std::tm> times;
    for (int year : {999, 1000, 1969, 1970, 2024, 2038, 9999, 10000}) {
        // Months 0 and 13 push the fields out of range on both sides: 0 gives month index -1, day
        // -1, hour -1 and second -2; 13 gives month index 12, day 38, hour 25 and minute 64. The
        // years above lie around the change to four and five digits and around 1970.
        for (int month = 0; month <= 13; ++month)
            times.push_back(makeTm(year, month, month * 3 - 1, month * 2 - 1, month * 5 - 1, month * 5 - 2, month - 1));
    }
    times.push_back(makeTm(2024, 3, 13, 8, 0, 0, 3));
    for (const std::tm& time : times) {
        for (const wchar_t* format : formats)
            EXPECT_EQ(formatTm(time, format), viaFacet(time, format)) << format << " " << time.tm_year;
    }
}

TEST(ConvertTest, FormatTmGivesEmptyTextBeyond2047Characters)
{
    const std::tm time = makeTm(2023, 5, 17, 14, 3, 9, 3);
    std::wstring fits;
    for (int i = 0; i < 511; ++i)
        fits += L"%Y";
    fits += L"abc"; // 511 * 4 + 3 = 2047
    EXPECT_EQ(formatTm(time, fits).size(), 2047u);
    // The limit applies to the written text, not to the format, which is only about half as long.
    // One character more gives empty text, not a shortened one.
    EXPECT_EQ(formatTm(time, fits + L"d"), L"");
}

TEST(ConvertTest, StartsWithContainsEndsWith)
{
    EXPECT_TRUE(startsWith(L"Auftrag", L"Auf"));
    EXPECT_TRUE(startsWith(L"", L""));
    EXPECT_TRUE(startsWith(L"x", L""));
    EXPECT_FALSE(startsWith(L"Au", L"Auf"));
    EXPECT_FALSE(startsWith(L"Auftrag", L"auf"));
    EXPECT_TRUE(startsWith(std::string("abc"), std::string("ab")));
    EXPECT_FALSE(startsWith(std::string("a"), std::string("ab")));

    EXPECT_TRUE(contains(L"Auftrag", L"ftr"));
    EXPECT_TRUE(contains(L"", L""));
    EXPECT_FALSE(contains(L"Auftrag", L"x"));
    EXPECT_TRUE(contains(std::string("abc"), std::string("")));
    EXPECT_FALSE(contains(std::string("abc"), std::string("d")));

    EXPECT_TRUE(endsWith(L"Kunde.cfg", L".cfg"));
    EXPECT_TRUE(endsWith(L"", L""));
    // The ending is longer than the text; subtracting the lengths without a check would wrap
    // around, as they are unsigned.
    EXPECT_FALSE(endsWith(L"cfg", L".cfg"));
}

TEST(ConvertTest, SplitNeverYieldsEmptyPieces)
{
    using Pieces = std::vector<std::wstring>;
    // The second argument is a set of single characters, not one separator string. With an empty
    // set, as below, the text stays in one piece.
    EXPECT_EQ(split(L"a;b,c", L";,"), (Pieces{L"a", L"b", L"c"}));
    EXPECT_EQ(split(L";;a;;b;", L";"), (Pieces{L"a", L"b"}));
    EXPECT_EQ(split(L"", L";"), Pieces{});
    EXPECT_EQ(split(L";;;", L";"), Pieces{});
    EXPECT_EQ(split(L"a;b", L""), Pieces{L"a;b"});
    EXPECT_EQ(split(L"1/10", L"/"), (Pieces{L"1", L"10"}));
}

// Two delimiters (line ends) are searched several characters at a time: every position of a
// delimiter within and across those steps, in texts of every length up to a few steps.
TEST(ConvertTest, SplitAtLineEndsFindsEveryPosition)
{
    using Pieces = std::vector<std::wstring>;
    for (std::size_t length = 1; length <= 13; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const wchar_t delimiter : {L'\r', L'\n'}) {
                std::wstring text(length, L'x');
                text[at] = delimiter;
                Pieces expected;
                // A piece is expected only where characters stand on that side of the delimiter. A
                // text that is just the delimiter therefore expects no pieces at all.
                if (at > 0)
                    expected.push_back(text.substr(0, at));
                if (at + 1 < length)
                    expected.push_back(text.substr(at + 1));
                EXPECT_EQ(split(text, L"\r\n"), expected) << length << " " << at;
            }
        }
    }
    EXPECT_EQ(split(L"Zeile 1\r\nZeile 2\nZeile 3\r\r\nZeile 4 mit mehr Text\r\n", L"\r\n"),
              (Pieces{L"Zeile 1", L"Zeile 2", L"Zeile 3", L"Zeile 4 mit mehr Text"}));
}

TEST(ConvertTest, JoinSkipsEmptyTexts)
{
    // The separator is written only between texts that are kept, so skipped ones leave no doubled,
    // leading or trailing separator.
    EXPECT_EQ(join({L"", L"a", L"", L"b", L""}, L", "), L"a, b");
    EXPECT_EQ(join({L"", L""}, L", "), L"");
    EXPECT_EQ(join({}, L", "), L"");
    EXPECT_EQ(join({L"a"}, L", "), L"a");
}

// The matching functions must give what a whole-text match of the full patterns gives.
TEST(ConvertTest, PatternFunctionsAgreeWithTheWholeTextPatterns)
{
    // The dot of a std::wregex matches no line end, including U+2028 and U+2029, so a date
    // followed by one anywhere in the text is no match.
    const std::wregex wholeDate(L"^([0-9]{4})-([0-9]{2})-([0-9]{2}).*");
    const std::wregex wholeTime(L"^([0-9]{2}):([0-9]{2}).*");
    const std::wstring texts[] = {
        L"2023-05-17",         L"2023-05-17 12:00", L"2023-05-1",       L" 2023-05-17",
        L"2023-05-17\n",       L"2023-05-17 x\ry",  L"12:30",           L"1:30",
        L"12:30:00",           L"12:3",             L"",                L"12:30\u2028",
        L"2023-05-17\u2029",   L"99:99 Uhr",
    };
    for (const std::wstring& text : texts) {
        std::wsmatch ours;
        std::wsmatch whole;
        EXPECT_EQ(matchDate(text, ours), std::regex_match(text, whole, wholeDate)) << text;
        if (!ours.empty()) {
            EXPECT_EQ(ours.str(3), whole.str(3));
        }
        EXPECT_EQ(matchTimeOfDay(text, ours), std::regex_match(text, whole, wholeTime)) << text;
        // The same match object was filled by the date check just before. A failed time match has
        // to leave it empty, or the old date groups would be compared with an empty result here.
        if (!ours.empty()) {
            EXPECT_EQ(ours.str(2), whole.str(2));
        }
    }
    for (const wchar_t* text : {L"3/4", L"1/10", L"0/5"})
        EXPECT_TRUE(matchFraction(text)) << text;
    for (const wchar_t* text : {L"3 / 4", L"-3/4", L"3/4/5", L"3/", L"/4", L""})
        EXPECT_FALSE(matchFraction(text)) << text;
}

// libstdc++'s matcher overflows the stack at about 100,000 characters.
TEST(ConvertTest, PatternFunctionsSurviveLongTexts)
{
    const std::wstring tail(300000, L'7');
    const std::wstring date = L"2023-05-17" + tail;
    const std::wstring brokenLine = date + L"\n";
    const std::wstring time = L"08:15" + tail;
    // Match results hold iterators into the searched text, so the texts are named variables that
    // live as long as the groups, not temporaries.
    std::wsmatch groups;
    EXPECT_TRUE(matchDate(date, groups));
    EXPECT_EQ(toInt(groups.str(1)), 2023);
    // The line end is the very last character, so the long tail has to be searched to its end and
    // not merely skipped.
    EXPECT_FALSE(matchDate(brokenLine, groups));
    EXPECT_TRUE(matchTimeOfDay(time, groups));
    // Digits, a slash and digits, yet refused: a text of this length is not accepted as a
    // fraction, while "1/10" is.
    EXPECT_FALSE(matchFraction(tail + L"/" + tail));
    EXPECT_FALSE(isInt32(tail));
}
