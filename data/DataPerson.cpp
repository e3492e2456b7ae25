#include "data/DataPerson.h"

#include "base/Convert.h"

namespace Zorvel {

namespace {

// Only words that begin with an ASCII capital count as parts of a name; umlauts do not.
bool countsForInitials(const std::wstring& word)
{
    return word[0] >= L'A' && word[0] <= L'Z';
}

} // namespace

std::wstring DataPerson::initialsFromName(const std::wstring& name)
{
    const std::vector<std::wstring> words = Tuvrin::split(name, L" ");
    if (words.size() < 2)
        return {};
    // From the family name backwards: its first two letters, then the first letter of the
    // counting word before it. A one-letter word can be that head but never the family name.
    std::wstring tail;
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        if (!countsForInitials(*word))
            continue;
        if (!tail.empty())
            return word->substr(0, 1) + tail;
        if (word->size() >= 2)
            tail = word->substr(0, 2);
    }
    return {};
}

std::wstring DataPerson::getInitials() const
{
    return initialsFromName(Name);
}

} // namespace Zorvel
