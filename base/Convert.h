#pragma once
// Text conversion, printf-style formatting and small text tests.
//
// Numbers follow the program's German rules whatever LANG or the C locale say: the printf
// functions write floating-point numbers with a decimal comma, toDouble reads one, and isNumber
// reads with the locale it is given (callers pass Tuvrin::userDefaultLocale()).
#include "base/GermanLocale.h"

#include <cstdarg>
#include <cstdint>
#include <ctime>
#include <locale>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Tuvrin {

// ---- Conversions. None of them throws or ends the program, whatever the text holds.

// False for an empty text and for exactly "false", "0", "0.0", "null" or "0.000000"
// (case-sensitive, nothing trimmed); true for every other text.
bool toBool(const std::wstring& text);

// The decimal integer at the start of the text (leading white space skipped, optional sign,
// digits up to the first non-digit). 0 when the text does not start with a number or the number
// does not fit into a signed 32-bit integer.
int toInt(std::wstring text);

// The floating-point number at the start of the text, with a decimal comma and without
// thousands separators ("1.234,5" reads as 1; "2,5e3" as 2500). 0 when the text does not start
// with a number or the number is out of range.
double toDouble(std::wstring text);

// The unsigned 32-bit decimal number at the start of the text (leading white space skipped,
// optional sign; a minus negates modulo 2^32 as the C library does). 0 when the text does not
// start with a number or the number does not fit into 32 bits.
std::uint32_t toULong(std::string text);
std::uint32_t toULong(std::wstring text);

std::wstring toWString(bool value);                 // "true" or "false"
std::wstring toWString(std::string text);           // one wide unit per byte (bytes 0..255)
std::wstring toWString(const char* text);
std::wstring toWString(std::wstring text);          // an unchanged copy
std::wstring toWString(const wchar_t* text);
// No other argument type: an int or a pointer would otherwise turn silently into "true".
template <typename T>
std::wstring toWString(T) = delete;

// One byte per wide unit: its low 8 bits.
std::string toString(std::wstring text);

// The decimal digits of the integer, with a minus when it is negative; never grouped, whatever
// the locale says.
std::wstring decimalText(std::int64_t value);

// UTF-8, the encoding of narrow text on Linux (trace output, "%ls" and "%hs" of format).
// toUtf8 writes U+FFFD for a unit without UTF-8 form; fromUtf8 reads a byte of an invalid
// sequence as the code point of the same value. File and other system names go through
// toNativeText/fromNativeText (NativeText.h) instead, which keep every byte of a name.
std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);

// True when one floating-point number read from the text with the locale's punctuation
// consumes the whole text (leading white space is skipped; the locale's grouping is honoured).
bool isNumber(std::wstring text, const std::locale& locale = userDefaultLocale());

// True when the whole text matches regexInt32 (optional minus, no plus, no blanks).
bool isInt32(std::wstring text);

// ---- printf-style formatting, our own: not the C library's, so the result never depends on
// the C locale.
// Floating conversions (f F e E g G a A) write a decimal comma. Narrow formats take narrow
// "%s"/"%c" arguments as in C99 ("%ls"/"%lc" wide, written as UTF-8). Wide formats take WIDE
// "%s"/"%c" arguments (as on Windows); "%hs"/"%S" and "%hc"/"%C" take narrow ones (UTF-8),
// and a precision on them counts characters, not bytes. Supported: flags "-+ #0", width and
// precision (also "*"), length modifiers hh h l ll L j z t and I64/I32, conversions
// d i u o x X c s f F e E g G a A p and "%%".
// "%n" and unknown conversions are format errors: the text is then empty.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::wstring format(const wchar_t* format, ...);

// The same for an argument list already taken; they read a copy of it, so the caller's list
// is left as it was.
std::string formatV(const char* format, va_list args);
std::wstring formatV(const wchar_t* format, va_list args);

// The worker behind format and formatV: an empty text on a format error.
std::string formatImpl(const char* format, va_list args);
std::wstring formatImpl(const wchar_t* format, va_list args);

// Prints into a new buffer of exactly the needed size plus a terminating zero, owned by the
// caller through `buffer`. Returns the number of characters printed, or -1 on a format error
// (buffer then empty).
int printAlloc(const char* format, va_list args, std::unique_ptr<char[]>& buffer);
int printAlloc(const wchar_t* format, va_list args, std::unique_ptr<wchar_t[]>& buffer);

// A broken-down time as text, strftime-style, with German names for %a %A %b %B (and %c %x
// %X in German order); never depends on LANG. A result over 2047 characters gives an empty
// text.
std::wstring formatTm(const std::tm& time, std::wstring format);

// ---- Text tests and cutting.
bool startsWith(std::wstring text, std::wstring prefix); // an empty prefix gives true
bool startsWith(std::string text, std::string prefix);
bool contains(std::wstring text, std::wstring part);      // an empty part gives true
bool contains(std::string text, std::string part);
bool endsWith(std::wstring text, std::wstring suffix);    // an empty suffix gives true

// The pieces between any of the delimiter characters, in order, never an empty piece.
std::vector<std::wstring> split(std::wstring text, std::wstring delimiters);
// The same pieces as views into the text, which must outlive them.
std::vector<std::wstring_view> splitViews(std::wstring_view text, std::wstring_view delimiters);
// The same pieces handed one by one to `visit` (a view into the text), without a list.
template <typename Visit>
void forEachPiece(std::wstring_view text, std::wstring_view delimiters, Visit&& visit);

// The non-empty texts in order with the separator between each two of them.
std::wstring join(std::vector<std::wstring> list, std::wstring separator);

// ---- Patterns (ECMAScript, wide).
//
// libstdc++'s regex matcher recurses once per character and overflows the stack on texts of
// about 100,000 characters. Text from files or the user therefore goes through the matching
// functions below, never straight into std::regex_match with these patterns:
// - regexInt32 and regexFraction match a whole text. isInt32 and matchFraction refuse a text
//   that is too long to match before the regex sees it (11 and 1,000 characters).
// - regexDate and regexTimeOfDay are anchored prefixes without the trailing ".*" of the whole-text forms: use
//   them with std::regex_search and std::regex_constants::match_continuous, as matchDate and
//   matchTimeOfDay do, which also refuse a line break after the prefix, so the result equals
//   a whole-text match of "^([0-9]{4})-([0-9]{2})-([0-9]{2}).*" and "^([0-9]{2}):([0-9]{2}).*".
//
// The globals are built during static initialisation: use the functions, not the globals,
// from code that itself runs before main().
extern const std::wregex regexInt32;     // the signed 32-bit integer, -2147483648..2147483647
extern const std::wregex regexDate;      // "^([0-9]{4})-([0-9]{2})-([0-9]{2})"
extern const std::wregex regexTimeOfDay; // "^([0-9]{2}):([0-9]{2})"
extern const std::wregex regexFraction;  // "^[0-9]+/[0-9]+$"

// A date "yyyy-mm-dd" at the start of the text; groups[1..3] hold year, month and day (read
// them with toInt). The text must outlive `groups`, hence no temporaries.
bool matchDate(const std::wstring& text, std::wsmatch& groups);
bool matchDate(const std::wstring&& text, std::wsmatch& groups) = delete;

// A time of day "hh:mm" at the start of the text; groups[1..2] hold hours and minutes.
bool matchTimeOfDay(const std::wstring& text, std::wsmatch& groups);
bool matchTimeOfDay(const std::wstring&& text, std::wsmatch& groups) = delete;

// The whole text is a fraction of unsigned decimal numbers such as "1/10".
bool matchFraction(const std::wstring& text);

// ---- Templates

// The position of the next delimiter from `start` on, or the size of the text.
std::size_t nextDelimiter(std::wstring_view text, std::wstring_view delimiters, std::size_t start);

template <typename Visit>
void forEachPiece(std::wstring_view text, std::wstring_view delimiters, Visit&& visit)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = nextDelimiter(text, delimiters, start);
        if (end > start)
            visit(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace Tuvrin
