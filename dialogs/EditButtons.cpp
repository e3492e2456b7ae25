/*
 * Builds the dialogs' row of four buttons and ties each click to the handler the caller passes in.
 * The create function makes the buttons and a horizontal sizer but attaches that sizer to nothing;
 * placeBelow then stacks the content over the row and makes the result the dialog's sizer.
 */
#include "dialogs/EditButtons.h"

#include "guilib/ArtControls.h"
#include "guilib/DialogKeys.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace Zorvel {

namespace {

wxButton* createButton(wxWindow* dialog, const char* name, const wxString& label, const char* artId,
                       const wxString& tooltip, const std::function<void(wxCommandEvent&)>& handler, bool enabled)
{
    wxButton* button = Ondari::createArtButton(dialog, label, artId, tooltip, name);
    // Bind stores its own copy of the handler, so the Handlers passed to create may be a
    // temporary, as it is in createFor.
    button->Bind(wxEVT_BUTTON, handler);
    button->Enable(enabled);
    return button;
}

} // namespace

EditButtons EditButtons::create(wxWindow* dialog, const Handlers& handlers)
{
    EditButtons buttons;
    buttons.reset = createButton(dialog, "btnReset", wxString(L"&Zurücksetzen"), "win32|comres.dll|2864",
                                 wxString(L"Alle aktuellen Änderungen zurücksetzen."), handlers.reset, false);
    buttons.ok = createButton(dialog, "btnOK", "&OK", "win32|comres.dll|2859",
                              wxString(L"Änderungen übernehmen und Fenster schließen."), handlers.ok, true);
    buttons.cancel = createButton(dialog, "btnCancel", "&Abbrechen", "win32|comres.dll|2861",
                                  wxString(L"Alle Änderungen verwerfen und Fenster schließen."), handlers.cancel, true);
    buttons.apply = createButton(dialog, "btnApply", wxString(L"Ü&bernehmen"), "win32|comres.dll|2863",
                                 wxString(L"Änderungen übernehmen."), handlers.apply, false);

    buttons.row = new wxBoxSizer(wxHORIZONTAL);
    buttons.row->Add(buttons.reset, 0, wxALL, 1);
    // The spacer takes up all spare width, which keeps Reset at the left while the other three
    // move with the right edge.
    buttons.row->AddStretchSpacer(1);
    buttons.row->Add(buttons.ok, 0, wxALL, 1);
    buttons.row->Add(buttons.cancel, 0, wxALL, 1);
    buttons.row->Add(buttons.apply, 0, wxALL, 1);
    Ondari::bindDialogKeys(dialog, buttons.ok, buttons.cancel);
    return buttons;
}

wxBoxSizer* EditButtons::placeBelow(wxWindow* dialog, wxWindow* content) const
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the content all the height that the row, added with 0, does not need.
    column->Add(content, 1, wxEXPAND | wxALL, 1);
    column->Add(row, 0, wxEXPAND, 0);
    // With true, a sizer set on the dialog earlier is deleted.
    dialog->SetSizer(column, true);
    return column;
}

} // namespace Zorvel
