#include "data/DecimalInput.h"

#include "base/Convert.h"
#include "base/GermanLocale.h"
#include "data/Decimal.h"
#include "guilib/MessageBox.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <string_view>

#include <wx/textctrl.h>

namespace Zorvel {

const wchar_t* const messageNoDecimal = L"Dies ist keine gültige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE";
const wchar_t* const messageAmountTooLarge =
    L"Der Betrag ist zu groß!\nErlaubt sind Beträge bis 9.223.372.036.854,77.";

namespace {

const wchar_t* const messageTenthsTooLarge =
    L"Die Zahl ist zu groß!\nErlaubt sind Zahlen bis 922.337.203.685.477.580,7.";
const wchar_t* const messagePointMisplaced =
    L"Der Punkt steht an der falschen Stelle!\n"
    L"Der Punkt trennt nur Tausender ab (1.234.567,50), die Nachkommastellen trennt das Komma ab (12,50).";
const wchar_t* const messageTooManyDecimals =
    L"Diese Zahl hat zu viele Nachkommastellen!\nErlaubte Nachkommastellen: höchstens %d.";

constexpr int amountPrecision = 6;
constexpr int centsDecimals = 2; // the files write the order limit and the article prices with "%0.2f"
constexpr int tenthsPrecision = 1;

const std::numpunct<wchar_t>& punctuation()
{
    return std::use_facet<std::numpunct<wchar_t>>(Tuvrin::germanLocale());
}

constexpr bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Whether every thousands point of a text of digits stands where the display form puts one: the
// whole part, after blanks and a sign, is grouped by three from its end, with one to three
// digits and no leading zero before the first point ("1.234.567,50", "1.234"), and the fraction
// holds none. "12.50", "1.23" or "0.500" would be read as 1250, 123 and 500, and a person cannot
// tell them from a grouped number. A whole part with other characters is left to the reader,
// which refuses it.
bool pointsWhereShown(std::wstring_view text)
{
    const wchar_t separator = punctuation().thousands_sep();
    if (text.find(separator) == std::wstring_view::npos)
        return true;
    std::size_t begin = std::min(text.find_first_not_of(L" \t"), text.size());
    if (begin < text.size() && (text[begin] == L'+' || text[begin] == L'-'))
        ++begin;
    const std::size_t end = std::min(text.find(punctuation().decimal_point(), begin), text.size());
    const std::wstring_view whole = text.substr(begin, end - begin);
    if (!std::all_of(whole.begin(), whole.end(), [separator](wchar_t c) { return isDigit(c) || c == separator; }))
        return true;
    if (whole.empty() || whole.front() == L'0' || whole.size() % 4 == 0 ||
        text.find(separator, end) != std::wstring_view::npos)
        return false;
    for (std::size_t fromEnd = 1; fromEnd <= whole.size(); ++fromEnd) {
        if ((whole[whole.size() - fromEnd] == separator) != (fromEnd % 4 == 0))
            return false;
    }
    return true;
}

// The digits after the decimal comma when they end the text ("12,5000" gives "5000"); empty for
// any other text, which the reader judges.
std::wstring_view endingFraction(std::wstring_view text)
{
    const std::size_t comma = text.rfind(punctuation().decimal_point());
    if (comma == std::wstring_view::npos)
        return {};
    const std::wstring_view digits = text.substr(comma + 1);
    return std::all_of(digits.begin(), digits.end(), isDigit) ? digits : std::wstring_view();
}

// Tuvrin::isNumber alone lets texts through that the decimal reader stops early in ("1e3" would
// be stored as 1, ",5" as 0), and the reader alone takes texts that are no number to the user's
// locale: the text has to pass both, the reader taking it to its end. The range comes before
// isNumber, which refuses a number with hundreds of digits as too large for a double.
DecimalInput readNumber(const std::wstring& text, int precision)
{
    std::istringstream stream(Tuvrin::toString(text));
    stream.imbue(Tuvrin::germanLocale());
    const UnpackedNumber number = parseUnpacked(stream);
    if (!number.bOk_ || !stream.eof())
        return DecimalInput::NotANumber;
    if (!fitsPrecision(number, precision))
        return DecimalInput::BeyondRange;
    return Tuvrin::isNumber(text) ? DecimalInput::Number : DecimalInput::NotANumber;
}

PropertyCheck checkInput(const std::wstring& text, int precision, int decimals, const wchar_t* tooLarge)
{
    switch (readDecimalInput(text, precision, decimals)) {
    case DecimalInput::Number:
        return PropertyCheck::accept();
    case DecimalInput::NotANumber:
        return PropertyCheck::veto(messageNoDecimal);
    case DecimalInput::MisplacedPoint:
        return PropertyCheck::veto(messagePointMisplaced);
    case DecimalInput::TooManyDecimals:
        return PropertyCheck::veto(Tuvrin::format(messageTooManyDecimals, decimals));
    case DecimalInput::BeyondRange:
        break;
    }
    return PropertyCheck::veto(tooLarge);
}

} // namespace

// The reader sees a fraction that ends the text only up to the digits the field keeps: it reads
// no more than 18 of them, and those beyond have to be zeros anyway.
DecimalInput readDecimalInput(const std::wstring& text, int precision, int decimals)
{
    if (text.empty())
        return DecimalInput::Number;
    if (!pointsWhereShown(text))
        return DecimalInput::MisplacedPoint;
    const std::wstring_view fraction = endingFraction(text);
    const std::size_t needed = fraction.find_last_not_of(L'0') + 1; // npos + 1: all zeros
    const std::size_t dropped = fraction.size() - std::min(fraction.size(), static_cast<std::size_t>(decimals));
    const DecimalInput read = readNumber(text.substr(0, text.size() - dropped), precision);
    return read == DecimalInput::Number && needed > static_cast<std::size_t>(decimals) ? DecimalInput::TooManyDecimals
                                                                                       : read;
}

DecimalInput readDecimalInput(const std::wstring& text, int precision)
{
    return readDecimalInput(text, precision, precision);
}

PropertyCheck checkAmountInput(const std::wstring& text)
{
    return checkInput(text, amountPrecision, amountPrecision, messageAmountTooLarge);
}

PropertyCheck checkCentsInput(const std::wstring& text)
{
    return checkInput(text, amountPrecision, centsDecimals, messageAmountTooLarge);
}

PropertyCheck checkTenthsInput(const std::wstring& text)
{
    return checkInput(text, tenthsPrecision, tenthsPrecision, messageTenthsTooLarge);
}

PropertyCheck checkPositionAmount(const std::wstring& quantity, const std::wstring& unitPrice)
{
    const bool inRange =
        readsInRange<amountPrecision>(quantity) && readsInRange<amountPrecision>(unitPrice) &&
        productInRange(Decimal<amountPrecision>(quantity), Decimal<amountPrecision>(unitPrice));
    return inRange ? PropertyCheck::accept() : PropertyCheck::veto(messageAmountTooLarge);
}

PropertyCheck checkTypedText(const wxTextCtrl& field, PropertyCheck (*check)(const std::wstring&))
{
    return field.IsModified() ? check(field.GetValue().ToStdWstring()) : PropertyCheck::accept();
}

bool applyInputCheck(wxTextCtrl& field, const PropertyCheck& check, wxWindow* parent)
{
    if (check.eVerdict_ != PropertyCheck::Verdict::Veto)
        return true;
    showMessage(check.sMessage_, MessageKind::Error, parent);
    field.SetFocus();
    field.SelectAll();
    return false;
}

} // namespace Zorvel
