/*
 * Runs a DialogTextPlain modally; ShowModal blocks until the dialog is closed, then it is
 * destroyed.
 */
#include "guilib/TextViewer.h"

#include "guilib/DialogTextPlain.h"

#include <wx/artprov.h>
#include <wx/textctrl.h>

namespace Ondari {

void showTextViewer(wxWindow* parent, const std::wstring& text, const std::wstring& title, const wxString& artId,
                    const wxSize& textSize)
{
    auto* dialog = new DialogTextPlain(parent);
    dialog->Buttons = 4; // "&Schließen"
    dialog->SetIcons(wxArtProvider::GetIconBundle(artId, wxART_OTHER));
    dialog->edtText->SetMinSize(textSize);
    // Fit must follow the minimum size to make room for it, and centring needs the size Fit gives.
    dialog->Fit();
    dialog->setText(text);
    dialog->setTitle(title);
    dialog->CentreOnParent(wxBOTH);
    dialog->applyButtons();
    dialog->ShowModal();
    dialog->Destroy();
}

} // namespace Ondari
