#include "orders/AmountText.h"

#include "base/GermanLocale.h"
#include "base/Strings.h"
#include "orders/DataOrder.h"

#include <cstdint>
#include <locale>

namespace Zorvel {

namespace {

// The display form of a fixed-point text with at least `decimals` decimals. Zero keeps its
// decimals too ("0,00"), as every other amount and rate of the panel does.
std::wstring displayText(const std::wstring& fixedPoint, int decimals)
{
    const std::locale locale = Tuvrin::userDefaultLocale();
    std::wstring text = Tuvrin::formatNumber(fixedPoint, static_cast<std::uint32_t>(decimals), locale);
    if (text == L"0" && decimals > 0) {
        text += std::use_facet<std::numpunct<wchar_t>>(locale).decimal_point();
        text.append(static_cast<std::size_t>(decimals), L'0');
    }
    return text;
}

template <int Prec>
std::wstring displayNumber(const Decimal<Prec>& value, int decimals)
{
    return displayText(value.formatFixedPoint(L"%0." + std::to_wstring(decimals) + L"f"), decimals);
}

// A position cell shows a blank instead of zero.
std::wstring cellText(const Decimal<6>& value, const std::wstring& shown)
{
    return value == Decimal<6>() ? std::wstring(L" ") : shown;
}

} // namespace

std::wstring numberText(const Decimal<6>& value, int decimals)
{
    return displayNumber(value, decimals);
}

std::wstring numberText(const Decimal<1>& value, int decimals)
{
    return displayNumber(value, decimals);
}

const wchar_t* const beyondRangeText = L"zu groß";

std::wstring figureText(const Decimal<6>& value)
{
    return DataOrder::beyondRange(value) ? std::wstring(beyondRangeText) : displayNumber(value, 2);
}

std::wstring amountCellText(const Decimal<6>& value)
{
    return cellText(value, figureText(value));
}

std::wstring quantityCellText(const Decimal<6>& value)
{
    return cellText(value, displayText(value.formatFixedPoint(L"%0.6f"), 1));
}

} // namespace Zorvel
