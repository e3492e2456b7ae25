#pragma once
// The two fonts the grids and documents share, created once at start-up (after the toolkit is
// up) and deleted by the application object at shut-down.
#include <functional>

#include <wx/string.h>

class wxFont;

namespace Zorvel {

// "Consolas" (or the installed stand-in), teletype family, normal weight, default size; for
// prices, rates and other numbers in the list grids.
extern wxFont* monospaceFont;
// A font without attributes: a grid cell given it shows the grid's own default font.
extern wxFont* defaultFont;

// Creates each of the two fonts that does not exist yet.
void createGlobalFonts();

// The face to ask for in place of a monospace face this system may lack ("Consolas",
// "Courier New"): the face itself when installed, else Liberation Mono (Courier New's metrics),
// else DejaVu Sans Mono, else the face unchanged (the teletype family then decides).
wxString monospaceFaceName(const wxString& face);
// The same choice against another list of installed faces.
wxString monospaceFaceName(const wxString& face, const std::function<bool(const wxString&)>& isInstalled);

} // namespace Zorvel
