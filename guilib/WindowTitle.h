#pragma once
// Window titles have one line on this desktop: a line break in a title would show as a box
// glyph. Titles that may hold one (designed texts, titles read from files) go through here.
#include <wx/string.h>

namespace Ondari {

// The title with every line break ("\r\n", "\n" or "\r") turned into one blank.
wxString oneLineTitle(const wxString& title);

} // namespace Ondari
