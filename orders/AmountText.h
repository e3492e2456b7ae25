#pragma once
// The display form of the amounts, rates and quantities of an order, through the German number
// form of the user's locale.
#include "data/Decimal.h"

#include <string>

namespace Zorvel {

// A number with the given decimals ("%0.2f" through the German number form): 1234.5 with two
// decimals shows as "1.234,50", zero as "0,00".
std::wstring numberText(const Decimal<6>& value, int decimals);
std::wstring numberText(const Decimal<1>& value, int decimals);

// What a figure of the order beyond the range of the amounts shows instead of a number.
extern const wchar_t* const beyondRangeText;
// A figure computed from the positions (a position's amount, a balance, an amount of the
// summary) with two decimals, or beyondRangeText when it lies beyond the range
// (DataOrder::beyondRange): held at the limit, it is no true figure.
std::wstring figureText(const Decimal<6>& value);

// A price or balance cell of the position grid: figureText, a blank instead of zero.
std::wstring amountCellText(const Decimal<6>& value);
// A quantity cell of the position grid: all its decimals, at least one, as the position dialog
// and the invoice show it (a captured 1,25 hours is not rounded to 1,2); a blank instead of zero.
std::wstring quantityCellText(const Decimal<6>& value);

} // namespace Zorvel
