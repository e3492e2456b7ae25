/*
 * Reduces a line to its height shape in one pass: "Öl 5 kg" becomes "ÖW", an empty line stays
 * empty.
 */
#include "guilib/LineSizeCache.h"

namespace Zorvel {

wxString LineSizeCache::heightShape(const wxString& text)
{
    wxString shape;
    bool inAsciiRun = false;
    for (const wxUniChar c : text) {
        const bool ascii = c >= 0x20 && c <= 0x7E;
        if (!ascii)
            shape += c;
        else if (!inAsciiRun)
            shape += 'W';
        inAsciiRun = ascii;
    }
    return shape;
}

} // namespace Zorvel
