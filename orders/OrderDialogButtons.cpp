// The program's labels and icons on the OK and Cancel buttons of the toolkit's ready-made
// dialogs (choice lists, text entry), so they look like the buttons of its own dialogs.
#include "orders/Order.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>

namespace Zorvel {

namespace {

void decorate(wxDialog& dialog, int id, const char* artId, const wxString& label)
{
    auto* button = wxDynamicCast(dialog.FindWindow(id), wxButton);
    if (!button)
        return;
    if (const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, wxART_BUTTON); bitmap.IsOk())
        button->SetBitmap(bitmap, wxLEFT);
    button->SetLabel(label);
}

} // namespace

void Order::decorateDialogButtons(wxDialog* dialog)
{
    if (!dialog)
        return;
    decorate(*dialog, wxID_OK, "win32|comres.dll|2859", "&OK");
    decorate(*dialog, wxID_CANCEL, "win32|comres.dll|2861", "&Abbrechen");
}

} // namespace Zorvel
