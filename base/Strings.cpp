#include "base/Strings.h"

#include "base/Convert.h"

#include <algorithm>

namespace Tuvrin {

namespace {

// Whether the trim functions cut the character: white space or one of the extra characters.
template <class String>
bool isTrimmed(typename String::value_type c, const String& extra)
{
    return isWhiteSpace(c) || extra.find(c) != String::npos;
}

template <class String>
String trimLeftOf(String text, const String& extra)
{
    std::size_t first = 0;
    while (first < text.size() && isTrimmed(text[first], extra)) {
        ++first;
    }
    text.erase(0, first);
    return text;
}

template <class String>
String trimRightOf(String text, const String& extra)
{
    std::size_t end = text.size();
    while (end > 0 && isTrimmed(text[end - 1], extra)) {
        --end;
    }
    text.erase(end);
    return text;
}

// Built in one pass into a result of its final size: replacing in place would move the rest of
// the text at every match, which takes time with the square of a long text's length.
template <class String>
String replaceAllOf(const String& from, const String& to, String text)
{
    if (from.empty()) {
        return text;
    }
    std::size_t matches = 0;
    for (auto position = text.find(from); position != String::npos;
         position = text.find(from, position + from.size())) {
        ++matches;
    }
    if (matches == 0) {
        return text;
    }
    String result;
    result.reserve(text.size() - matches * from.size() + matches * to.size());
    std::size_t copied = 0;
    for (auto position = text.find(from); position != String::npos;
         position = text.find(from, copied)) {
        result.append(text, copied, position - copied);
        result += to;
        copied = position + from.size();
    }
    result.append(text, copied);
    return result;
}

// A number cut into its sign, its whole digits without leading zeros (and without grouping) and
// its fraction digits without trailing zeros.
struct NumberDigits {
    bool negative = false;
    std::wstring_view whole;
    std::wstring_view fraction;
};

// The number in display form: whole digits grouped by three ("0" when there are none), the
// fraction filled up with zeros to `minDecimals` digits; "0" for every form of zero.
std::wstring displayNumber(const NumberDigits& digits, std::uint32_t minDecimals, wchar_t decimalPoint,
                           wchar_t thousandsSeparator)
{
    const std::wstring_view whole = digits.whole.empty() ? std::wstring_view(L"0") : digits.whole;
    if (whole == L"0" && digits.fraction.empty()) {
        return L"0";
    }
    const std::size_t fractionSize = std::max<std::size_t>(digits.fraction.size(), minDecimals);
    std::wstring result;
    result.reserve(2 + whole.size() + whole.size() / 3 + fractionSize);
    if (digits.negative) {
        result += L'-';
    }
    for (std::size_t index = 0; index < whole.size(); ++index) {
        if (index > 0 && (whole.size() - index) % 3 == 0) {
            result += thousandsSeparator;
        }
        result += whole[index];
    }
    if (fractionSize > 0) {
        result += decimalPoint;
        result += digits.fraction;
        result.append(fractionSize - digits.fraction.size(), L'0');
    }
    return result;
}

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The digits of a number text in the form printf writes: an optional minus, digits, and
// optionally the decimal point followed by digits. A stream reads such a text whole under a
// locale with a comma or full stop as decimal point and some other separator, and it is short
// enough that no double overflows; so it is a number without asking a stream. False for every
// other text and punctuation.
bool plainNumberDigits(std::wstring_view number, wchar_t decimalPoint, wchar_t thousandsSeparator,
                       NumberDigits& digits)
{
    constexpr std::size_t longestPlainNumber = 300;
    if (number.size() > longestPlainNumber || (decimalPoint != L',' && decimalPoint != L'.') ||
        thousandsSeparator == decimalPoint || isDigit(thousandsSeparator)) {
        return false;
    }
    digits.negative = number.starts_with(L'-');
    if (digits.negative) {
        number.remove_prefix(1);
    }
    const std::size_t point = number.find(decimalPoint);
    std::wstring_view whole = number.substr(0, point);
    std::wstring_view fraction = point == std::wstring_view::npos ? std::wstring_view() : number.substr(point + 1);
    const auto allDigits = [](std::wstring_view text) { return std::all_of(text.begin(), text.end(), isDigit); };
    const bool fractionValid = point == std::wstring_view::npos || (!fraction.empty() && allDigits(fraction));
    if (whole.empty() || !allDigits(whole) || !fractionValid) {
        return false;
    }
    whole.remove_prefix(std::min(whole.find_first_not_of(L'0'), whole.size()));
    fraction.remove_suffix(fraction.size() - (fraction.find_last_not_of(L'0') + 1));
    digits.whole = whole;
    digits.fraction = fraction;
    return true;
}

// Appends a line of a wrapped piece: trailing white space goes, and a line longer than the width
// is cut hard into lines of the width.
void emitWrappedLine(std::wstring_view line, std::size_t width, WrappedLines& lines)
{
    const std::wstring_view rest = trimRightView(line);
    std::size_t offset = 0;
    do {
        lines.text += rest.substr(offset, width);
        lines.ends.push_back(lines.text.size());
        offset += width;
    } while (offset < rest.size());
}
} // namespace

std::wstring trimLeft(std::wstring text, std::wstring extra)
{
    return trimLeftOf(std::move(text), extra);
}

std::wstring trimRight(std::wstring text, std::wstring extra)
{
    return trimRightOf(std::move(text), extra);
}

std::wstring trim(std::wstring text, std::wstring extra)
{
    return trimLeft(trimRight(std::move(text), extra), extra);
}

std::string trimLeft(std::string text, std::string extra)
{
    return trimLeftOf(std::move(text), extra);
}

std::string trimRight(std::string text, std::string extra)
{
    return trimRightOf(std::move(text), extra);
}

std::string trim(std::string text, std::string extra)
{
    return trimLeft(trimRight(std::move(text), extra), extra);
}

std::wstring replaceAll(std::wstring from, std::wstring to, std::wstring text)
{
    return replaceAllOf(from, to, std::move(text));
}

std::string replaceAll(std::string from, std::string to, std::string text)
{
    return replaceAllOf(from, to, std::move(text));
}

std::wstring replaceAll(std::vector<std::wstring> fromList, std::vector<std::wstring> toList,
                        std::wstring text)
{
    if (fromList.empty() || fromList.size() != toList.size()) {
        return text;
    }
    for (std::size_t index = 0; index < fromList.size(); ++index) {
        text = replaceAll(fromList[index], toList[index], std::move(text));
    }
    return text;
}

std::wstring repeat(std::int32_t count, std::wstring text)
{
    std::wstring result;
    if (count <= 0) {
        return result;
    }
    result.reserve(static_cast<std::size_t>(count) * text.size());
    for (std::int32_t index = 0; index < count; ++index) {
        result += text;
    }
    return result;
}

std::wstring toLower(std::wstring text)
{
    for (wchar_t& character : text) {
        if (character >= L'A' && character <= L'Z') {
            character = static_cast<wchar_t>(character - L'A' + L'a');
        }
    }
    return text;
}

std::wstring formatNumber(std::wstring number, std::uint32_t minDecimals, std::locale locale)
{
    const auto& punctuation = std::use_facet<std::numpunct<wchar_t>>(locale);
    const wchar_t decimalPoint = punctuation.decimal_point();
    const wchar_t thousandsSeparator = punctuation.thousands_sep();
    NumberDigits digits;
    if (plainNumberDigits(number, decimalPoint, thousandsSeparator, digits))
        return displayNumber(digits, minDecimals, decimalPoint, thousandsSeparator);
    if (!isNumber(number, locale)) {
        return L"0";
    }
    if (number.find_first_of(L"eE") != std::wstring::npos) {
        return number;
    }

    // Cut at the decimal point itself, so that "1234," and ",5" keep their integer part apart.
    std::wstring integerPart = number;
    std::wstring fractionPart;
    const auto point = number.find(decimalPoint);
    if (point != std::wstring::npos) {
        integerPart = number.substr(0, point);
        fractionPart = number.substr(point + 1);
    }

    // The stream that accepted the number skipped leading white space; so do we.
    integerPart = trimLeft(integerPart);
    bool negative = false;
    if (!integerPart.empty() && integerPart.front() == L'-') {
        integerPart = trimLeft(integerPart, L"-");
        negative = true;
    } else if (!integerPart.empty() && integerPart.front() == L'+') {
        integerPart = trimLeft(integerPart, L"+");
    }
    integerPart = replaceAll(std::wstring(1, thousandsSeparator), L"", integerPart);
    // Leading zeros go, so that "-00,0" shows as "0" like every other form of zero.
    integerPart = trimLeft(integerPart, L"0");
    fractionPart = trimRight(fractionPart, L"0");
    return displayNumber({negative, integerPart, fractionPart}, minDecimals, decimalPoint, thousandsSeparator);
}

void wrapText(std::wstring_view text, std::uint32_t width, std::wstring_view breaks, WrappedLines& lines)
{
    lines.text.clear();
    lines.ends.clear();
    // A width of 0 would never let a hard cut make progress.
    const std::size_t lineWidth = width == 0 ? 1 : width;
    const std::wstring_view trimmed = trimView(text);
    std::wstring current;
    forEachPiece(trimmed, breaks, [&](std::wstring_view piece) {
        if (piece.size() <= lineWidth) {
            emitWrappedLine(piece, lineWidth, lines);
            return;
        }
        current.clear();
        forEachPiece(piece, L" ", [&](std::wstring_view word) {
            if (current.size() + word.size() <= lineWidth) {
                current += word;
            } else {
                if (!current.empty()) {
                    emitWrappedLine(current, lineWidth, lines);
                }
                current = word;
            }
            current += L' ';
        });
        if (!current.empty()) {
            emitWrappedLine(current, lineWidth, lines);
        }
    });
}

std::vector<std::wstring> wrapText(std::wstring text, std::uint32_t width, std::wstring breaks,
                                   wchar_t fill)
{
    WrappedLines wrapped;
    wrapText(text, width, breaks, wrapped);
    std::vector<std::wstring> lines;
    lines.reserve(wrapped.ends.size());
    for (std::size_t i = 0; i < wrapped.ends.size(); ++i) {
        std::wstring& line = lines.emplace_back(wrapped.line(i));
        if (fill != 0) {
            line.resize(width == 0 ? 1 : width, fill);
        }
    }
    return lines;
}

} // namespace Tuvrin
