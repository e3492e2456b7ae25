#include "data/ValidationPatterns.h"

#include <algorithm>

namespace Zorvel {

const std::wregex regexBic(patternBic);
const std::wregex regexEmail(patternEmail);
const std::wregex regexFraction(patternFraction);
const std::wregex regexIban(patternIban);
const std::wregex regexConfigFile(patternConfigFile);
const std::wregex regexSection(patternSection);
const std::wregex regexPhone(patternPhone);
const std::wregex regexInitials(patternInitials);
const std::wregex regexVatId(patternVatId);
const std::wregex regexTaxNumber(patternTaxNumber);
const std::wregex regexWeb(patternWeb);
const std::wregex regexTime(patternTime);

namespace {

// The parts of the phone pattern ^((\+|00)[0-9]+)?[ ./-]*\(?[0-9]+\)?[ ./-]*[0-9 ./-]+$ that a
// character can belong to, and which parts may follow each.
enum PhonePart : unsigned {
    Begin,       // nothing read yet
    Plus,        // "+" of the prefix
    FirstZero,   // "00" of the prefix
    SecondZero,
    PrefixDigit, // [0-9]+ of the prefix
    Separator1,  // [ ./-]*
    Open,        // \(?
    Digit,       // [0-9]+
    Close,       // \)?
    Separator2,  // [ ./-]*
    Tail,        // [0-9 ./-]+, the last part
};

constexpr unsigned part(PhonePart p)
{
    return 1u << p;
}

constexpr unsigned followers[] = {
    /* Begin */ part(Plus) | part(FirstZero) | part(Separator1) | part(Open) | part(Digit),
    /* Plus */ part(PrefixDigit),
    /* FirstZero */ part(SecondZero),
    /* SecondZero */ part(PrefixDigit),
    /* PrefixDigit */ part(PrefixDigit) | part(Separator1) | part(Open) | part(Digit),
    /* Separator1 */ part(Separator1) | part(Open) | part(Digit),
    /* Open */ part(Digit),
    /* Digit */ part(Digit) | part(Close) | part(Separator2) | part(Tail),
    /* Close */ part(Separator2) | part(Tail),
    /* Separator2 */ part(Separator2) | part(Tail),
    /* Tail */ part(Tail),
};

unsigned partsTaking(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return part(PrefixDigit) | part(Digit) | part(Tail) | (c == L'0' ? part(FirstZero) | part(SecondZero) : 0);
    switch (c) {
    case L'+':
        return part(Plus);
    case L'(':
        return part(Open);
    case L')':
        return part(Close);
    case L' ':
    case L'.':
    case L'/':
    case L'-':
        return part(Separator1) | part(Separator2) | part(Tail);
    default:
        return 0;
    }
}

// Whether the phone pattern matches the whole text, decided in one pass that follows every way
// of reading the text at once. The standard matcher tries the ways one after the other and takes
// seconds on a few hundred digits followed by a letter.
bool isPhoneNumber(const std::wstring& text)
{
    unsigned reached = part(Begin);
    for (const wchar_t c : text) {
        unsigned next = 0;
        for (unsigned p = Begin; p <= Tail; ++p) {
            if (reached & part(static_cast<PhonePart>(p)))
                next |= followers[p];
        }
        reached = next & partsTaking(c);
        if (reached == 0)
            return false;
    }
    return (reached & part(Tail)) != 0;
}

} // namespace

bool matchesWhole(const std::wstring& text, const std::wregex& pattern)
{
    if (text.size() > maxPatternInput)
        return false;
    if (&pattern == &regexPhone)
        return isPhoneNumber(text);
    return std::regex_match(text, pattern);
}

bool matchesWhole(const std::wstring& text, const std::wregex& pattern, std::wsmatch& groups)
{
    if (text.size() > maxPatternInput || (&pattern == &regexPhone && !isPhoneNumber(text))) {
        groups = std::wsmatch();
        return false;
    }
    return std::regex_match(text, groups, pattern);
}

bool matchesStart(const std::wstring& text, const std::wregex& pattern, std::wsmatch& groups)
{
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), maxPatternInput));
    return std::regex_search(text.begin(), end, groups, pattern, std::regex_constants::match_continuous);
}

} // namespace Zorvel
