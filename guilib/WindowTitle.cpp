#include "guilib/WindowTitle.h"

namespace Ondari {

wxString oneLineTitle(const wxString& title)
{
    wxString line = title;
    line.Replace("\r\n", " "); // one line break, one blank
    line.Replace("\r", " ");
    line.Replace("\n", " ");
    return line;
}

} // namespace Ondari
