// The fixed-point decimal: reading, writing, rounding and the exact multiply-divide.
#include "data/Decimal.h"

#include "base/Convert.h"
#include "base/GermanLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using Zorvel::decimal;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t raw6(const std::wstring& text)
{
    return Decimal<6>(text).getUnbiased();
}

std::int64_t raw1(const std::wstring& text)
{
    return Decimal<1>(text).getUnbiased();
}

// ---- Reading text

struct TextCase {
    const wchar_t* text;
    std::int64_t raw6;
    std::int64_t raw1;
};

TEST(DecimalText, ReadsGermanNumbersAndGivesZeroForNoNumber)
{
    const TextCase cases[] = {
        {L"12,34", 12'340'000, 123},
        {L"1.234,5", 1'234'500'000, 12'345},       // the thousands separator is skipped
        {L"1234,5", 1'234'500'000, 12'345},
        {L"12.34", 1'234'000'000, 12'340},         // "." is a thousands separator, not a point
        {L"1.2.3.4", 1'234'000'000, 12'340},       // wherever it stands
        {L"20.0", 200'000'000, 2'000},             // "Toleranz=20.0" of an old file: 200,0
        {L"  \t12,34", 12'340'000, 123},           // leading blanks and tabs
        {L"-12,34", -12'340'000, -123},
        {L"+7", 7'000'000, 70},
        {L"-0,5", -500'000, -5},
        {L"5,", 5'000'000, 50},                    // a point without fraction digits
        {L"12,34 EUR", 12'340'000, 123},           // read up to the blank
        {L"19%", 19'000'000, 190},
        {L"0,1234567", 123'457, 1},                // the dropped seventh digit 7 rounds up
        {L"0,1234565", 123'456, 1},                // an exact half rounds to even
        {L"7,05", 7'050'000, 70},                  // half to even on the dropped digits: 7,0
        {L"7,15", 7'150'000, 72},                  // ... and 7,2
        {L"0,123456789012345678", 123'457, 1},     // 18 fraction digits, the limit
        {L"0,0000005000000000000001", 0, 0},       // digits after the 18th are not read: a tie
        // 19 and more significant digits are rounded on their exact value, not wrapped around.
        {L"12,123456789012345678", 12'123'457, 121},
        {L"-12,123456789012345678", -12'123'457, -121},
        {L"1234567890123,4567891", 1'234'567'890'123'456'789, 12'345'678'901'235},
        {L"0,500000000000000001", 500'000, 5},
        {L"0,250000000000000000", 250'000, 2},     // an exact half at precision 1: to even
        // A value beyond the range is held at the limit of its sign.
        {L"10000000000000", kMax, 100'000'000'000'000},
        {L"-10.000.000.000.000", kMin, -100'000'000'000'000},
        {L"9.223.372.036.854,775807", kMax, 92'233'720'368'548},  // the limits themselves
        {L"-9223372036854,775808", kMin, -92'233'720'368'548},
        {L"9223372036854,775808", kMax, 92'233'720'368'548},
        {L"-9223372036854,775809", kMin, -92'233'720'368'548},
        {L"922337203685477581", kMax, kMax},
        {L"99999999999999999999999999", kMax, kMax},
        {L"", 0, 0},
        {L",5", 0, 0},                             // no digit before the decimal point
        {L"-", 0, 0},
        {L"+", 0, 0},
        {L"- 5", 0, 0},                            // a sign followed by a blank
        {L"EUR 5", 0, 0},
        {L"abc", 0, 0},
        {L",123456789012345678", 0, 0},            // still no digit before the point
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << Tuvrin::toString(c.text) << "\"");
        EXPECT_EQ(raw6(c.text), c.raw6);
        EXPECT_EQ(raw1(c.text), c.raw1);
    }
}

TEST(DecimalText, WideUnitsCountWithTheirLowByte)
{
    // U+012C has the low byte 0x2C, the comma: the text is narrowed before it is read.
    EXPECT_EQ(raw6(std::wstring(L"1") + wchar_t(0x012C) + L"5"), 1'500'000);
}

TEST(DecimalText, LongAndGarbageInputEndsWithoutCrash)
{
    const std::wstring garbage[] = {
        std::wstring(100'000, L'x'),
        std::wstring(100'000, L' '),
        std::wstring(100'000, L'-'),
        std::wstring(100'000, L','),
        L"," + std::wstring(100'000, L'5'),
        std::wstring(L"\0\0\0", 3),
        std::wstring(1, wchar_t(0x10FFFF)),
    };
    for (const std::wstring& text : garbage)
        EXPECT_EQ(raw6(text), 0) << "length " << text.size();

    // So many digits are held at the limit; of the fraction only 18 digits are read.
    EXPECT_EQ(raw6(std::wstring(100'000, L'9')), kMax);
    EXPECT_EQ(raw6(L"-" + std::wstring(100'000, L'9')), kMin);
    EXPECT_EQ(raw1(L"1," + std::wstring(100'000, L'9')), 20);
}

TEST(DecimalText, FromStreamConsumesTheEndingCharacterOnly)
{
    std::istringstream stream("12,5x7");
    stream.imbue(Tuvrin::germanLocale());
    decimal<6> value;
    EXPECT_TRUE(Zorvel::fromStream(stream, value));
    EXPECT_EQ(value.getUnbiased(), 12'500'000);
    EXPECT_EQ(stream.get(), '7');

    std::istringstream bad("abc");
    bad.imbue(Tuvrin::germanLocale());
    value.setUnbiased(42);
    EXPECT_FALSE(Zorvel::fromStream(bad, value));
    EXPECT_EQ(value.getUnbiased(), 0);

    std::istringstream failed("5");
    failed.setstate(std::ios::failbit);
    value.setUnbiased(42);
    EXPECT_TRUE(Zorvel::fromStream(failed, value)); // a failed stream reads as 0
    EXPECT_EQ(value.getUnbiased(), 0);
}

TEST(DecimalText, FromStreamFollowsTheStreamsLocale)
{
    // The classic locale has "." as decimal point and no grouping, so "," ends the number.
    std::istringstream classic("1.5,7");
    classic.imbue(std::locale::classic());
    decimal<6> value;
    EXPECT_TRUE(Zorvel::fromStream(classic, value));
    EXPECT_EQ(value.getUnbiased(), 1'500'000);

    decimal<1> rate;
    EXPECT_TRUE(Zorvel::fromString("1.234,56", rate));
    EXPECT_EQ(rate.getUnbiased(), 12'346);
}

// ---- Writing text

TEST(DecimalText, DefaultTextHasAllFractionDigitsAndGroupedWholePart)
{
    struct Case {
        std::int64_t raw;
        const char* text;
    };
    const Case cases6[] = {
        {12'340'000, "12,340000"},
        {-500'000, "-0,500000"}, // a zero whole part still shows the sign
        {1'234'500'000, "1.234,500000"},
        {0, "0,000000"},
        {-1, "-0,000001"},
        {kMax, "9.223.372.036.854,775807"},
        {kMin, "-9.223.372.036.854,775808"},
    };
    for (const Case& c : cases6) {
        decimal<6> value;
        value.setUnbiased(c.raw);
        EXPECT_EQ(Zorvel::toString(value), c.text);
    }
    EXPECT_EQ(Zorvel::toString(Decimal<1>(L"-0,5")), "-0,5");
    EXPECT_EQ(Zorvel::toString(Decimal<1>(L"19")), "19,0");

    std::ostringstream classic;
    classic.imbue(std::locale::classic());
    Zorvel::toStream(classic, Decimal<6>(L"1234,5"));
    EXPECT_EQ(classic.str(), "1234.500000");
}

TEST(DecimalText, FormatFixedPoint)
{
    struct Case {
        const wchar_t* value;
        const wchar_t* format;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"12,34", L"%0.2f", L"12,34"},
        {L"12,34", L"%0.6f", L"12,340000"},
        {L"1234,5", L"%0.2f", L"1234,50"},     // no grouping
        {L"-0,5", L"%0.1f", L"-0,5"},
        {L"12,34", L"", L"12,340000"},         // the default text
        {L"12,34", L"#", L"12,340000"},        // no conversion letter: the default text
        {L"12,34", L"Betrag", L"Betrag"},      // a letter "a" anywhere selects the double
        {L"2,5", L"%d", L"2"},                 // integer family: rounded half to even
        {L"3,5", L"%d", L"4"},
        {L"-2,5", L"%d", L"-2"},
        {L"3,5", L"%05d", L"00004"},
        {L"3,5", L"%ld", L"4"},
        {L"3,5", L"%I64d", L"4"},
        {L"9.000.000.000", L"%lld", L"9000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal<6>(c.value).formatFixedPoint(c.format), c.text) << "format " << c.format;

    EXPECT_EQ(Decimal<1>(L"19").formatFixedPoint(L"%0.1f"), L"19,0");
    EXPECT_EQ(Decimal<1>(L"7,5").formatFixedPoint(L""), L"7,5");
}

// "%0.Nf" is printf of the double raw / scale: the binary value rounded exactly, so a decimal
// tie goes the way the double lies (43,125 is exact and rounds to even, 911,825 lies above).
// Every text must be the one the printf route writes, for ties, everyday amounts and magnitudes
// far beyond them.
template <int Prec>
void expectPrintfTexts(const std::vector<std::int64_t>& raws)
{
    for (const wchar_t* format : {L"%0.0f", L"%0.1f", L"%0.2f", L"%.2f", L"%0.6f", L"%0.8f"}) {
        const std::string narrowFormat = Tuvrin::toString(format);
        for (const std::int64_t raw : raws) {
            Decimal<Prec> value;
            value.setUnbiased(raw);
            const double number = static_cast<double>(raw) / static_cast<double>(Decimal<Prec>::scale);
            ASSERT_EQ(value.formatFixedPoint(format), Tuvrin::toWString(Tuvrin::format(narrowFormat.c_str(), number)))
                << "raw " << raw << ", format " << narrowFormat;
        }
    }
}

TEST(DecimalText, FixedPointTextsArePrintfOfTheDouble)
{
    EXPECT_EQ(Decimal<6>(L"43,125").formatFixedPoint(L"%0.2f"), L"43,12");
    EXPECT_EQ(Decimal<6>(L"911,825").formatFixedPoint(L"%0.2f"), L"911,83");
    EXPECT_EQ(Decimal<6>(L"-0,001").formatFixedPoint(L"%0.2f"), L"-0,00");

    std::mt19937_64 random(20240314);
    std::vector<std::int64_t> raws6 = {0, 1, -1, 5'000, -5'000, 4'999, 5'001, 43'125'000, 911'825'000, kMax, kMin,
                                       kMin + 1};
    // Ties of two and of one fraction digit, everyday and large.
    for (std::int64_t whole = 0; whole < 4'000; ++whole) {
        raws6.push_back(whole * 10'000 + 5'000);
        raws6.push_back(-(whole * 100'000 + 50'000));
    }
    // The largest scale is the largest whose ties still fit the raw range.
    for (std::int64_t scale : {std::int64_t{1'000'000'000}, std::int64_t{1} << 40, kMax / 10'000 - 1'000}) {
        std::uniform_int_distribution<std::int64_t> wholes(0, 1'000);
        for (int i = 0; i < 300; ++i)
            raws6.push_back((scale + wholes(random)) * 10'000 + 5'000);
    }
    // Around the largest magnitude the raw digits are written for (2^32 whole units), and random
    // values of every size up to the limit.
    const std::int64_t edge = (std::int64_t{1} << 32) * 1'000'000;
    for (std::int64_t step = -2'000; step <= 2'000; ++step)
        raws6.push_back(edge + step * 2'501);
    for (int bits = 1; bits < 63; ++bits) {
        std::uniform_int_distribution<std::int64_t> sized(-(std::int64_t{1} << bits), std::int64_t{1} << bits);
        for (int i = 0; i < 150; ++i)
            raws6.push_back(sized(random));
    }
    expectPrintfTexts<6>(raws6);

    std::vector<std::int64_t> raws1 = {0, 5, -5, 15, 25, 190, -190, 75, kMax, kMin};
    for (int bits = 1; bits < 63; ++bits) {
        std::uniform_int_distribution<std::int64_t> sized(-(std::int64_t{1} << bits), std::int64_t{1} << bits);
        for (int i = 0; i < 50; ++i)
            raws1.push_back(sized(random));
    }
    expectPrintfTexts<1>(raws1);
}

// ---- Construction

TEST(DecimalConstruction, FromIntegersDoublesAndRawValues)
{
    EXPECT_EQ(Decimal<6>().getUnbiased(), 0);
    EXPECT_EQ(Decimal<6>(19).getUnbiased(), 19'000'000);
    EXPECT_EQ(Decimal<1>(-19).getUnbiased(), -190);
    EXPECT_EQ(Zorvel::zeroDecimal6, Decimal<6>(0));
    EXPECT_EQ(Zorvel::zeroDecimal1, Decimal<1>(0));

    const struct {
        double value;
        std::int64_t raw1;
    } doubles[] = {{0.25, 2},  {0.75, 8},      {-0.25, -2},    {-0.75, -8}, {12.35, 123}, {1e9 + 0.05, 10'000'000'000},
                   {1e300, kMax}, {-1e300, kMin}, {1e18, kMax}}; // beyond the range: held at the limit
    for (const auto& c : doubles)
        EXPECT_EQ(Decimal<1>(c.value).getUnbiased(), c.raw1) << c.value;
    EXPECT_EQ(Decimal<6>(123456789012.5).getUnbiased(), 123'456'789'012'500'000);
    EXPECT_EQ(Decimal<6>(std::nan("")).getUnbiased(), 0);

    EXPECT_EQ(Decimal<6>(5LL, 100LL).getUnbiased(), 50'000);
    EXPECT_EQ(Decimal<6>(123LL, 1'000'000LL).getUnbiased(), 123);
    EXPECT_EQ(Decimal<6>::fromUnbiased(4711LL).getUnbiased(), 4711);
}

TEST(DecimalConstruction, EveryVatRateBecomesExactMoney)
{
    for (std::int64_t tenths = -1000; tenths <= 1000; ++tenths) {
        decimal<1> rate;
        rate.setUnbiased(tenths);
        ASSERT_EQ(Decimal<6>::fromUnbiased(rate).getUnbiased(), tenths * 100'000) << tenths;
    }
}

TEST(DecimalConstruction, ComparesByRawValue)
{
    EXPECT_LT(Decimal<6>(L"1,999999"), Decimal<6>(2));
    EXPECT_GT(Decimal<6>(L"-1"), Decimal<6>(L"-1,000001"));
    EXPECT_EQ(Decimal<6>(L"1,50"), Decimal<6>(1.5));
    EXPECT_NE(Decimal<1>(L"19"), Decimal<1>(L"19,1"));
}

// ---- Rounding helpers

TEST(DecimalRounding, RoundHalfEven)
{
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {-0.5, 0}, {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {-2.4999, -2}, {0.0, 0}, {7.0, 7},
        {1e300, kMax}, {-1e300, kMin}, // held at the limits
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zorvel::roundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(Zorvel::roundHalfEven(std::nan("")), 0);
}

TEST(DecimalRounding, DivRounded)
{
    const struct {
        std::int64_t a, b, q;
    } cases[] = {
        {5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {-7, 2, -4}, {4, 3, 1}, {5, 3, 2}, {-5, 3, -2},
        {5, -3, -2}, {-5, -3, 2}, {5, -2, -2}, {7, -2, -4}, {6, 3, 2}, {0, 7, 0},
        {kMax, 2, kMax / 2 + 1}, {kMin, 2, kMin / 2}, {kMin + 1, kMax, -1}, {kMax, kMin, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zorvel::divRounded(c.a, c.b), c.q) << c.a << " / " << c.b;
}

TEST(DecimalRounding, IsMultOverflowAndGcd)
{
    const struct {
        std::int64_t x, y;
        bool overflow;
    } cases[] = {
        {0, kMax, false}, {kMin, 0, false}, {3, 4, false}, {-3, -4, false}, {-3, 4, false},
        {3'037'000'499, 3'037'000'499, false}, {3'037'000'500, 3'037'000'500, true},
        {-3'037'000'500, 3'037'000'500, true}, {-3'037'000'500, -3'037'000'500, true},
        {kMax, 1, false}, {kMax, 2, true}, {kMax, -1, false}, {kMin, 1, false}, {kMin, 2, true},
        {2, kMin, true}, {kMin, -2, true}, {-2, kMin, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zorvel::isMultOverflow(c.x, c.y), c.overflow) << c.x << " * " << c.y;

    EXPECT_EQ(Zorvel::gcd(12, 18), 6);
    EXPECT_EQ(Zorvel::gcd(0, 5), 5);
    EXPECT_EQ(Zorvel::gcd(7, 1'000'000), 1);
    EXPECT_EQ(std::abs(Zorvel::gcd(-12, 18)), 6); // the sign is Euclid's
}

// ---- Arithmetic

TEST(DecimalArithmetic, TableOfProductsAndQuotients)
{
    const struct {
        const wchar_t* a;
        char op;
        const wchar_t* b;
        const wchar_t* result;
    } cases[] = {
        {L"0,000001", '*', L"0,5", L"0"},
        {L"0,000003", '*', L"0,5", L"0,000002"},
        {L"0,000005", '*', L"0,5", L"0,000002"},
        {L"-1,5", '*', L"2,5", L"-3,75"},
        {L"12,34", '*', L"19", L"234,46"},
        {L"12,34", '*', L"1,19", L"14,6846"},
        {L"-0,000003", '*', L"0,5", L"-0,000002"},
        {L"1", '/', L"3", L"0,333333"},
        {L"2", '/', L"3", L"0,666667"},
        {L"-2", '/', L"3", L"-0,666667"},
        {L"119", '/', L"100", L"1,19"},
        {L"1,5", '+', L"2,25", L"3,75"},
        {L"1,5", '-', L"2,25", L"-0,75"},
        // The tie of the remainder product is decided on that partial quotient alone: the full
        // product 0,0000015 would round to 0,000002.
        {L"1,5", '*', L"0,000001", L"0,000001"},
    };
    for (const auto& c : cases) {
        const Decimal<6> a(c.a);
        const Decimal<6> b(c.b);
        const Decimal<6> result = c.op == '*' ? a * b : c.op == '/' ? a / b : c.op == '+' ? a + b : a - b;
        EXPECT_EQ(result, Decimal<6>(c.result)) << Zorvel::toString(a) << ' ' << c.op << ' ' << Zorvel::toString(b);
    }
    // The operands stay unchanged.
    const Decimal<6> price(L"12,34");
    const Decimal<6> total = price * Decimal<6>(19);
    EXPECT_EQ(price, Decimal<6>(L"12,34"));
    EXPECT_EQ(total, Decimal<6>(L"234,46"));
}

TEST(DecimalArithmetic, MultDivReducesBeforeItFallsBackToDoubles)
{
    // The remainder product 15 x 2^76 overflows; cancelling 2^40 makes it exact.
    const std::int64_t a = 3LL << 38;
    const std::int64_t b = 5LL << 38;
    EXPECT_EQ(Zorvel::multDiv(a, b, 1LL << 40), 15LL << 36);

    // No common factor: the double quotient, close to the exact one.
    const std::int64_t d = 4'000'000'000'000'000'007;
    const std::int64_t result = Zorvel::multDiv(d - 1, d - 1, d);
    const __int128 exact = (static_cast<__int128>(d - 1) * (d - 1) + d / 2) / d;
    EXPECT_LE(std::abs(static_cast<double>(result - static_cast<std::int64_t>(exact))), 2048.0);
}

// Exact a x b / d with round half to even, in 128 bits.
__int128 exactQuotient(std::int64_t a, std::int64_t b, std::int64_t d, bool& tie)
{
    const __int128 product = static_cast<__int128>(a) * b;
    __int128 quotient = product / d;
    const __int128 rest = product % d;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    const __int128 divisor = d < 0 ? -static_cast<__int128>(d) : d;
    tie = twice == divisor;
    const int away = (product < 0) == (d < 0) ? 1 : -1;
    if (twice > divisor || (tie && quotient % 2 != 0))
        quotient += away;
    return quotient;
}

std::int64_t exactMultDiv(std::int64_t a, std::int64_t b, std::int64_t d, bool& tie)
{
    return static_cast<std::int64_t>(exactQuotient(a, b, d, tie));
}

TEST(DecimalArithmetic, ProductsAndQuotientsAgreeWithExactArithmetic)
{
    // Prices and quantities of the sizes the program meets; only an exact tie of the whole
    // product may come out one unit apart (see the partial-quotient case above).
    std::mt19937_64 random(20230316);
    std::uniform_int_distribution<std::int64_t> amount(-1'000'000'000'000, 1'000'000'000'000);
    for (int i = 0; i < 200'000; ++i) {
        const std::int64_t a = amount(random) >> (i % 20);
        std::int64_t b = amount(random) >> (i % 23);
        if (b == 0)
            b = 1;
        bool tie = false;
        const std::int64_t product = Zorvel::multDiv(a, b, 1'000'000);
        const std::int64_t expectedProduct = exactMultDiv(a, b, 1'000'000, tie);
        ASSERT_LE(std::abs(product - expectedProduct), tie ? 1 : 0) << a << " * " << b;
        const std::int64_t quotient = Zorvel::multDiv(a, 1'000'000, b);
        const std::int64_t expectedQuotient = exactMultDiv(a, 1'000'000, b, tie);
        ASSERT_LE(std::abs(quotient - expectedQuotient), tie ? 1 : 0) << a << " / " << b;
    }
}

// ---- Limits of the range

TEST(DecimalLimits, ResultsBeyondTheRangeAreHeldAtTheLimitOfTheirSign)
{
    constexpr std::int64_t million = 1'000'000; // the raw value of 1
    const struct {
        std::int64_t a;
        char op;
        std::int64_t b;
        std::int64_t result;
        bool beyond; // the exact result lies beyond the range
    } cases[] = {
        {kMax, '+', 1, kMax, true},
        {kMax, '+', kMax, kMax, true},
        {kMin, '+', -1, kMin, true},
        {kMin, '+', kMin, kMin, true},
        {kMax, '+', kMin, -1, false},
        {kMin, '-', 1, kMin, true},
        {kMax, '-', -1, kMax, true},
        {0, '-', kMin, kMax, true},
        {-1, '-', kMax, kMin, false}, // exactly the smallest value
        // 4.000.000 x 4.000.000 gave -2.446.744.073.709,551616 when it wrapped around.
        {4'000'000 * million, '*', 4'000'000 * million, kMax, true},
        {-4'000'000 * million, '*', 4'000'000 * million, kMin, true},
        {-4'000'000 * million, '*', -4'000'000 * million, kMax, true},
        {kMax, '*', million, kMax, false},
        {kMin, '*', million, kMin, false},
        {kMax, '*', -million, -kMax, false},
        {kMin, '*', -million, kMax, true}, // the negated smallest value is one beyond the largest
        {kMax, '*', million + 1, kMax, true}, // beyond only through the remainder term
        // Beyond only through rounding the last unit up, by more than a half on either side.
        {4'611'683'712'585'531'611, '*', 2'000'001, kMax, true},
        {-4'611'667'571'757'100'876, '*', 2'000'008, kMin, true},
        {9'223'372'036'854, '*', 1'000'000 * million, 9'223'372'036'854'000'000, false},
        {kMax, '/', million / 2, kMax, true},
        {kMin, '/', million / 2, kMin, true},
        {kMin, '/', -1, kMax, true}, // dividing by -0,000001 negates
        {million, '/', -1, -1'000'000 * million, false},
        {kMax, '/', kMin, -million, false}, // the gcd of the remainders is -1 here
        {kMin, '/', kMin, million, false},
    };
    for (const auto& c : cases) {
        const Decimal<6> a = Decimal<6>::fromUnbiased(c.a);
        const Decimal<6> b = Decimal<6>::fromUnbiased(c.b);
        const Decimal<6> result = c.op == '*' ? a * b : c.op == '/' ? a / b : c.op == '+' ? a + b : a - b;
        EXPECT_EQ(result.getUnbiased(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
        if (c.op == '*')
            EXPECT_EQ(Zorvel::productInRange(a, b), !c.beyond) << c.a << ' ' << c.op << ' ' << c.b;
    }
    // At one fraction digit too.
    Decimal<1> largestRate;
    largestRate.setUnbiased(kMax);
    EXPECT_EQ((largestRate + Decimal<1>(1)).getUnbiased(), kMax);
}

TEST(DecimalLimits, TextsBeyondTheRangeAreRecognised)
{
    const struct {
        const wchar_t* text;
        bool in6;
        bool in1;
    } cases[] = {
        {L"9.223.372.036.854,775807", true, true},
        {L"-9223372036854,775808", true, true},
        {L"9.223.372.036.854,775808", false, true},
        {L"-9223372036854,775809", false, true},
        {L"922337203685477580,7", false, true},
        {L"922337203685477580,8", false, false},
        {L"99999999999999999999999", false, false},
        {L"4.000.000", true, true},
        {L"keine Zahl", true, true}, // reads as 0
        {L"", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Zorvel::readsInRange<6>(c.text), c.in6) << Tuvrin::toString(std::wstring(c.text));
        EXPECT_EQ(Zorvel::readsInRange<1>(c.text), c.in1) << Tuvrin::toString(std::wstring(c.text));
    }
}

// The last term of the formula below: the remainders' product divided and rounded.
std::int64_t remainderTerm(std::int64_t ra, std::int64_t rb, std::int64_t d)
{
    return Zorvel::isMultOverflow(ra, rb) ? Zorvel::DecimalDetail::reducedRemainderQuotient(ra, rb, d)
                                          : Zorvel::divRounded(ra * rb, d);
}

// The formula the stored amounts were always computed with, wrapping around beyond the range.
std::int64_t wrappingMultDiv(std::int64_t a, std::int64_t b, std::int64_t d)
{
    const auto wrap = [](std::uint64_t value) { return static_cast<std::int64_t>(value); };
    const auto u = [](std::int64_t value) { return static_cast<std::uint64_t>(value); };
    const std::int64_t qa = a / d, ra = a % d, qb = b / d, rb = b % d;
    const std::int64_t result = wrap(u(a) * u(qb) + u(qa) * u(rb));
    if (ra == 0 || rb == 0)
        return result;
    return wrap(u(result) + u(remainderTerm(ra, rb, d)));
}

// The same formula with its terms summed exactly, a sum beyond the range held at the limit of
// its sign: what multDiv gives for every operand.
std::int64_t heldMultDiv(std::int64_t a, std::int64_t b, std::int64_t d)
{
    const std::int64_t qa = a / d, ra = a % d, qb = b / d, rb = b % d;
    __int128 sum = static_cast<__int128>(a) * qb + static_cast<__int128>(qa) * rb;
    if (ra != 0 && rb != 0)
        sum += remainderTerm(ra, rb, d);
    return sum > kMax ? kMax : sum < kMin ? kMin : static_cast<std::int64_t>(sum);
}

TEST(DecimalLimits, InsideTheRangeProductsAndQuotientsStayBitForBitBeyondItTheyHold)
{
    // Operands of every size, many of them near the limits.
    std::mt19937_64 random(20261217);
    const auto operand = [&random] {
        return static_cast<std::int64_t>(random()) >> (random() % 64);
    };
    for (int i = 0; i < 200'000; ++i) {
        const std::int64_t a = operand();
        const std::int64_t b = operand();
        const bool divide = i % 2 != 0;
        const std::int64_t d = divide ? b : 1'000'000;
        if (d == 0 || d == -1)
            continue;
        const std::int64_t factor = divide ? 1'000'000 : b;
        bool tie = false;
        const __int128 exact = exactQuotient(a, factor, d, tie);
        const std::int64_t result = Zorvel::multDiv(a, factor, d);
        if (exact > kMax || exact < kMin)
            ASSERT_EQ(result, exact > 0 ? kMax : kMin) << a << ' ' << factor << ' ' << d;
        else
            ASSERT_EQ(result, wrappingMultDiv(a, factor, d)) << a << ' ' << factor << ' ' << d;
    }
}

TEST(DecimalLimits, OperandsAtTheEdgesOfEveryWayThroughTheComputationStayBitForBit)
{
    // The limits, the square root of the range (where the product of two remainders begins to
    // overflow), 2 to the 32 and 62, the scale and its half, and their neighbours.
    const std::int64_t edges[] = {0,
                                  1,
                                  2,
                                  3,
                                  7,
                                  499'999,
                                  500'000,
                                  999'999,
                                  1'000'000,
                                  1'000'001,
                                  2'000'001,
                                  4'294'967'295,
                                  4'294'967'296,
                                  4'294'967'297,
                                  3'037'000'499,
                                  3'037'000'500,
                                  3'037'000'501,
                                  9'223'372'036'854,
                                  9'223'372'036'855,
                                  std::int64_t{1} << 62,
                                  (std::int64_t{1} << 62) + 1,
                                  kMax / 2,
                                  kMax - 1,
                                  kMax};
    std::vector<std::int64_t> operands{kMin, kMin + 1};
    for (const std::int64_t edge : edges) {
        operands.push_back(edge);
        if (edge != 0)
            operands.push_back(-edge);
    }
    for (const std::int64_t a : operands) {
        for (const std::int64_t b : operands) {
            for (const std::int64_t d : operands) {
                if (d == 0 || d == -1) // -1 is a case of its own, in the table of limits
                    continue;
                ASSERT_EQ(Zorvel::multDiv(a, b, d), heldMultDiv(a, b, d)) << a << ' ' << b << ' ' << d;
            }
        }
    }
}

} // namespace
