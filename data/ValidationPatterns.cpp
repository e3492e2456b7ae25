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

bool matchesWhole(const std::wstring& text, const std::wregex& pattern)
{
    return text.size() <= maxPatternInput && std::regex_match(text, pattern);
}

bool matchesWhole(const std::wstring& text, const std::wregex& pattern, std::wsmatch& groups)
{
    if (text.size() > maxPatternInput) {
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
