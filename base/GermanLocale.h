#pragma once
// The program's German locale, built in code so that it never depends on which locales the
// system has generated: Windows-1252 for wide file streams (Cp1252Codec), decimal comma with "."
// as thousands separator in groups of three, and German weekday and month names for the time
// formatting of streams and of Tuvrin::formatTm.
#include <locale>
#include <string_view>

namespace Tuvrin {

// The locale itself; every call returns the same locale.
std::locale germanLocale();

// Makes germanLocale() the global C++ locale. The C locale of the runtime stays untouched: our
// own formatting functions never depend on it. Calling it again does no harm.
void installGermanLocale();

// The locale of the user's regional settings, which decide how numbers are shown and read
// (Tuvrin::isNumber, Tuvrin::formatNumber). On this system that is always the German locale,
// whatever LANG says; never construct std::locale("") for this.
std::locale userDefaultLocale();

// German names as the program shows them. weekday counts like std::tm::tm_wday (0 = Sunday),
// month like std::tm::tm_mon (0 = January); a value out of range gives "?".
// Abbreviated: "So" "Mo" "Di" "Mi" "Do" "Fr" "Sa"; "Jan" "Feb" "Mär" ... "Dez".
std::wstring_view germanWeekdayName(int weekday, bool abbreviated);
std::wstring_view germanMonthName(int month, bool abbreviated);

} // namespace Tuvrin
