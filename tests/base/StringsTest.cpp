/*
 * Checks the string helpers for trimming, replacing, repeating, lower-casing, number formatting
 * and line wrapping, mostly by running tables of input and expected output through one function.
 * The number tests hand formatNumber a locale, which decides both how the input is read and which
 * separators come out. One of them compares two ways of reading the same number instead of fixed
 * results, and the last wrapping test checks a property of the lines instead of their text. The
 * tests share no state and can run in any order.
 */
#include "base/GermanLocale.h"
#include "base/Strings.h"

#include <gtest/gtest.h>

#include <locale>
#include <random>
#include <string>
#include <vector>

using Tuvrin::formatNumber;
using Tuvrin::replaceAll;
using Tuvrin::wrapText;

namespace {

using Lines = std::vector<std::wstring>;

TEST(StringsTest, TrimRemovesWhiteSpaceAndExtraCharactersAtTheRightEnds)
{
    // The characters in extra are trimmed in addition to white space, not instead of it.
    struct Case {
        std::wstring text;
        std::wstring extra;
        std::wstring left;
        std::wstring right;
        std::wstring both;
    };
    // Blanks and extra characters may alternate: with "-" as extra, "-- -5-" loses "-- -" on the
    // left and one dash on the right, leaving "5". A no-break space (U+00A0) is not white space
    // here and stays.
    const Case cases[] = {
        {L"", L"", L"", L"", L""},
        {L" \f\n\r\t\v", L"", L"", L"", L""},
        {L" \t a b \r\n", L"", L"a b \r\n", L" \t a b", L"a b"},
        {L"-- -5-", L"-", L"5-", L"-- -5", L"5"},
        {L"\\path\\ \\", L"\\", L"path\\ \\", L"\\path", L"path"},
        {L"x", L"x", L"", L"", L""},
        {L"\u00a0a\u00a0", L"", L"\u00a0a\u00a0", L"\u00a0a\u00a0", L"\u00a0a\u00a0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tuvrin::trimLeft(c.text, c.extra), c.left) << c.text;
        EXPECT_EQ(Tuvrin::trimRight(c.text, c.extra), c.right) << c.text;
        EXPECT_EQ(Tuvrin::trim(c.text, c.extra), c.both) << c.text;
        // The view functions are called without extra characters, so only rows that have none can
        // be compared.
        if (c.extra.empty()) {
            // The views cut the same white space without a copy.
            EXPECT_EQ(Tuvrin::trimRightView(std::wstring_view(c.text)), c.right) << c.text;
            EXPECT_EQ(Tuvrin::trimView(std::wstring_view(c.text)), c.both) << c.text;
        }
    }
}

TEST(StringsTest, NarrowTwinsFollowTheSameRules)
{
    EXPECT_EQ(Tuvrin::trim(std::string(" \f\n\r\t\vab\v\t\r\n\f ")), "ab");
    // Bytes beyond ASCII are never white space, whatever the signedness of char.
    EXPECT_EQ(Tuvrin::trimView(std::string_view(" \f\n\r\t\v\xA0" "ab\x85\v\t\r\n\f ")), "\xA0" "ab\x85");
    EXPECT_EQ(Tuvrin::trimLeft(std::string("--a-"), std::string("-")), "a-");
    // The blank goes first and uncovers the dash, which then goes too; the dashes on the left
    // stay.
    EXPECT_EQ(Tuvrin::trimRight(std::string("--a- "), std::string("-")), "--a");
    EXPECT_EQ(replaceAll(std::string(" "), std::string("-"), std::string("a b c")), "a-b-c");
    EXPECT_EQ(replaceAll(std::string(), std::string("x"), std::string("abc")), "abc");
}

TEST(StringsTest, ReplaceAllReplacesEachOriginalOccurrenceOnce)
{
    struct Case {
        std::wstring from;
        std::wstring to;
        std::wstring text;
        std::wstring expected;
    };
    // The text is searched from left to right and replacements are not searched again, otherwise
    // "a" to "aa" would never end. In "aaa" the match for "aa" takes the first two characters and
    // the last one stays, giving "xa". An empty search text changes nothing.
    const Case cases[] = {
        {L"", L"x", L"abc", L"abc"},
        {L"a", L"aa", L"aba", L"aabaa"},           // the replacement holds the text to find
        {L"a", L"", L"banana", L"bnn"},
        {L"aa", L"x", L"aaa", L"xa"},
        {L"{DAYS}", L"{DAYS}{DAYS}", L"{DAYS} Tage", L"{DAYS}{DAYS} Tage"},
        {L"/", L"\\", L"a/b/", L"a\\b\\"},
        {L"zz", L"y", L"abc", L"abc"},
        {L"\n", L"\r\n", L"\na\n\nb\n", L"\r\na\r\n\r\nb\r\n"}, // at both ends and side by side
        {L"ab", L"", L"ababab", L""},                                  // the whole text goes
        {L"x", L"y", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replaceAll(c.from, c.to, c.text), c.expected) << c.from << L" -> " << c.to;
    }
}

TEST(StringsTest, ReplaceAllWithListsAppliesPairsInOrder)
{
    using List = std::vector<std::wstring>;
    // The second pair works on the result of the first.
    EXPECT_EQ(replaceAll(List{L"a", L"b"}, List{L"b", L"c"}, L"ab"), L"cc");
    // In this order "ab" becomes "ac" and then "bc"; the c made first is matched by no later pair.
    EXPECT_EQ(replaceAll(List{L"b", L"a"}, List{L"c", L"b"}, L"ab"), L"bc");
    // Lists of different length leave the text alone; applying just the complete pair would give
    // "xb".
    EXPECT_EQ(replaceAll(List{L"a", L"b"}, List{L"x"}, L"ab"), L"ab");
    EXPECT_EQ(replaceAll(List{}, List{}, L"ab"), L"ab");
}

TEST(StringsTest, RepeatAndToLower)
{
    EXPECT_EQ(Tuvrin::repeat(3, L"ab"), L"ababab");
    EXPECT_EQ(Tuvrin::repeat(0, L"ab"), L"");
    // A negative count gives an empty text and must not turn into a huge unsigned one.
    EXPECT_EQ(Tuvrin::repeat(-5, L"ab"), L"");
    EXPECT_EQ(Tuvrin::repeat(4, L""), L"");
    // Only A to Z change. Umlauts stay as they are, and @, [, ` and { are the direct neighbours of
    // the two letter ranges, which catches a range that is one too wide.
    EXPECT_EQ(Tuvrin::toLower(L"\u00c4RGER \u00dc\u00d6 Zz@[`{"), L"\u00c4rger \u00dc\u00d6 zz@[`{");
}

// minDecimals is a lower bound: shorter fractions are filled with zeros, longer ones are not cut.
struct NumberCase {
    std::wstring number;
    unsigned minDecimals;
    std::wstring expected;
};

TEST(StringsTest, FormatNumberShowsGermanDisplayForm)
{
    // Trailing zeros are dropped before filling up, so "12,000" with at least one decimal becomes
    // "12" and then "12,0". Zero is shown as a plain "0", without sign or decimals whatever the
    // minimum. Numbers with an exponent come back unchanged, and text that is not wholly a number,
    // even "1,5 " with its trailing blank, gives "0".
    const NumberCase cases[] = {
        {L"123", 0, L"123"},
        {L"1234", 0, L"1.234"},
        {L"1234567", 0, L"1.234.567"},
        {L"1234567,50", 2, L"1.234.567,50"},
        {L"-1234,5", 2, L"-1.234,50"},
        {L"+1234,5", 0, L"1.234,5"},
        {L"12,000", 0, L"12"},
        {L"12,000", 1, L"12,0"},
        {L"0,000000", 2, L"0"},
        {L"-0,00", 2, L"0"},
        {L"-0", 0, L"0"},
        {L"+0,0", 1, L"0"},
        {L"-00,0", 1, L"0"},
        {L"0,5", 2, L"0,50"},
        {L"1,234567", 2, L"1,234567"},
        {L"007", 0, L"7"},
        {L"1.234,5", 0, L"1.234,5"},                 // grouped input is regrouped, not doubled
        {L"1234,", 0, L"1.234"},
        {L",5", 0, L"0,5"},
        {L"1e5", 2, L"1e5"},
        {L"-2,5E-3", 2, L"-2,5E-3"},
        {L"abc", 2, L"0"},
        {L"", 2, L"0"},
        {L"1,5 ", 0, L"0"},
        {L"1.5", 0, L"0"},                           // "." is no decimal point in German
        {L"12,3,4", 0, L"0"},
    };
    const std::locale german = Tuvrin::germanLocale();
    for (const NumberCase& c : cases) {
        EXPECT_EQ(formatNumber(c.number, c.minDecimals, german), c.expected)
            << c.number << L" / " << c.minDecimals;
    }
}

// A number in the form printf writes is read without a stream; the same number led by a blank
// takes the stream's way. Both ways must show every such number alike.
TEST(StringsTest, FormatNumberReadsPrintfFormsAsTheStreamDoes)
{
    // Edge cases the random numbers below cannot produce, such as a missing whole part, a second
    // comma, or twenty digits, more than a double holds exactly. Both ways must also agree on what
    // they refuse.
    std::vector<std::wstring> numbers = {L"0", L"-0", L"0,0", L"-0,000001", L"100000,000000", L"-999999,990000",
                                         L"000,5", L"12345678901234567890,5", L"1,", L",5", L"1,5,"};
    // The fixed seed repeats the same numbers in each run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> digit(0, 9);
    const auto digits = [&](int count) {
        std::wstring text;
        for (int i = 0; i < count; ++i)
            text += static_cast<wchar_t>(L'0' + digit(random));
        return text;
    };
    for (int i = 0; i < 2'000; ++i) {
        // Gives 1 to 13 whole digits, a minus for even i, and 1 to 7 decimals unless i is
        // divisible by 3. For i = 4 that is a minus, five digits, a comma and five decimals.
        // Leading zeros can occur and are wanted.
        const std::wstring whole = (i % 2 == 0 ? L"-" : L"") + digits(1 + i % 13);
        numbers.push_back(i % 3 == 0 ? whole : whole + L"," + digits(1 + i % 7));
    }
    // The comma is the decimal point in the German locale but groups digits in the classic one, so
    // the same texts test both meanings.
    for (const std::locale& locale : {Tuvrin::germanLocale(), std::locale::classic()}) {
        for (const std::wstring& number : numbers) {
            for (unsigned minDecimals : {0u, 2u}) {
                // ASSERT ends the test at the first difference, so one fault does not print
                // thousands of messages.
                ASSERT_EQ(formatNumber(number, minDecimals, locale), formatNumber(L" " + number, minDecimals, locale))
                    << number << L" / " << minDecimals;
            }
        }
    }
}

TEST(StringsTest, FormatNumberTakesSeparatorsFromTheLocaleItIsGiven)
{
    const std::locale classic = std::locale::classic();
    EXPECT_EQ(formatNumber(L"1234567.5", 2, classic), L"1,234,567.50");
    // The comma groups digits here, and a single digit after it is no valid group, so the text is
    // refused.
    EXPECT_EQ(formatNumber(L"1234,5", 2, classic), L"0");
    EXPECT_EQ(formatNumber(L"-1234,5", 1, Tuvrin::userDefaultLocale()), L"-1.234,5");
}

// A fill of 0 leaves lines at their own length; another character pads them to the width.
struct WrapCase {
    std::wstring text;
    unsigned width;
    wchar_t fill;
    Lines expected;
};

TEST(StringsTest, WrapTextLaysTextIntoTheWidth)
{
    // Words are joined by one blank while they fit: "aaaa bbbbb" is exactly 10 wide, so "cc"
    // starts a new line. A word longer than the width also starts a new line and is cut there.
    // Repeated line breaks count as one, but a line of blanks between two breaks gives an empty
    // line. Text of nothing but white space gives no lines.
    const WrapCase cases[] = {
        {L"0123456789", 10, 0, {L"0123456789"}},
        {L"abcd efghi", 10, 0, {L"abcd efghi"}},
        {L"abcdefghijklmnopqrstuvwxy", 10, 0, {L"abcdefghij", L"klmnopqrst", L"uvwxy"}},
        {L"", 10, 0, {}},
        {L"\r\n\r\n\n", 10, 0, {}},
        {L"  \t ", 10, 0, {}},
        {L"aaaa bbbbb cc", 10, 0, {L"aaaa bbbbb", L"cc"}},
        {L"aa    bb cccccccccc", 10, 0, {L"aa bb", L"cccccccccc"}},
        {L"ab cdefghijklmnop", 10, 0, {L"ab", L"cdefghijkl", L"mnop"}},
        {L"eins\r\n\r\nzwei\rdrei", 10, 0, {L"eins", L"zwei", L"drei"}},
        {L"ab\r\n   \r\ncd", 10, 0, {L"ab", L"", L"cd"}},
        {L"a\tb", 10, 0, {L"a\tb"}},
        {L"ab\r\n   \r\ncd", 4, L'.', {L"ab..", L"....", L"cd.."}},
        {L"aaaa bbbbb cc", 10, L' ', {L"aaaa bbbbb", L"cc        "}},
        {L"abc", 0, 0, {L"a", L"b", L"c"}},          // width 0 counts as 1
        {L"ab cd", 0, L'-', {L"a", L"b", L"c", L"d"}},
        {L"x", 1, 0, {L"x"}},
    };
    // The third argument is a set of break characters, not a sequence: a lone \r separates "zwei"
    // from "drei".
    for (const WrapCase& c : cases) {
        EXPECT_EQ(wrapText(c.text, c.width, L"\r\n", c.fill), c.expected)
            << c.text << L" / " << c.width;
    }
}

TEST(StringsTest, WrapTextWithFillGivesLinesOfExactlyTheWidth)
{
    // The last word has 45 characters, more than the largest width below, so it is cut at each
    // width. At 33 its remaining 12 characters need 21 blanks of fill.
    const std::wstring text =
        L"Austausch der Umw\u00e4lzpumpe im Heizungskeller, Entl\u00fcftung aller Heizk\u00f6rper"
        L"\r\nDruckpr\u00fcfung\r\n\r\nEin_sehr_langes_Wort_ohne_Leerzeichen_am_Ende";
    for (unsigned width : {1u, 7u, 10u, 33u}) {
        const Lines lines = wrapText(text, width, L"\r\n", L' ');
        // Without this an empty result would pass, since the loop below would check nothing.
        ASSERT_FALSE(lines.empty());
        for (const std::wstring& line : lines) {
            EXPECT_EQ(line.size(), width) << line;
        }
    }
}

} // namespace
