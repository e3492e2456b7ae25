/*
 * Drops a single closing line end, so "a\n\n" still yields "a" and an empty line.
 */
#include "guilib/CellTextLines.h"

namespace Zorvel {

std::wstring_view CellTextLines::body(std::wstring_view text)
{
    // Tested first, or "\r\n" would lose only its "\n".
    if (text.ends_with(L"\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with(L'\r') || text.ends_with(L'\n'))
        text.remove_suffix(1);
    return text;
}

} // namespace Zorvel
