/*
 * Fetches pictures by art id from the toolkit's art providers and puts them on buttons and
 * windows, checking each picture before it is used.
 */
#include "guilib/ArtControls.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/toplevel.h>

namespace Ondari {

void setButtonArt(wxButton* button, const wxString& artId, const wxString& tooltip)
{
    if (const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, wxART_BUTTON); bitmap.IsOk())
        button->SetBitmap(bitmap, wxLEFT);
    // Set outside the check, so a button without a picture still gets its tooltip.
    button->SetToolTip(tooltip);
}

wxButton* createArtButton(wxWindow* parent, const wxString& label, const wxString& artId, const wxString& tooltip,
                          const wxString& name)
{
    auto* button = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    setButtonArt(button, artId, tooltip);
    return button;
}

void setArtIcon(wxTopLevelWindow* window, const wxString& artId)
{
    // This client has no fixed size in ArtProviderWin32, so size pieces in the id count.
    if (const wxIcon icon = wxArtProvider::GetIcon(artId, wxART_OTHER); icon.IsOk())
        window->SetIcon(icon);
}

} // namespace Ondari
