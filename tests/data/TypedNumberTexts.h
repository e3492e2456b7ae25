#pragma once
// Numbers as the user types them into the number fields, and the refusals the fields share:
// thousands points, as a user edits a value that a field shows grouped ("1.234,50" becomes
// "1.235,50"), are taken where the points stand as the field shows them and refused anywhere
// else, in one table run against the check and the save of each field; more decimals than a
// field keeps are refused with a message naming how many it keeps.
#include <string>

namespace Zorvel::Testing {

inline const std::wstring pointMisplaced =
    L"Der Punkt steht an der falschen Stelle!\n"
    L"Der Punkt trennt nur Tausender ab (1.234.567,50), die Nachkommastellen trennt das Komma ab (12,50).";

inline std::wstring tooManyDecimals(int kept)
{
    return L"Diese Zahl hat zu viele Nachkommastellen!\nErlaubte Nachkommastellen: h\u00f6chstens " +
           std::to_wstring(kept) + L".";
}

struct GroupedNumberText {
    const wchar_t* typed;
    const wchar_t* value; // the number stored, without points; null when refused with pointMisplaced
};

inline constexpr GroupedNumberText groupedNumberTexts[] = {
    {L"1.235,50", L"1235,5"},
    {L"1.234.567,00", L"1234567"},
    {L"1.234", L"1234"},
    {L"12.50", nullptr}, // the reader would take 1250
    {L"1.23", nullptr},
    {L"1.2345", nullptr},
    {L"1..234", nullptr},
    {L"1.234.5", nullptr},
};

} // namespace Zorvel::Testing
