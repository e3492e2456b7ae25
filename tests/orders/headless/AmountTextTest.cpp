// The display form of amounts, rates and quantities in the order panel and its limit field.
#include "orders/AmountText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Zorvel {
namespace {

TEST(AmountTextTest, NumbersShowTheirDecimalsInTheGermanForm)
{
    const struct {
        double value;
        int decimals;
        const wchar_t* shown;
    } cases[] = {
        {1234.5, 2, L"1.234,50"}, {0.0, 2, L"0,00"},         {-98765.43, 2, L"-98.765,43"},
        {19.0, 1, L"19,0"},       {1234567.891, 2, L"1.234.567,89"}, {0.005, 2, L"0,01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(Decimal<6>(c.value), c.decimals), c.shown) << c.value;
    // A rate has one decimal; zero keeps it.
    EXPECT_EQ(numberText(Decimal<1>(7.0), 1), L"7,0");
    EXPECT_EQ(numberText(Decimal<1>(), 1), L"0,0");
}

TEST(AmountTextTest, PositionCellsShowABlankForZero)
{
    EXPECT_EQ(amountCellText(Decimal<6>()), L" ");
    EXPECT_EQ(quantityCellText(Decimal<6>()), L" ");
    EXPECT_EQ(amountCellText(Decimal<6>(1234.5)), L"1.234,50");
    EXPECT_EQ(amountCellText(Decimal<6>(-0.5)), L"-0,50");

    // A quantity shows the decimals it has, at least one: a captured quarter hour is not rounded.
    const struct {
        long long quantity; // raw, six fraction digits
        const wchar_t* shown;
    } quantities[] = {{1250000, L"1,25"},       {2000000, L"2,0"},   {125000, L"0,125"},
                      {1234500000, L"1.234,5"}, {-750000, L"-0,75"}, {1, L"0,000001"}};
    for (const auto& q : quantities)
        EXPECT_EQ(quantityCellText(Decimal<6>::fromUnbiased(q.quantity)), q.shown) << q.quantity;
}

TEST(AmountTextTest, FiguresHeldAtTheLimitSayTheyLieBeyondTheRange)
{
    const struct {
        long long raw; // six fraction digits
        const wchar_t* figure;
    } cases[] = {{INT64_MAX, L"zu gro\u00df"},
                 {INT64_MIN, L"zu gro\u00df"},
                 {INT64_MAX - 1, L"9.223.372.036.854,78"},
                 {-1234500000, L"-1.234,50"}};
    for (const auto& c : cases) {
        EXPECT_EQ(figureText(Decimal<6>::fromUnbiased(c.raw)), c.figure) << c.raw;
        EXPECT_EQ(amountCellText(Decimal<6>::fromUnbiased(c.raw)), c.figure) << c.raw;
    }
}

} // namespace
} // namespace Zorvel
