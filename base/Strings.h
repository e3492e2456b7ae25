#pragma once
// Reshaping texts: trimming, replacing, repeating, lower-casing, the display form of numbers and
// breaking a text into lines of a fixed width. Every function takes its texts by value and
// returns a new text (untilNul and the trimmed views a view into their argument); none keeps
// state.
#include <cstdint>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

namespace Tuvrin {

// The characters every trim function removes, besides the extra characters it is given.
inline constexpr wchar_t whiteSpaceW[] = L" \f\n\r\t\v";
inline constexpr char whiteSpace[] = " \f\n\r\t\v";

// Whether the character is one of that white space. Tested by value: a search through the list
// for every character of a long text costs more than the rest of trimming it.
template <typename Char>
constexpr bool isWhiteSpace(Char c)
{
    return c == Char(' ') || (c >= Char('\t') && c <= Char('\r'));
}

// The view without its trailing (leading and trailing) white space, for a caller that must not
// copy the text.
template <typename Char>
constexpr std::basic_string_view<Char> trimRightView(std::basic_string_view<Char> text)
{
    while (!text.empty() && isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}
template <typename Char>
constexpr std::basic_string_view<Char> trimView(std::basic_string_view<Char> text)
{
    while (!text.empty() && isWhiteSpace(text.front()))
        text.remove_prefix(1);
    return trimRightView(text);
}

// The text without its leading (trailing) white space and extra characters.
std::wstring trimLeft(std::wstring text, std::wstring extra = L"");
std::wstring trimRight(std::wstring text, std::wstring extra = L"");
std::wstring trim(std::wstring text, std::wstring extra = L"");
std::string trimLeft(std::string text, std::string extra = "");
std::string trimRight(std::string text, std::string extra = "");
std::string trim(std::string text, std::string extra = "");

// The text up to its first NUL character (all of it when it holds none).
template <typename Char>
std::basic_string_view<Char> untilNul(const std::basic_string<Char>& text)
{
    return std::basic_string_view<Char>(text.c_str());
}

// Every occurrence of `from` replaced by `to`. The search goes on behind each inserted
// replacement, so a replacement that contains `from` is never replaced again. An empty `from`
// leaves the text unchanged.
std::wstring replaceAll(std::wstring from, std::wstring to, std::wstring text);
std::string replaceAll(std::string from, std::string to, std::string text);

// The pairs applied one after the other, in list order; lists that are empty or differ in
// length leave the text unchanged.
std::wstring replaceAll(std::vector<std::wstring> fromList, std::vector<std::wstring> toList,
                        std::wstring text);

// The text `count` times; empty for a count of 0 or less.
std::wstring repeat(std::int32_t count, std::wstring text);

// Only A to Z become a to z; umlauts and every other character stay as they are.
std::wstring toLower(std::wstring text);

// A number text ("1234567,5") in the locale's display form ("1.234.567,5"): integer digits in
// groups of three, trailing zeros of the fraction cut and the fraction then filled up with zeros
// to `minDecimals` digits. "0" for a text that is not a number under the locale; a text in
// exponent notation comes back unchanged.
std::wstring formatNumber(std::wstring number, std::uint32_t minDecimals, std::locale locale);

// The lines of a text laid into `width` characters. The text is cut at every character of
// `breaks` (empty pieces vanish); a longer piece is filled word by word, and only a word longer
// than the width is cut hard. With a `fill` character other than 0 every line is filled up to
// the width. A width of 0 counts as 1.
std::vector<std::wstring> wrapText(std::wstring text, std::uint32_t width, std::wstring breaks,
                                   wchar_t fill);

// The same lines without the fill, all in one text, for a caller that lays out many texts and
// pads the lines itself: no allocation per line, and none at all once the buffers have grown.
struct WrappedLines {
    std::wstring text;             // the lines one after the other
    std::vector<std::size_t> ends; // where each line ends in the text
    std::size_t count() const { return ends.size(); }
    std::wstring_view line(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::wstring_view(text).substr(begin, ends[i] - begin);
    }
};
void wrapText(std::wstring_view text, std::uint32_t width, std::wstring_view breaks, WrappedLines& lines);

} // namespace Tuvrin
