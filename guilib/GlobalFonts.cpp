/*
 * Chooses a monospace face by trying candidates in order, and builds the two shared fonts once.
 */
#include "guilib/GlobalFonts.h"

#include <wx/font.h>
#include <wx/fontenum.h>

namespace Zorvel {

wxFont* monospaceFont = nullptr;
wxFont* defaultFont = nullptr;

wxString monospaceFaceName(const wxString& face, const std::function<bool(const wxString&)>& isInstalled)
{
    // If only DejaVu Sans Mono is installed, Consolas and Liberation Mono fail and it is returned.
    for (const wxString& candidate : {face, wxString("Liberation Mono"), wxString("DejaVu Sans Mono")}) {
        if (isInstalled(candidate))
            return candidate;
    }
    return face;
}

wxString monospaceFaceName(const wxString& face)
{
    return monospaceFaceName(face, [](const wxString& name) { return wxFontEnumerator::IsValidFacename(name); });
}

void createGlobalFonts()
{
    // A repeated call keeps existing fonts, so pointers already held stay valid.
    if (!monospaceFont) {
        monospaceFont = new wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE).FaceName(monospaceFaceName("Consolas")));
    }
    if (!defaultFont)
        defaultFont = new wxFont();
}

} // namespace Zorvel
