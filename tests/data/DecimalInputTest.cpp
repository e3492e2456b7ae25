// Numbers as a person types them: what a number field takes, and the refusals of a text that is
// no number in the German form, of a misplaced thousands point, of more decimals than the field
// keeps, of an amount beyond the range and of a position's amount.
#include "data/DecimalInput.h"

#include "tests/data/AppFixture.h"
#include "tests/data/TypedNumberTexts.h"

#include <string>

#include <wx/string.h>

namespace {

using Zorvel::PropertyCheck;
using Zorvel::Testing::pointMisplaced;
using Zorvel::Testing::tooManyDecimals;

const std::wstring noDecimal = L"Dies ist keine g\u00fcltige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE";
const std::wstring amountTooLarge =
    L"Der Betrag ist zu gro\u00df!\nErlaubt sind Betr\u00e4ge bis 9.223.372.036.854,77.";
const std::wstring tenthsTooLarge = L"Die Zahl ist zu gro\u00df!\nErlaubt sind Zahlen bis 922.337.203.685.477.580,7.";

// The message of a refusal; empty when the text is taken.
std::wstring refusal(const PropertyCheck& check)
{
    EXPECT_NE(check.eVerdict_, PropertyCheck::Verdict::Warn);
    return check.eVerdict_ == PropertyCheck::Verdict::Veto ? check.sMessage_ : std::wstring();
}

TEST(DecimalInputTest, FieldsTakeCompleteGermanNumbersOnly)
{
    const std::wstring huge = std::wstring(400, L'9');
    const struct {
        std::wstring text;
        std::wstring amount; // the refusal as an amount, empty when taken
        std::wstring cents;  // the refusal as an amount kept with two decimals
        std::wstring tenths; // the refusal as a rate or margin
    } cases[] = {
        {L"12,50", L"", L"", L""},
        {L"-1.234,5", L"", L"", L""},
        {L" 1.234", L"", L"", L""},
        {L"0.500", pointMisplaced, pointMisplaced, pointMisplaced}, // the reader would take 500
        {L"1,234.5", pointMisplaced, pointMisplaced, pointMisplaced},
        {L"1.234x", noDecimal, noDecimal, noDecimal},
        {L"abc", noDecimal, noDecimal, noDecimal},
        {L"", L"", L"", L""}, // stored as 0
        {L"10000000000000", amountTooLarge, amountTooLarge, L""},
        {L"-10000000000000", amountTooLarge, amountTooLarge, L""},
        {L"922337203685477581", amountTooLarge, amountTooLarge, tenthsTooLarge},
        {huge, amountTooLarge, amountTooLarge, tenthsTooLarge}, // too large for a double as well
        {L"9223372036854,775807", L"", tooManyDecimals(2), tooManyDecimals(1)}, // the largest amount
        {L"-9223372036854,775808", L"", tooManyDecimals(2), tooManyDecimals(1)},
        {L"-1", L"", L"", L""},
        {L"+2,5", L"", L"", L""},
        {L" 3", L"", L"", L""},
        {L"3 ", noDecimal, noDecimal, noDecimal},
        {L"1e3", noDecimal, noDecimal, noDecimal},
        {L",5", noDecimal, noDecimal, noDecimal},
        {L"19%", noDecimal, noDecimal, noDecimal},
        {L"1,2,3", noDecimal, noDecimal, noDecimal},
        {L"-", noDecimal, noDecimal, noDecimal},
        {std::wstring(100000, L'1') + L"x", noDecimal, noDecimal, noDecimal},
        // Decimals count as far as the value needs them, also beyond the 18 the reader takes.
        {L"35,50999999999999", tooManyDecimals(6), tooManyDecimals(2), tooManyDecimals(1)},
        {L"35,5" + std::wstring(30, L'0'), L"", L"", L""},
        {L"35,5" + std::wstring(30, L'0') + L"1", tooManyDecimals(6), tooManyDecimals(2), tooManyDecimals(1)},
        {L"1,000001", L"", tooManyDecimals(2), tooManyDecimals(1)},
        {L"-0,05", L"", L"", tooManyDecimals(1)},
        {L"1.234,567", L"", tooManyDecimals(2), tooManyDecimals(1)},
        {L"abc,1234567", noDecimal, noDecimal, noDecimal},
    };
    const auto expectRefusals = [](const std::wstring& text, const std::wstring& amount, const std::wstring& cents,
                                   const std::wstring& tenths) {
        const wxString shown(text.substr(0, 24));
        EXPECT_EQ(refusal(Zorvel::checkAmountInput(text)), amount) << shown;
        EXPECT_EQ(refusal(Zorvel::checkCentsInput(text)), cents) << shown;
        EXPECT_EQ(refusal(Zorvel::checkTenthsInput(text)), tenths) << shown;
    };
    for (const auto& c : cases)
        expectRefusals(c.text, c.amount, c.cents, c.tenths);
    for (const auto& grouped : Zorvel::Testing::groupedNumberTexts) {
        const std::wstring refused = grouped.value ? L"" : pointMisplaced;
        expectRefusals(grouped.typed, refused, refused, refused);
    }
}

TEST(DecimalInputTest, PositionAmountsBeyondTheRangeAreRefused)
{
    // Quantity and unit price as the position editor shows them; their product is the amount.
    const struct {
        const wchar_t* quantity;
        const wchar_t* unitPrice;
        bool accepted;
    } cases[] = {
        {L"2", L"12,34", true},
        {L"4.000.000", L"4.000.000", false},
        {L"-4.000.000", L"4.000.000", false},
        {L"3.000.000", L"3.000.000", true},
        {L"1", L"9.223.372.036.854,775807", true}, // the largest amount itself
        {L"1,000001", L"9.223.372.036.854,775807", false},
        {L"-1", L"9.223.372.036.854,775807", true},
        {L"0", L"9.223.372.036.854,775808", false}, // a price that would be stored as the limit
        {L"10000000000000", L"0", false},
        {L"", L"", true},
        {L"viel", L"4.000.000", true}, // no number reads as 0, as the position stores it
    };
    for (const auto& c : cases) {
        const PropertyCheck check = Zorvel::checkPositionAmount(c.quantity, c.unitPrice);
        EXPECT_EQ(refusal(check), c.accepted ? L"" : amountTooLarge)
            << wxString(c.quantity) << " x " << wxString(c.unitPrice);
    }
}

} // namespace
