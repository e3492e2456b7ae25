#include "orders/ProtocolTimes.h"

#include "data/ValidationPatterns.h"

namespace Zorvel {

namespace {

// "hh:mm": the longest text the stamp pattern can match.
constexpr std::size_t stampLength = 5;

} // namespace

std::vector<std::wstring> extractTimes(const std::wstring& text)
{
    // Each candidate line start is tested on its first few characters only, so a protocol of
    // any length is scanned in one pass without deep matching. Only a line feed starts a line
    // (the standard library's multi-line mode would also take a lone carriage return).
    std::vector<std::wstring> times;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::wstring head = text.substr(start, stampLength);
        std::wsmatch groups;
        if (matchesStart(head, regexTime, groups)) {
            times.push_back(groups[1].str());
            start += static_cast<std::size_t>(groups.length(0));
            continue;
        }
        const std::size_t feed = text.find(L'\n', start);
        if (feed == std::wstring::npos)
            break;
        start = feed + 1;
    }
    return times;
}

} // namespace Zorvel
