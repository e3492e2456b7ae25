#pragma once
// The checks of user and file input: twelve regular expressions (ECMAScript, case-sensitive),
// each with its pattern text, which validation messages show as "Filter".
//
// Always test text through matchesWhole / matchesStart, never with std::regex_match directly:
// the standard library's matcher recurses once per character and overflows the stack on long
// input (a damaged file or a pasted text of some 100,000 characters). The helpers look at no
// more than maxPatternInput characters. On the phone pattern the matcher also backtracks for
// seconds over a few hundred digits followed by a letter, so matchesWhole decides that pattern
// with a one-pass scan that accepts exactly the same texts.
#include <cstddef>
#include <regex>
#include <string>

namespace Zorvel {

inline constexpr const wchar_t* patternBic = L"^[A-Z]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?$";
inline constexpr const wchar_t* patternEmail = L"^[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\\.[a-zA-Z0-9-.]+$";
inline constexpr const wchar_t* patternFraction = L"^[0-9]+/[0-9]+$";
inline constexpr const wchar_t* patternIban = L"^[A-Z]{2}[0-9]{2}[A-Za-z0-9]{1,30}$";
inline constexpr const wchar_t* patternConfigFile = L"^([0-9]{2})\\.cfg$";
inline constexpr const wchar_t* patternSection = L"^([0-9]{2})$";
inline constexpr const wchar_t* patternPhone = L"^((\\+|00)[0-9]+)?[ ./-]*\\(?[0-9]+\\)?[ ./-]*[0-9 ./-]+$";
inline constexpr const wchar_t* patternInitials = L"^[A-Z]{1}[A-Z]{1}[a-z0-9]{1}$";
inline constexpr const wchar_t* patternVatId = L"^[A-Z]{2}[A-Z0-9 ]{4,12}$";
inline constexpr const wchar_t* patternTaxNumber = L"^(([0-9]{2,3}/[0-9]{3}/[0-9]{5})|([0-9]{12}))$";
inline constexpr const wchar_t* patternWeb = L"^(https?://)?([a-zA-Z0-9]{1}[a-zA-Z0-9-]+\\.)*([a-zA-Z]{2,11})?$";
inline constexpr const wchar_t* patternTime = L"^([0-9]{2}:[0-9]{2})";

// BIC: four letters, two letters, two letters or digits, optionally three more; capitals only.
extern const std::wregex regexBic;
extern const std::wregex regexEmail;
// Two unsigned whole numbers with "/" between them.
extern const std::wregex regexFraction;
// IBAN without blanks (the caller removes them first).
extern const std::wregex regexIban;
// Order data file name "NN.cfg"; group 1 is the order number.
extern const std::wregex regexConfigFile;
// Two-digit section name; group 1 is the number.
extern const std::wregex regexSection;
// Phone or fax number: optional "+" or "00" prefix, digits, blanks, ".", "/" and "-".
extern const std::wregex regexPhone;
// Technician initials: two capitals and one small letter or digit.
extern const std::wregex regexInitials;
extern const std::wregex regexVatId;
// German tax number: "NN/NNN/NNNNN" or "NNN/NNN/NNNNN", or 12 digits.
extern const std::wregex regexTaxNumber;
// Web address; the empty text and a bare domain name pass.
extern const std::wregex regexWeb;
// A text that begins with a time of day "hh:mm"; group 1 is that time. Test it with
// matchesStart.
extern const std::wregex regexTime;

// No field the patterns check is anywhere near this long; longer input never matches.
inline constexpr std::size_t maxPatternInput = 1000;

// True when the whole text matches (false for a text longer than maxPatternInput).
bool matchesWhole(const std::wstring& text, const std::wregex& pattern);
// The same; groups receives the groups of the match (it refers into text).
bool matchesWhole(const std::wstring& text, const std::wregex& pattern, std::wsmatch& groups);
bool matchesWhole(const std::wstring&& text, const std::wregex& pattern, std::wsmatch& groups) = delete;
// True when the text begins with a match of the pattern; only the first maxPatternInput
// characters are looked at. groups refers into text.
bool matchesStart(const std::wstring& text, const std::wregex& pattern, std::wsmatch& groups);
bool matchesStart(const std::wstring&& text, const std::wregex& pattern, std::wsmatch& groups) = delete;

} // namespace Zorvel
