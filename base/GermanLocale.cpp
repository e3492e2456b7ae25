/*
 * Builds one locale by laying German facets over the classic one, and serves the same name tables
 * to streams and to direct callers. A stream that formats a date reaches GermanTimePut, which
 * takes names from the lookup functions at the end and breaks composite formats down into simple
 * conversions. The locale is built on first request and shared from then on.
 */
#include "base/GermanLocale.h"

#include "base/Convert.h"
#include "base/Cp1252Codec.h"

#include <array>
#include <ctime>
#include <ios>
#include <string>

namespace Tuvrin {

namespace {

constexpr std::array<std::wstring_view, 7> kWeekdays = {
    L"Sonntag", L"Montag", L"Dienstag", L"Mittwoch", L"Donnerstag", L"Freitag", L"Samstag",
};
constexpr std::array<std::wstring_view, 7> kWeekdaysShort = {
    L"So", L"Mo", L"Di", L"Mi", L"Do", L"Fr", L"Sa",
};
constexpr std::array<std::wstring_view, 12> kMonths = {
    L"Januar", L"Februar", L"M\u00e4rz", L"April", L"Mai", L"Juni",
    L"Juli", L"August", L"September", L"Oktober", L"November", L"Dezember",
};
constexpr std::array<std::wstring_view, 12> kMonthsShort = {
    L"Jan", L"Feb", L"M\u00e4r", L"Apr", L"Mai", L"Jun",
    L"Jul", L"Aug", L"Sep", L"Okt", L"Nov", L"Dez",
};

template <typename CharT>
class GermanNumpunct : public std::numpunct<CharT> {
protected:
    CharT do_decimal_point() const override { return CharT(','); }
    CharT do_thousands_sep() const override { return CharT('.'); }
    // The character with the value 3, not the digit '3'. The last group size repeats, so 1234567
    // becomes 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// The classic time_put writes English names; this one writes the German names and the German
// order of the date and time representations. Everything else stays with the classic rules.
template <typename CharT>
class GermanTimePut : public std::time_put<CharT> {
public:
    using typename std::time_put<CharT>::iter_type;
    using typename std::time_put<CharT>::char_type;

protected:
    iter_type do_put(iter_type out, std::ios_base& stream, char_type fill, const std::tm* time,
                     char conversion, char modifier) const override
    {
        // The German cases ignore the modifier, so %Ex gives the same as %x. The default case has
        // to call the base class by name, as a virtual call would come back here.
        switch (conversion) {
        case 'a':
            return writeName(out, germanWeekdayName(time->tm_wday, true));
        case 'A':
            return writeName(out, germanWeekdayName(time->tm_wday, false));
        case 'b':
        case 'h':
            return writeName(out, germanMonthName(time->tm_mon, true));
        case 'B':
            return writeName(out, germanMonthName(time->tm_mon, false));
        case 'c':
            return writePattern(out, stream, fill, time, "%d.%m.%Y %H:%M:%S");
        case 'x':
            return writePattern(out, stream, fill, time, "%d.%m.%Y");
        case 'X':
            return writePattern(out, stream, fill, time, "%H:%M:%S");
        default:
            return std::time_put<CharT>::do_put(out, stream, fill, time, conversion, modifier);
        }
    }

private:
    static iter_type writeName(iter_type out, std::wstring_view name)
    {
        if constexpr (std::is_same_v<CharT, wchar_t>) {
            for (wchar_t c : name)
                *out++ = c;
        } else {
            // A narrow stream gets UTF-8, so "März" is four characters in a wide stream but five
            // bytes here.
            for (char c : toUtf8(name))
                *out++ = c;
        }
        return out;
    }

    iter_type writePattern(iter_type out, std::ios_base& stream, char_type fill, const std::tm* time,
                           std::string_view pattern) const
    {
        // Widening character by character is enough because the patterns are plain ASCII.
        const std::basic_string<CharT> text(pattern.begin(), pattern.end());
        // The public put splits the pattern and calls do_put again for each conversion, so a
        // pattern must not contain the conversion it stands for, or the recursion would not end.
        // For 5 March 2024, %x runs %d, %m and %Y and gives 05.03.2024.
        return this->put(out, stream, fill, time, text.data(), text.data() + text.size());
    }
};

std::locale buildGermanLocale()
{
    // Each step makes a new locale from the previous one plus a facet. The numpunct and time_put
    // facets replace the classic ones because they inherit their id, and they are created with a
    // reference count of zero, so the locale deletes them.
    std::locale locale = std::locale::classic();
    locale = std::locale(locale, new Cp1252Codec);
    locale = std::locale(locale, new GermanNumpunct<char>);
    locale = std::locale(locale, new GermanNumpunct<wchar_t>);
    locale = std::locale(locale, new GermanTimePut<char>);
    locale = std::locale(locale, new GermanTimePut<wchar_t>);
    return locale;
}

template <std::size_t N>
std::wstring_view nameAt(const std::array<std::wstring_view, N>& names, int index)
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    // Weekday 7 gives "?" like -1.
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return L"?";
    return names[static_cast<std::size_t>(index)];
}

} // namespace

std::locale germanLocale()
{
    // Initialised once even when threads race for the first call; the copies returned share its
    // facets.
    static const std::locale locale = buildGermanLocale();
    return locale;
}

void installGermanLocale()
{
    // A locale combined from facets has no name, so global() leaves the C locale alone. Streams
    // constructed earlier keep the locale they had.
    std::locale::global(germanLocale());
}

std::locale userDefaultLocale()
{
    return germanLocale();
}

std::wstring_view germanWeekdayName(int weekday, bool abbreviated)
{
    return nameAt(abbreviated ? kWeekdaysShort : kWeekdays, weekday);
}

std::wstring_view germanMonthName(int month, bool abbreviated)
{
    return nameAt(abbreviated ? kMonthsShort : kMonths, month);
}

} // namespace Tuvrin
