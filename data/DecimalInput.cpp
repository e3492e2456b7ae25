#include "data/DecimalInput.h"

#include "base/Convert.h"
#include "base/GermanLocale.h"
#include "data/Decimal.h"
#include "guilib/MessageBox.h"

#include <locale>
#include <sstream>

#include <wx/textctrl.h>

namespace Zorvel {

const wchar_t* const messageNoDecimal = L"Dies ist keine gültige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE";
const wchar_t* const messageAmountTooLarge =
    L"Der Betrag ist zu groß!\nErlaubt sind Beträge bis 9.223.372.036.854,77.";

namespace {

const wchar_t* const messageTenthsTooLarge =
    L"Die Zahl ist zu groß!\nErlaubt sind Zahlen bis 922.337.203.685.477.580,7.";

constexpr int amountPrecision = 6;
constexpr int tenthsPrecision = 1;

// The message names the characters a number may hold, and the thousands point is none of them:
// "1.234,5" would be taken by the reader, but "12.50" and "1.23" would change the amount, and a
// person cannot tell the one from the other.
bool holdsThousandsSeparator(const std::wstring& text)
{
    const wchar_t separator = std::use_facet<std::numpunct<wchar_t>>(Tuvrin::germanLocale()).thousands_sep();
    return text.find(separator) != std::wstring::npos;
}

PropertyCheck checkInput(const std::wstring& text, int precision, const wchar_t* tooLarge)
{
    switch (readDecimalInput(text, precision)) {
    case DecimalInput::Number:
        return PropertyCheck::accept();
    case DecimalInput::NotANumber:
        return PropertyCheck::veto(messageNoDecimal);
    case DecimalInput::BeyondRange:
        break;
    }
    return PropertyCheck::veto(tooLarge);
}

} // namespace

// Tuvrin::isNumber alone lets texts through that the decimal reader stops early in ("1e3" would
// be stored as 1, ",5" as 0), and the reader alone takes texts that are no number to the user's
// locale: the text has to pass both, the reader taking it to its end. The range comes before
// isNumber, which refuses a number with hundreds of digits as too large for a double.
DecimalInput readDecimalInput(const std::wstring& text, int precision)
{
    if (text.empty())
        return DecimalInput::Number;
    if (holdsThousandsSeparator(text))
        return DecimalInput::NotANumber;
    std::istringstream stream(Tuvrin::toString(text));
    stream.imbue(Tuvrin::germanLocale());
    const UnpackedNumber number = parseUnpacked(stream);
    if (!number.bOk_ || !stream.eof())
        return DecimalInput::NotANumber;
    if (!fitsPrecision(number, precision))
        return DecimalInput::BeyondRange;
    return Tuvrin::isNumber(text) ? DecimalInput::Number : DecimalInput::NotANumber;
}

PropertyCheck checkAmountInput(const std::wstring& text)
{
    return checkInput(text, amountPrecision, messageAmountTooLarge);
}

PropertyCheck checkTenthsInput(const std::wstring& text)
{
    return checkInput(text, tenthsPrecision, messageTenthsTooLarge);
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
