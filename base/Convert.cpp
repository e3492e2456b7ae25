/*
 * Reads numbers from text, writes numbers and dates as text, and tests, cuts, joins and matches
 * strings. The integer and floating readers answer 0 for a text they cannot use, so a caller
 * cannot tell that from a real zero. A printf call runs through formatV, formatImpl and printAlloc
 * to formatInto, which parses one conversion at a time and takes its arguments from a single
 * va_list, so the order of reading is part of the contract. Numbers go through snprintf in the "C"
 * locale and get their decimal comma afterwards. Dates are written directly where possible,
 * otherwise by the locale's time_put facet.
 */
#include "base/Convert.h"

#include "base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <optional>
#include <sstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tuvrin {

namespace {

// ---- Number reading

constexpr std::wstring_view kWhiteSpace = L" \t\n\v\f\r";

// ASCII digits alone count, so the later subtraction of L'0' and the cast to char are exact.
bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

std::size_t skipWhiteSpace(std::wstring_view text)
{
    // A text of nothing but white space gives its own length, so the callers' bounds tests fail at
    // once and no character is read.
    const std::size_t start = text.find_first_not_of(kWhiteSpace);
    return start == std::wstring_view::npos ? text.size() : start;
}

// The integer at the start of a text as the C library reads it: white space, an optional sign,
// digits. The magnitude saturates just above the 32-bit range, so any length of digits is safe.
struct LeadingInteger {
    // Tells "0" from a text without digits; both have magnitude 0. A lone "-" leaves this false
    // although negative is set.
    bool found = false;
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// 2^33 lies above UINT32_MAX, so every range test still sees an overflow, and ten times it plus a
// digit fits easily into 64 bits.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 33;

// Reading stops at the first character that is no digit, and the rest is ignored: " -12abc" gives
// negative and 12. Range checks are left to the callers, because the signed and the unsigned
// reader have different limits.
LeadingInteger readLeadingInteger(std::wstring_view text)
{
    LeadingInteger number;
    std::size_t pos = skipWhiteSpace(text);
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
        number.negative = text[pos] == L'-';
        ++pos;
    }
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        number.found = true;
        // Once the limit is reached it stays there, since a further digit can only give something
        // larger for std::min to cut back.
        number.magnitude = std::min(kSaturated, number.magnitude * 10 + (text[pos] - L'0'));
    }
    return number;
}

// A minus sign wraps modulo 2^32 as in strtoul: "-1" gives 4294967295. A magnitude above
// UINT32_MAX gives 0, not the largest value.
std::uint32_t toULongOf(std::wstring_view text)
{
    const LeadingInteger number = readLeadingInteger(text);
    if (!number.found || number.magnitude > UINT32_MAX)
        return 0;
    const auto value = static_cast<std::uint32_t>(number.magnitude);
    return number.negative ? static_cast<std::uint32_t>(0u - value) : value;
}

// Copies the digits at `pos` into `out`; returns how many there were.
std::size_t copyDigits(std::wstring_view text, std::size_t& pos, std::string& out)
{
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        out += static_cast<char>(text[pos++]);
    return pos - start;
}

// ---- Patterns

constexpr const wchar_t* kInt32Pattern =
    L"^-?([0-9]{1,9}|[0-1][0-9]{9}|20[0-9]{8}|21[0-3][0-9]{7}|214[0-6][0-9]{6}|2147[0-3][0-9]{5}"
    L"|21474[0-7][0-9]{4}|214748[0-2][0-9]{3}|2147483[0-5][0-9]{2}|21474836[0-3][0-9]"
    L"|214748364[0-7])$|^(-2147483648)$";
// The length of "-2147483648", the longest text the pattern accepts.
constexpr std::size_t kInt32MaxLength = 11;
// Checks the shape but not the calendar: "2024-13-45" matches too, so callers must check the
// ranges of the three groups.
constexpr const wchar_t* kDatePattern = L"^([0-9]{4})-([0-9]{2})-([0-9]{2})";
// Hours and minutes are two digits each without a range check; seconds, as in "12:30:45", are part
// of the rest that matchPrefix lets through.
constexpr const wchar_t* kTimeOfDayPattern = L"^([0-9]{2}):([0-9]{2})";
constexpr const wchar_t* kFractionPattern = L"^[0-9]+/[0-9]+$";
constexpr std::size_t kFractionMaxLength = 1000;

// Built on first use, so that code running during static initialisation can match too.
const std::wregex& int32Pattern()
{
    static const std::wregex pattern(kInt32Pattern);
    return pattern;
}

const std::wregex& datePattern()
{
    static const std::wregex pattern(kDatePattern);
    return pattern;
}

const std::wregex& timeOfDayPattern()
{
    static const std::wregex pattern(kTimeOfDayPattern);
    return pattern;
}

const std::wregex& fractionPattern()
{
    static const std::wregex pattern(kFractionPattern);
    return pattern;
}

// ECMAScript's "." stops at these; the whole-text patterns end in ".*".
bool holdsLineTerminator(std::wstring_view text)
{
    return text.find_first_of(L"\n\r\u2028\u2029") != std::wstring_view::npos;
}

// The prefix pattern matches at the very start and nothing after it breaks the line.
bool matchPrefix(const std::wstring& text, std::wsmatch& groups, const std::wregex& pattern)
{
    // match_continuous refuses a match that starts later in the text. The groups hold iterators
    // into the text, so the caller must keep it alive and unchanged while using them.
    if (!std::regex_search(text, groups, pattern, std::regex_constants::match_continuous))
        return false;
    if (holdsLineTerminator(std::wstring_view(text).substr(static_cast<std::size_t>(groups.length(0))))) {
        // The search has already filled the groups; emptying them keeps a caller from seeing parts
        // of a match that was refused.
        groups = std::wsmatch();
        return false;
    }
    return true;
}

// ---- printf engine

// A va_list that helper functions can take by reference on every ABI.
struct ArgList {
    va_list list;
};

// Narrow conversions through snprintf run in the "C" locale of this thread, so the radix
// character is always "." whatever setlocale was told; we then write the German comma.
class ClassicCLocale {
public:
    // uselocale affects the calling thread alone and returns the locale it replaces, which the
    // destructor puts back on every way out of the scope.
    ClassicCLocale() : previous_(uselocale(cLocale())) {}
    ~ClassicCLocale() { uselocale(previous_); }
    ClassicCLocale(const ClassicCLocale&) = delete;
    ClassicCLocale& operator=(const ClassicCLocale&) = delete;

private:
    static locale_t cLocale()
    {
        // Created once and kept for the life of the process, as threads may have it installed at
        // any time. If creation fails, the global locale stands in.
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return locale ? locale : LC_GLOBAL_LOCALE;
    }
    locale_t previous_;
};

// The size prefixes of both the C standard and Microsoft's formats map to these; readLength does
// the mapping.
enum class Length { Default, Char, Short, Long, LongLong, LongDouble, IntMax, Size, PtrDiff };

// One parsed conversion: readConversion fills it, and the print functions take from it which
// argument type to fetch and how to lay out the result.
struct Conversion {
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    Length length = Length::Default;
    char kind = 0;

    // The "-" comes from the format itself or from a negative "*" width, which readConversion
    // turns into this flag.
    bool leftAligned() const { return flags.find('-') != std::string::npos; }
};

// A printf conversion in the classic "C" form (width and precision written out, length
// replaced by the one of the value passed).
std::string classicConversion(const Conversion& conversion, const char* length, char kind)
{
    // The order is fixed by printf: flags, width, precision, length, kind. Flag "-", width 8 and
    // precision 2 give "%-8.2f" for a double and, with length "ll", "%-8.2lld" for an integer.
    std::string text = "%" + conversion.flags;
    if (conversion.width >= 0)
        text += std::to_string(conversion.width);
    if (conversion.precision >= 0)
        text += "." + std::to_string(conversion.precision);
    return text + length + kind;
}

// The conversion's length must fit the type of the value, since snprintf takes it as a variadic
// argument and cannot check. The first call measures and the second writes, so no width or
// precision can overrun a fixed buffer.
template <typename Value>
bool printClassic(std::string& out, const std::string& conversion, Value value)
{
    ClassicCLocale classic;
    const int size = std::snprintf(nullptr, 0, conversion.c_str(), value);
    if (size < 0)
        return false;
    // One more than the measured size, for the zero that snprintf writes at the end; the later
    // resize takes it off again.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    if (std::snprintf(text.data(), text.size(), conversion.c_str(), value) != size)
        return false;
    text.resize(static_cast<std::size_t>(size));
    out += text;
    return true;
}

// Arguments shorter than int arrive promoted to int, so they are fetched as int and cast back:
// "%hhd" of 300 prints 44. Every value is then widened to long long, so one printing form serves
// all lengths.
bool printSigned(std::string& out, const Conversion& conversion, ArgList& args)
{
    long long value = 0;
    switch (conversion.length) {
    case Length::Char: value = static_cast<signed char>(va_arg(args.list, int)); break;
    case Length::Short: value = static_cast<short>(va_arg(args.list, int)); break;
    case Length::Long: value = va_arg(args.list, long); break;
    case Length::LongLong: value = va_arg(args.list, long long); break;
    case Length::IntMax: value = va_arg(args.list, std::intmax_t); break;
    case Length::Size:
    case Length::PtrDiff: value = va_arg(args.list, std::ptrdiff_t); break;
    default: value = va_arg(args.list, int); break;
    }
    return printClassic(out, classicConversion(conversion, "ll", conversion.kind), value);
}

// Each argument is fetched in its own width before it is widened. That keeps "%x" of the int -1 at
// the eight digits "ffffffff"; sign extension to 64 bits would give sixteen.
bool printUnsigned(std::string& out, const Conversion& conversion, ArgList& args)
{
    unsigned long long value = 0;
    switch (conversion.length) {
    case Length::Char: value = static_cast<unsigned char>(va_arg(args.list, unsigned)); break;
    case Length::Short: value = static_cast<unsigned short>(va_arg(args.list, unsigned)); break;
    case Length::Long: value = va_arg(args.list, unsigned long); break;
    case Length::LongLong: value = va_arg(args.list, unsigned long long); break;
    case Length::IntMax: value = va_arg(args.list, std::uintmax_t); break;
    case Length::Size: value = va_arg(args.list, std::size_t); break;
    case Length::PtrDiff: value = static_cast<std::size_t>(va_arg(args.list, std::ptrdiff_t)); break;
    default: value = va_arg(args.list, unsigned); break;
    }
    return printClassic(out, classicConversion(conversion, "ll", conversion.kind), value);
}

// The type fetched must be the one the caller passed: long double for "L", otherwise double, to
// which a float argument is promoted.
bool printFloating(std::string& out, const Conversion& conversion, ArgList& args)
{
    std::string text;
    const bool printed = conversion.length == Length::LongDouble
        ? printClassic(text, classicConversion(conversion, "L", conversion.kind), va_arg(args.list, long double))
        : printClassic(text, classicConversion(conversion, "", conversion.kind), va_arg(args.list, double));
    if (!printed)
        return false;
    // Done after padding, and one character replaces one, so the width still holds: "%6.2f" of
    // 3.14159 gives "  3,14".
    std::replace(text.begin(), text.end(), '.', ',');
    out += text;
    return true;
}

bool printPointer(std::string& out, const Conversion& conversion, ArgList& args)
{
    // The parsed length is dropped, because a pointer has one size whatever prefix the format puts
    // before "p".
    return printClassic(out, classicConversion(conversion, "", 'p'), va_arg(args.list, void*));
}

// Text conversions: the argument's characters, cut to the precision, padded to the width.
template <typename CharT>
std::basic_string<CharT> fromNarrow(std::string_view text)
{
    if constexpr (std::is_same_v<CharT, char>)
        return std::string(text);
    else
        return fromUtf8(text);
}

// The counterpart of fromNarrow. Text is recoded as UTF-8 only when the argument and the format
// differ in character type; otherwise it is copied as it is.
template <typename CharT>
std::basic_string<CharT> fromWide(std::wstring_view text)
{
    if constexpr (std::is_same_v<CharT, wchar_t>)
        return std::wstring(text);
    else
        return toUtf8(text);
}

// Whether "%s"/"%c" of this conversion takes a wide argument in a format of CharT.
template <typename CharT>
bool takesWideArgument(const Conversion& conversion)
{
    // An explicit length decides first: "l" (or "w", which readLength treats alike) means wide and
    // "h" means narrow, in either kind of format.
    if (conversion.length == Length::Long)
        return true;
    if (conversion.length == Length::Short)
        return false;
    const bool upper = conversion.kind == 'S' || conversion.kind == 'C';
    // Without a prefix, Microsoft's rule applies: lower case takes the format's own character type
    // and upper case the other one. In a wide format "%s" is wide and "%S" narrow; in a narrow
    // format it is the reverse.
    return std::is_same_v<CharT, wchar_t> != upper;
}

// Cuts a text to at most `limit` characters; a UTF-8 text only between two sequences.
template <typename CharT>
void cutToPrecision(std::basic_string<CharT>& text, std::size_t limit, bool keepSequences)
{
    if (text.size() <= limit)
        return;
    std::size_t cut = limit;
    if constexpr (std::is_same_v<CharT, char>) {
        // Steps back while the first byte cut off is a continuation byte (binary 10xxxxxx). With
        // the bytes 61 C3 A9 and limit 2, A9 is such a byte, so the cut moves to 1 and "a" remains
        // instead of half a character.
        while (keepSequences && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    text.resize(cut);
}

// The part of a narrow "%s" argument that a precision of `limit` keeps: in a narrow format
// `limit` bytes (C99), in a wide one `limit` characters of its UTF-8.
template <typename CharT>
std::string_view narrowArgument(const char* value, std::size_t limit)
{
    if constexpr (std::is_same_v<CharT, char>)
        return std::string_view(value, strnlen(value, limit));
    else
        return utf8Prefix(value, limit);
}

// Fetches one text argument of the width the conversion asks for and recodes it to the format's
// character type. A null pointer prints as "(null)", which the precision cuts like any other text:
// "%.3s" gives "(nu".
template <typename CharT>
std::basic_string<CharT> stringArgument(const Conversion& conversion, ArgList& args)
{
    // With a precision the argument need not end in a zero: read no further than that, which
    // is enough because every character read gives at least one character written.
    const auto limit = conversion.precision >= 0 ? static_cast<std::size_t>(conversion.precision) : SIZE_MAX;
    std::basic_string<CharT> text;
    const bool wide = takesWideArgument<CharT>(conversion);
    if (wide) {
        const wchar_t* value = va_arg(args.list, const wchar_t*);
        // wcsnlen stops at the limit, so with a precision an argument without a closing zero is
        // not read past it.
        text = value ? fromWide<CharT>(std::wstring_view(value, wcsnlen(value, limit)))
                     : fromNarrow<CharT>("(null)");
    } else {
        const char* value = va_arg(args.list, const char*);
        text = fromNarrow<CharT>(value ? narrowArgument<CharT>(value, limit) : "(null)");
    }
    // A wide text written as UTF-8 never loses half a sequence; a narrow one in a narrow format
    // is cut by bytes.
    cutToPrecision(text, limit, wide);
    return text;
}

// A wide character in a narrow format becomes its whole UTF-8 sequence, which may be several
// bytes. A narrow one in a wide format becomes the character of the same number, without UTF-8
// decoding. The precision plays no part.
template <typename CharT>
std::basic_string<CharT> characterArgument(const Conversion& conversion, ArgList& args)
{
    if (takesWideArgument<CharT>(conversion)) {
        const auto value = static_cast<wchar_t>(va_arg(args.list, std::wint_t));
        return fromWide<CharT>(std::wstring_view(&value, 1));
    }
    // The cast to unsigned char keeps bytes from 0x80 up from turning into negative character
    // values when they are widened.
    const auto value = static_cast<unsigned char>(va_arg(args.list, int));
    return std::basic_string<CharT>(1, static_cast<CharT>(value));
}

// Pads with spaces, whatever the "0" flag says. The width counts units of CharT, so in a narrow
// format it counts bytes: "é" in UTF-8 takes two, and "%3s" adds one space.
template <typename CharT>
void appendPadded(std::basic_string<CharT>& out, const Conversion& conversion,
                  const std::basic_string<CharT>& text)
{
    const std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
    // The comparison comes first because the sizes are unsigned; subtracting a longer text from a
    // smaller width would wrap to a huge padding.
    const std::size_t padding = width > text.size() ? width - text.size() : 0;
    if (!conversion.leftAligned())
        out.append(padding, CharT(' '));
    out += text;
    if (conversion.leftAligned())
        out.append(padding, CharT(' '));
}

template <typename CharT>
void appendNarrow(std::basic_string<CharT>& out, const std::string& text)
{
    // Number texts come from snprintf as narrow characters, so widening each by its value is
    // enough and no decoding is needed.
    for (char c : text)
        out += static_cast<CharT>(static_cast<unsigned char>(c));
}

// Formats one conversion that has been parsed.
template <typename CharT>
bool printConversion(std::basic_string<CharT>& out, const Conversion& conversion, ArgList& args)
{
    // Numbers are built in a narrow text for both kinds of format, because snprintf does the work;
    // text and character conversions write to the output directly.
    std::string number;
    bool printed = false;
    switch (conversion.kind) {
    case 'd': case 'i':
        printed = printSigned(number, conversion, args);
        break;
    case 'u': case 'o': case 'x': case 'X':
        printed = printUnsigned(number, conversion, args);
        break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        printed = printFloating(number, conversion, args);
        break;
    case 'p':
        printed = printPointer(number, conversion, args);
        break;
    case 's': case 'S':
        appendPadded(out, conversion, stringArgument<CharT>(conversion, args));
        return true;
    case 'c': case 'C':
        appendPadded(out, conversion, characterArgument<CharT>(conversion, args));
        return true;
    case '%':
        // Takes no argument, and flags or a width before it are ignored: "%5%" gives a single "%".
        out += CharT('%');
        return true;
    default:
        return false; // "%n" writes through a pointer: never; anything else is unknown.
    }
    if (printed)
        appendNarrow(out, number);
    return printed;
}

// The character as ASCII, or 0 when it is none (so no wide character passes for a flag).
template <typename CharT>
char asciiOf(CharT c)
{
    return c > 0 && c < 128 ? static_cast<char>(c) : '\0';
}

// Reads the decimal number of a width or precision; -1 when there are no digits, false when
// the number does not fit into an int.
template <typename CharT>
bool readCount(const CharT*& pos, int& count)
{
    // Leaves the count as the caller set it: -1 for a missing width, 0 for a precision given as a
    // bare ".".
    if (*pos < CharT('0') || *pos > CharT('9'))
        return true;
    long long value = 0;
    for (; *pos >= CharT('0') && *pos <= CharT('9'); ++pos) {
        value = value * 10 + (*pos - CharT('0'));
        // Tested after every digit, so the value stays below ten times INT_MAX plus ten and the
        // long long cannot overflow however many digits follow.
        if (value > INT_MAX)
            return false;
    }
    count = static_cast<int>(value);
    return true;
}

// Consumes the length prefix, if there is one, and leaves the position at the conversion
// character. Longer forms are tried before the shorter ones they begin with, as "hh" before "h".
template <typename CharT>
Length readLength(const CharT*& pos)
{
    auto next = [&pos](char c) {
        if (*pos != CharT(c))
            return false;
        ++pos;
        return true;
    };
    if (next('h'))
        return next('h') ? Length::Char : Length::Short;
    if (next('l'))
        return next('l') ? Length::LongLong : Length::Long;
    if (next('L'))
        return Length::LongDouble;
    if (next('j'))
        return Length::IntMax;
    if (next('z'))
        return Length::Size;
    if (next('t'))
        return Length::PtrDiff;
    if (next('w'))
        return Length::Long;
    // I64 and I32 must be tested before the plain "I", which would otherwise leave the digit "6"
    // or "3" to be taken as the conversion character. The tests run left to right and stop at the
    // format's closing zero, so nothing behind it is read.
    if (pos[0] == CharT('I') && pos[1] == CharT('6') && pos[2] == CharT('4')) {
        pos += 3;
        return Length::LongLong;
    }
    if (pos[0] == CharT('I') && pos[1] == CharT('3') && pos[2] == CharT('2')) {
        pos += 3;
        return Length::Default;
    }
    if (next('I'))
        return Length::Size;
    return Length::Default;
}

// Parses the conversion after a "%" up to and including its conversion character.
template <typename CharT>
bool readConversion(const CharT*& pos, Conversion& conversion, ArgList& args)
{
    static constexpr std::string_view kFlags = "-+ #0";
    for (; asciiOf(*pos) != 0 && kFlags.find(asciiOf(*pos)) != std::string_view::npos; ++pos)
        conversion.flags += asciiOf(*pos);
    if (*pos == CharT('*')) {
        ++pos;
        // A "*" takes an int from the same list as the values. Width, precision and value must be
        // fetched in this order, or each later argument is read from the wrong place.
        const int width = va_arg(args.list, int);
        if (width < 0) {
            conversion.flags += '-';
            // -INT_MIN does not fit into an int, so the largest width is used instead.
            conversion.width = width == INT_MIN ? INT_MAX : -width;
        } else {
            conversion.width = width;
        }
    } else if (!readCount(pos, conversion.width)) {
        return false;
    }
    if (*pos == CharT('.')) {
        ++pos;
        if (*pos == CharT('*')) {
            ++pos;
            // A negative precision from the arguments counts as none, as in C.
            conversion.precision = std::max(-1, va_arg(args.list, int));
        } else {
            conversion.precision = 0; // "." without digits
            if (!readCount(pos, conversion.precision))
                return false;
        }
    }
    conversion.length = readLength(pos);
    conversion.kind = asciiOf(*pos);
    // Zero means that the format ended inside the conversion or that a non-ASCII character stands
    // there. Failing before the position advances keeps the caller from running past the closing
    // zero.
    if (conversion.kind == 0)
        return false;
    ++pos;
    return true;
}

// Copies plain characters and expands conversions until the closing zero. On failure the output
// may already hold the part before the bad conversion, so the caller must discard it, as
// printAllocOf does.
template <typename CharT>
bool formatInto(std::basic_string<CharT>& out, const CharT* format, ArgList& args)
{
    if (!format)
        return false;
    for (const CharT* pos = format; *pos != 0;) {
        if (*pos != CharT('%')) {
            out += *pos++;
            continue;
        }
        ++pos;
        Conversion conversion;
        if (!readConversion(pos, conversion, args) || !printConversion(out, conversion, args))
            return false;
    }
    return true;
}

// Returns the length without the closing zero, or -1 with an empty buffer when the format is null,
// malformed or gives more than INT_MAX characters. A "%c" of 0 puts a zero inside the text, which
// the length still counts.
template <typename CharT>
int printAllocOf(const CharT* format, va_list args, std::unique_ptr<CharT[]>& buffer)
{
    buffer.reset();
    ArgList copy;
    // Works on a copy, so the caller's list stays where it was and can be used again; each va_copy
    // needs its va_end, which is why it runs before the result is tested.
    va_copy(copy.list, args);
    std::basic_string<CharT> text;
    const bool printed = formatInto(text, format, copy);
    va_end(copy.list);
    if (!printed || text.size() > static_cast<std::size_t>(INT_MAX))
        return -1;
    buffer = std::make_unique<CharT[]>(text.size() + 1); // zero-filled
    std::copy(text.begin(), text.end(), buffer.get());
    return static_cast<int>(text.size());
}

// A failed format and one that prints nothing both give an empty text; callers that must tell them
// apart need printAlloc and its -1.
template <typename CharT>
std::basic_string<CharT> formatImplOf(const CharT* format, va_list args)
{
    std::unique_ptr<CharT[]> buffer;
    if (printAlloc(format, args, buffer) < 0)
        return {};
    return std::basic_string<CharT>(buffer.get()); // up to the first zero character
}

// The longest result formatTm hands out; a longer one becomes the empty text instead of being cut.
constexpr std::size_t kFormatTmLimit = 2047;

// The number with `width` digits, leading zeros included.
void appendDigits(std::wstring& out, int number, int width)
{
    // Handles widths 4 and 2. For 2024 with width 4 the units 1000, 100, 10 and 1 give 2, 0, 2, 4;
    // for 7 with width 2 they give 0 and 7.
    for (int unit = width == 4 ? 1000 : 10; unit > 0; unit /= 10)
        out += static_cast<wchar_t>(L'0' + number / unit % 10);
}

// The conversions of the everyday formats (dates and times of the files and documents), written
// from the fields as the program's time_put facet writes them, while every field they show lies
// in its usual range. Nothing for a format with any other conversion or a field out of range:
// the facet itself then writes it.
std::optional<std::wstring> formatTmDirectly(const std::tm& time, std::wstring_view format)
{
    std::wstring text;
    text.reserve(format.size() + 16);
    // A field in its range: its number with `width` digits (shown as value + offset), or its name.
    const auto number = [&text](int value, int lowest, int highest, int offset, int width) {
        // Checked before anything is written, since appendDigits would make characters other than
        // digits from a negative number.
        if (value < lowest || value > highest)
            return false;
        appendDigits(text, value + offset, width);
        return true;
    };
    const auto name = [&text](int value, int highest, std::wstring_view (*nameOf)(int, bool), bool abbreviated) {
        // The value serves as an index for the name function, so it must be in range before the
        // call.
        if (value < 0 || value > highest)
            return false;
        text += nameOf(value, abbreviated);
        return true;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') {
            text += format[i];
            continue;
        }
        // A lone "%" at the end of the format goes to the facet too.
        if (++i == format.size())
            return std::nullopt;
        bool written = true;
        switch (format[i]) {
        // tm_year counts from 1900, so 2024 is stored as 124 and shown with the offset 1900. The
        // limits -900 to 8099 keep the result at exactly four digits.
        case L'Y': written = number(time.tm_year, 1000 - 1900, 9999 - 1900, 1900, 4); break;
        // tm_mon starts at 0 for January; the offset 1 turns it into "01".
        case L'm': written = number(time.tm_mon, 0, 11, 1, 2); break;
        case L'd': written = number(time.tm_mday, 1, 31, 0, 2); break;
        case L'H': written = number(time.tm_hour, 0, 23, 0, 2); break;
        case L'M': written = number(time.tm_min, 0, 59, 0, 2); break;
        // 60 is allowed for a leap second, as in the range of std::tm.
        case L'S': written = number(time.tm_sec, 0, 60, 0, 2); break;
        case L'a': written = name(time.tm_wday, 6, germanWeekdayName, true); break;
        case L'A': written = name(time.tm_wday, 6, germanWeekdayName, false); break;
        case L'b': case L'h': written = name(time.tm_mon, 11, germanMonthName, true); break;
        case L'B': written = name(time.tm_mon, 11, germanMonthName, false); break;
        case L'%': text += L'%'; break;
        default: return std::nullopt;
        }
        // Whatever was collected so far is dropped, so the facet writes the whole text and the two
        // ways are not mixed.
        if (!written)
            return std::nullopt;
    }
    return text;
}

} // namespace

// Copies for users outside this source. The functions here call the accessors instead and so do
// not depend on these objects having been constructed yet.
const std::wregex regexInt32 = int32Pattern();
const std::wregex regexDate = datePattern();
const std::wregex regexTimeOfDay = timeOfDayPattern();
const std::wregex regexFraction = fractionPattern();

// ---- Conversions

bool toBool(const std::wstring& text)
{
    // The comparison is exact: these spellings and the empty text are false and everything else is
    // true, including "False", "00" and " 0".
    return !(text.empty() || text == L"false" || text == L"0" || text == L"0.0" || text == L"null"
             || text == L"0.000000");
}

int toInt(std::wstring text)
{
    const LeadingInteger number = readLeadingInteger(text);
    // The negative range reaches one further: "-2147483648" is accepted, while "2147483648" gives
    // 0.
    const std::uint64_t limit = number.negative ? std::uint64_t{1} << 31 : INT_MAX;
    if (!number.found || number.magnitude > limit)
        return 0;
    // Widened to 64 bits before the sign is applied, because 2147483648 has no positive form in a
    // 32-bit int.
    const auto magnitude = static_cast<std::int64_t>(number.magnitude);
    return static_cast<int>(number.negative ? -magnitude : magnitude);
}

// Reads the German form: "-1,5e2" is rebuilt as "-1.5e2" and gives -150. A "." ends the number, so
// "1.234,5" gives 1. Text after the number is ignored.
double toDouble(std::wstring text)
{
    // Rebuilt in the C syntax ("." as radix) for std::from_chars, which knows no locale.
    std::string number;
    std::size_t pos = skipWhiteSpace(text);
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
        // A plus sign is skipped without being copied, since std::from_chars does not accept one.
        if (text[pos] == L'-')
            number += '-';
        ++pos;
    }
    std::size_t digits = copyDigits(text, pos, number);
    if (pos < text.size() && text[pos] == L',') {
        std::string fraction = ".";
        std::size_t afterComma = pos + 1;
        const std::size_t fractionDigits = copyDigits(text, afterComma, fraction);
        // A comma needs a digit on at least one side: ",5" and "5," are numbers, a lone "," is
        // not. The position moves only if the comma is taken.
        if (digits + fractionDigits > 0) {
            number += fraction;
            digits += fractionDigits;
            pos = afterComma;
        }
    }
    if (digits == 0)
        return 0.0;
    if (pos < text.size() && (text[pos] == L'e' || text[pos] == L'E')) {
        std::string exponent = "e";
        std::size_t afterE = pos + 1;
        if (afterE < text.size() && (text[afterE] == L'+' || text[afterE] == L'-'))
            exponent += static_cast<char>(text[afterE++]);
        // An "e" without digits behind it is left out as trailing text, so "3e" and "3e+" both
        // give 3.
        if (copyDigits(text, afterE, exponent) > 0)
            number += exponent;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value out of double's range, such as "1e999", gives 0 instead of infinity.
    if (error != std::errc() || end != number.data() + number.size())
        return 0.0;
    return value;
}

std::uint32_t toULong(std::string text)
{
    return toULongOf(toWString(text));
}

std::uint32_t toULong(std::wstring text)
{
    return toULongOf(text);
}

std::wstring toWString(bool value)
{
    return value ? L"true" : L"false";
}

// Widens byte by byte, each byte becoming the character of the same value; UTF-8 text needs
// fromUtf8 instead. Going through unsigned char keeps 0xE4 at 228, where a signed char would give
// -28.
std::wstring toWString(std::string text)
{
    std::wstring wide(text.size(), L'\0');
    std::transform(text.begin(), text.end(), wide.begin(),
                   [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
    return wide;
}

std::wstring toWString(const char* text)
{
    // A null pointer is taken as the empty text, because constructing a std::string from null is
    // undefined.
    return toWString(std::string(text ? text : ""));
}

std::wstring toWString(std::wstring text)
{
    return text;
}

std::wstring toWString(const wchar_t* text)
{
    return std::wstring(text ? text : L"");
}

// The reverse of the byte-wise toWString for characters up to 255. Above that the upper bits are
// lost: U+20AC becomes the byte 0xAC. Use toUtf8 where such text must survive.
std::string toString(std::wstring text)
{
    std::string narrow(text.size(), '\0');
    std::transform(text.begin(), text.end(), narrow.begin(),
                   [](wchar_t c) { return static_cast<char>(static_cast<unsigned char>(c & 0xFF)); });
    return narrow;
}

std::wstring decimalText(std::int64_t value)
{
    // The longest value, "-9223372036854775808", has 20 characters, so std::to_chars cannot run
    // out of room and its error code need not be checked.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::wstring(static_cast<const char*>(digits), end);
}

std::string toUtf8(std::wstring_view text)
{
    // The callback puts U+FFFD, the bytes EF BF BD, in place of the code point it is handed.
    return encodeUtf8(text, [](std::string& bytes, char32_t) { appendUtf8(bytes, 0xFFFD); });
}

std::wstring fromUtf8(std::string_view bytes)
{
    // The callback keeps a byte as the character of the same value instead of dropping it.
    return decodeUtf8(bytes, [](unsigned char byte) { return static_cast<wchar_t>(byte); });
}

bool isNumber(std::wstring text, const std::locale& locale)
{
    std::wistringstream in(text);
    in.imbue(locale);
    double value = 0.0;
    in >> value;
    // Reaching the end is required as well, so "12x" and "12 " are refused; white space in front
    // is skipped by the stream. The radix and grouping characters are those of the given locale.
    return !in.fail() && in.eof();
}

// Stricter than toInt: no white space, plus sign or trailing text. Leading zeros pass while there
// are at most ten digits.
bool isInt32(std::wstring text)
{
    // No match is longer than "-2147483648"; refusing longer texts keeps the matcher shallow.
    return text.size() <= kInt32MaxLength && std::regex_match(text, int32Pattern());
}

// ---- printf-style formatting

std::string format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    return text;
}

// A plain "%s" takes a wchar_t pointer here and "%hs" a char pointer. The arguments must match the
// format, because va_arg cannot check them.
std::wstring format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text = formatV(format, args);
    va_end(args);
    return text;
}

std::string formatV(const char* format, va_list args)
{
    return formatImpl(format, args);
}

std::wstring formatV(const wchar_t* format, va_list args)
{
    return formatImpl(format, args);
}

std::string formatImpl(const char* format, va_list args)
{
    return formatImplOf(format, args);
}

std::wstring formatImpl(const wchar_t* format, va_list args)
{
    return formatImplOf(format, args);
}

int printAlloc(const char* format, va_list args, std::unique_ptr<char[]>& buffer)
{
    return printAllocOf(format, args, buffer);
}

int printAlloc(const wchar_t* format, va_list args, std::unique_ptr<wchar_t[]>& buffer)
{
    return printAllocOf(format, args, buffer);
}

std::wstring formatTm(const std::tm& time, std::wstring format)
{
    format.resize(std::wcslen(format.c_str())); // a format ends at its first zero character
    // The length limit applies on this way as on the facet's below, so the result does not depend
    // on which one wrote it.
    if (std::optional<std::wstring> text = formatTmDirectly(time, format))
        return text->size() > kFormatTmLimit ? std::wstring() : std::move(*text);
    std::wostringstream out;
    out.imbue(germanLocale());
    const auto& timePut = std::use_facet<std::time_put<wchar_t>>(out.getloc());
    timePut.put(std::ostreambuf_iterator<wchar_t>(out), out, L' ', &time, format.data(),
                format.data() + format.size());
    std::wstring text = out.str();
    if (text.size() > kFormatTmLimit)
        return {};
    return text.substr(0, text.find(L'\0'));
}

// ---- Text tests and cutting

bool startsWith(std::wstring text, std::wstring prefix)
{
    // An empty prefix matches every text; the same holds for an empty part in contains and an
    // empty suffix in endsWith.
    return std::wstring_view(text).starts_with(prefix);
}

bool startsWith(std::string text, std::string prefix)
{
    return std::string_view(text).starts_with(prefix);
}

bool contains(std::wstring text, std::wstring part)
{
    return text.find(part) != std::wstring::npos;
}

bool contains(std::string text, std::string part)
{
    return text.find(part) != std::string::npos;
}

bool endsWith(std::wstring text, std::wstring suffix)
{
    return std::wstring_view(text).ends_with(suffix);
}

std::vector<std::wstring> split(std::wstring text, std::wstring delimiters)
{
    // The views point into this function's own copy of the text, so they are turned into strings
    // before it goes away.
    const std::vector<std::wstring_view> views = splitViews(text, delimiters);
    return std::vector<std::wstring>(views.begin(), views.end());
}

// The pieces borrow the caller's characters: the text must outlive them and stay unchanged.
std::vector<std::wstring_view> splitViews(std::wstring_view text, std::wstring_view delimiters)
{
    std::vector<std::wstring_view> pieces;
    forEachPiece(text, delimiters, [&pieces](std::wstring_view piece) { pieces.push_back(piece); });
    return pieces;
}

// Gives the index of the first delimiter at or after the start, or the text's length when there is
// none. The start must not lie beyond the length, since it is used as an offset without a check.
std::size_t nextDelimiter(std::wstring_view text, std::wstring_view delimiters, std::size_t start)
{
    if (delimiters.empty())
        return text.size();
    // find answers npos when nothing is found; the minimum turns that into the text's length.
    if (delimiters.size() == 1)
        return std::min(text.find(delimiters.front(), start), text.size());
    if (delimiters.size() == 2) {
        // Line ends "\r\n", the most common pair, without a search through the list per character.
        const wchar_t first = delimiters[0];
        const wchar_t second = delimiters[1];
        std::size_t at = start;
#if defined(__SSE2__)
        static_assert(sizeof(wchar_t) == 4);
        // Four characters at a time.
        const __m128i firsts = _mm_set1_epi32(static_cast<int>(first));
        const __m128i seconds = _mm_set1_epi32(static_cast<int>(second));
        // Runs while four whole characters remain, so no load reaches past the end; the plain loop
        // below takes the last ones, at most three. The load is the unaligned kind because the
        // start may be anywhere.
        for (; at + 4 <= text.size(); at += 4) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const int hits = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi32(chunk, firsts), _mm_cmpeq_epi32(chunk, seconds)));
            // The mask has one bit per byte, so four per character. A hit in the third character
            // sets bits 8 to 11; the lowest set bit, 8, divided by 4 gives offset 2.
            if (hits != 0)
                return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits))) / 4;
        }
#endif
        while (at < text.size() && text[at] != first && text[at] != second)
            ++at;
        return at;
    }
    const auto isDelimiter = [delimiters](wchar_t c) {
        return std::find(delimiters.begin(), delimiters.end(), c) != delimiters.end();
    };
    return static_cast<std::size_t>(std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                                 isDelimiter) - text.begin());
}

std::wstring join(std::vector<std::wstring> list, std::wstring separator)
{
    std::wstring text;
    bool first = true;
    for (const std::wstring& piece : list) {
        // Empty pieces are skipped along with their separator: "a", "" and "b" joined with ", "
        // give "a, b".
        if (piece.empty())
            continue;
        if (!first)
            text += separator;
        text += piece;
        // Cleared after the first piece written, not the first one seen, so empty pieces at the
        // front leave no leading separator.
        first = false;
    }
    return text;
}

// ---- Pattern matching

bool matchDate(const std::wstring& text, std::wsmatch& groups)
{
    // The groups are the year, month and day; text after them, such as a time, is accepted if it
    // holds no line break.
    return matchPrefix(text, groups, datePattern());
}

bool matchTimeOfDay(const std::wstring& text, std::wsmatch& groups)
{
    return matchPrefix(text, groups, timeOfDayPattern());
}

bool matchFraction(const std::wstring& text)
{
    // The length is tested first, which bounds how deep the matcher can go on a long run of
    // digits. The whole text must match: "3/4" does, "3/4 " and "-3/4" do not, and a zero
    // denominator is accepted.
    return text.size() <= kFractionMaxLength && std::regex_match(text, fractionPattern());
}

} // namespace Tuvrin
