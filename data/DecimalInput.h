#pragma once
// Numbers as a person types them into a field: quantities, prices, the order limit, VAT rates,
// the tolerance and the print margins. A field takes a text only when it is a complete number in
// the German form, digits with a decimal comma ("12,50", "-3", "+0,5"), as the article list takes
// its prices, and with thousands points only where the fields show them ("1.234,50"); the
// decimal reader of the files would read "12.50" as 1250 and "abc" as 0 without a word, and
// would round "35,5099" to the digits the field keeps, so such a text is refused instead. The
// files themselves are still read as they always were.
#include "data/PropertyCheck.h"

#include <string>

class wxTextCtrl;
class wxWindow;

namespace Zorvel {

enum class DecimalInput {
    Number,          // the empty text, or a number the decimal reader takes whole
    NotANumber,      // anything else
    MisplacedPoint,  // a thousands point where the display form puts none ("12.50", "1.23")
    TooManyDecimals, // a value with more fraction digits than the field keeps ("35,5099")
    BeyondRange,     // a number too large for a decimal with that many fraction digits
};

// What the text holds for a decimal with `precision` fraction digits (6 for amounts, 1 for
// rates) in a field whose value keeps `decimals` of them (the order limit keeps 2 of 6). The
// empty text counts as a number: the fields store it as 0. A number too large would be held at
// the limit of the range instead of the value typed. Decimals count as far as the value needs
// them: "35,5000000" keeps one.
DecimalInput readDecimalInput(const std::wstring& text, int precision, int decimals);
// The same for a field that keeps every fraction digit of its decimal.
DecimalInput readDecimalInput(const std::wstring& text, int precision);

// The refusal of a text that is no number, with the characters a number may hold.
extern const wchar_t* const messageNoDecimal;
// The refusal of a quantity, price or amount beyond the range of the amounts.
extern const wchar_t* const messageAmountTooLarge;

// A quantity or unit price as typed (six fraction digits): the empty text and a number pass;
// a misplaced thousands point and more decimals than six are refused with a message that says
// so, every other text with messageNoDecimal, a number beyond the range with
// messageAmountTooLarge.
PropertyCheck checkAmountInput(const std::wstring& text);
// An amount as typed whose file keeps two decimals of it (the order limit, an article's price):
// refused as the quantities are, and with more decimals than two.
PropertyCheck checkCentsInput(const std::wstring& text);
// A number with one fraction digit as typed (a VAT rate, the tolerance, a margin): refused as
// the amounts are, a number beyond the range with a message naming the largest value.
PropertyCheck checkTenthsInput(const std::wstring& text);
// A position's quantity and unit price as they stand in the position editor: refused with
// messageAmountTooLarge when either or their product, the position's amount, lies beyond the
// range of the amounts. A text that is no number counts as 0, as the position stores it.
PropertyCheck checkPositionAmount(const std::wstring& quantity, const std::wstring& unitPrice);

// One of the checks above on the text of a field the user has typed into. A field the user has
// not touched passes as it is: it shows a stored value in its display form, which reads back as
// the value shown.
PropertyCheck checkTypedText(const wxTextCtrl& field, PropertyCheck (*check)(const std::wstring&));
// Carries a check of a field's text out: a refusal is shown (parented to `parent`) and the field
// gets the focus with its text selected, so the user can type it anew. False for a refusal.
bool applyInputCheck(wxTextCtrl& field, const PropertyCheck& check, wxWindow* parent);

} // namespace Zorvel
