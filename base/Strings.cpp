#include "base/Strings.h"

#include "base/Convert.h"

namespace Tuvrin {

namespace {

template <class String>
String trimLeftOf(String text, const String& set)
{
    const auto first = text.find_first_not_of(set);
    if (first == String::npos) {
        return String();
    }
    return text.substr(first);
}

template <class String>
String trimRightOf(String text, const String& set)
{
    const auto last = text.find_last_not_of(set);
    if (last == String::npos) {
        return String();
    }
    text.erase(last + 1);
    return text;
}

template <class String>
String replaceAllOf(const String& from, const String& to, String text)
{
    if (from.empty()) {
        return text;
    }
    for (auto position = text.find(from); position != String::npos;
         position = text.find(from, position + to.size())) {
        text.replace(position, from.size(), to);
    }
    return text;
}

// Digits in groups of three from the right: "1234567" -> "1.234.567".
std::wstring groupThousands(const std::wstring& digits, wchar_t separator)
{
    std::wstring grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t index = 0; index < digits.size(); ++index) {
        const std::size_t fromRight = digits.size() - index;
        if (index > 0 && fromRight % 3 == 0) {
            grouped += separator;
        }
        grouped += digits[index];
    }
    return grouped;
}

// Appends a line of a wrapped piece: trailing white space goes, a line longer than the width is
// cut hard into lines of the width, and the last one is filled up when a fill character is set.
void emitWrappedLine(const std::wstring& line, std::size_t width, wchar_t fill,
                     std::vector<std::wstring>& lines)
{
    const std::wstring rest = trimRight(line, L" ");
    std::size_t offset = 0;
    while (rest.size() - offset > width) {
        lines.push_back(rest.substr(offset, width));
        offset += width;
    }
    std::wstring last = rest.substr(offset);
    if (fill != 0) {
        last.resize(width, fill);
    }
    lines.push_back(std::move(last));
}

} // namespace

std::wstring trimLeft(std::wstring text, std::wstring extra)
{
    return trimLeftOf(std::move(text), whiteSpaceW + extra);
}

std::wstring trimRight(std::wstring text, std::wstring extra)
{
    return trimRightOf(std::move(text), whiteSpaceW + extra);
}

std::wstring trim(std::wstring text, std::wstring extra)
{
    return trimLeft(trimRight(std::move(text), extra), extra);
}

std::string trimLeft(std::string text, std::string extra)
{
    return trimLeftOf(std::move(text), whiteSpace + extra);
}

std::string trimRight(std::string text, std::string extra)
{
    return trimRightOf(std::move(text), whiteSpace + extra);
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
    if (!isNumber(number, locale)) {
        return L"0";
    }
    if (number.find_first_of(L"eE") != std::wstring::npos) {
        return number;
    }
    const auto& punctuation = std::use_facet<std::numpunct<wchar_t>>(locale);
    const wchar_t decimalPoint = punctuation.decimal_point();
    const wchar_t thousandsSeparator = punctuation.thousands_sep();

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
    if (integerPart.empty()) {
        integerPart = L"0";
    }
    fractionPart = trimRight(fractionPart, L"0");
    if (integerPart == L"0" && fractionPart.empty()) {
        return L"0";
    }

    if (fractionPart.size() < minDecimals) {
        fractionPart.resize(minDecimals, L'0');
    }
    std::wstring result = negative ? L"-" : L"";
    result += groupThousands(integerPart, thousandsSeparator);
    if (!fractionPart.empty()) {
        result += decimalPoint;
        result += fractionPart;
    }
    return result;
}

std::vector<std::wstring> wrapText(std::wstring text, std::uint32_t width, std::wstring breaks,
                                   wchar_t fill)
{
    // A width of 0 would never let a hard cut make progress.
    const std::size_t lineWidth = width == 0 ? 1 : width;
    std::vector<std::wstring> lines;
    for (const std::wstring& piece : split(trim(std::move(text)), breaks)) {
        if (piece.size() <= lineWidth) {
            emitWrappedLine(piece, lineWidth, fill, lines);
            continue;
        }
        std::wstring current;
        for (const std::wstring& word : split(piece, L" ")) {
            if (current.size() + word.size() <= lineWidth) {
                current += word;
            } else {
                if (!current.empty()) {
                    emitWrappedLine(current, lineWidth, fill, lines);
                }
                current = word;
            }
            current += L' ';
        }
        if (!current.empty()) {
            emitWrappedLine(current, lineWidth, fill, lines);
        }
    }
    return lines;
}

} // namespace Tuvrin
