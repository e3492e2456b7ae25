// Numbers as a person types them: what a number field takes, and the refusals of a text that is
// no number in the German form, of an amount beyond the range and of a position's amount.
#include "data/DecimalInput.h"

#include "tests/data/AppFixture.h"

#include <string>

#include <wx/string.h>

namespace {

using Zorvel::PropertyCheck;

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
        std::wstring tenths; // the refusal as a rate or margin
    } cases[] = {
        {L"12,50", L"", L""},
        {L"12.50", noDecimal, noDecimal}, // the reader would take 1250
        {L"1.234,5", noDecimal, noDecimal}, // no thousands point, although it would read right
        {L"1.23", noDecimal, noDecimal},
        {L"abc", noDecimal, noDecimal},
        {L"", L"", L""}, // stored as 0
        {L"10000000000000", amountTooLarge, L""},
        {L"-10000000000000", amountTooLarge, L""},
        {L"922337203685477581", amountTooLarge, tenthsTooLarge},
        {huge, amountTooLarge, tenthsTooLarge}, // too large for a double as well
        {L"9223372036854,775807", L"", L""}, // the largest amount
        {L"-9223372036854,775808", L"", L""},
        {L"-1", L"", L""},
        {L"+2,5", L"", L""},
        {L" 3", L"", L""},
        {L"3 ", noDecimal, noDecimal},
        {L"1e3", noDecimal, noDecimal},
        {L",5", noDecimal, noDecimal},
        {L"19%", noDecimal, noDecimal},
        {L"1,2,3", noDecimal, noDecimal},
        {L"-", noDecimal, noDecimal},
        {std::wstring(100000, L'1') + L"x", noDecimal, noDecimal},
    };
    for (const auto& c : cases) {
        const wxString shown(c.text.substr(0, 24));
        EXPECT_EQ(refusal(Zorvel::checkAmountInput(c.text)), c.amount) << shown;
        EXPECT_EQ(refusal(Zorvel::checkTenthsInput(c.text)), c.tenths) << shown;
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
