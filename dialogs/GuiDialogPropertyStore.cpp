/*
 * Runs a settings sheet by turning the current store into a set of steps, handing these to the
 * edit session and acting on the outcome it returns. Opening, Apply, OK and Reset take this path
 * through editSteps() and carryOut(); the check of a single changed value goes straight to the
 * store.
 */
#include "dialogs/GuiDialogPropertyStore.h"

#include "data/FileFailure.h"
#include "data/PropertySheet.h"
#include "data/Provider.h"
#include "guilib/ArtControls.h"
#include "guilib/DialogKeys.h"
#include "guilib/MessageBox.h"

#include <utility>

#include <wx/button.h>
#include <wx/propgrid/propgrid.h>

namespace Zorvel {

GuiDialogPropertyStore::GuiDialogPropertyStore(wxWindow* parent, const wxString& title, const char* iconArtId,
                                               std::wstring subject)
    : GuiDialogProperty(parent)
    , oSession_(EditSession::forSheet(std::move(subject)))
{
    SetTitle(title);
    // Without a picture for the id the application icon stays.
    Ondari::setArtIcon(this, iconArtId);
}

EditSteps GuiDialogPropertyStore::editSteps()
{
    const SheetStore store = getStore();
    if (!store)
        return {};
    wxPropertyGrid* grid = pgdData_;
    // The lambdas hold copies of the SheetStore and the grid pointer, so they stay usable after
    // this function returns, but they do not keep the store itself alive. They are rebuilt for
    // each sequence, which picks up a store replaced in the meantime.
    return {[store, grid] { store.setup(grid); },
            [store] { return store.provider->load(); },
            [store, grid] { return store.fill(grid); },
            [store, grid] { return store.takeBack(grid); },
            [store] { return store.provider->save(); },
            [store] { return store.provider->keepState(); }};
}

void GuiDialogPropertyStore::carryOut(const EditOutcome& outcome)
{
    if (!outcome.message.empty())
        showMessage(withFileError(outcome.message, outcome.fileError), MessageKind::Error, this);
    // A clicked button holds the focus: the sheet takes it over, so the keys still work.
    const auto disable = [this](wxButton* button) { Ondari::enableKeepingKeys(button, false, pgdData_); };
    if (outcome.readOnly) {
        disableAllProperties(pgdData_);
        disable(btnOK_);
    }
    if (outcome.unchanged) {
        disable(btnApply_);
        disable(btnReset_);
    }
    // Comes last because closing may end the dialog, while the steps above still use its controls.
    if (outcome.close)
        Close(false);
}

void GuiDialogPropertyStore::openSheet()
{
    carryOut(oSession_.open(editSteps()));
}

void GuiDialogPropertyStore::onApply(wxCommandEvent&)
{
    carryOut(oSession_.apply(editSteps()));
}

void GuiDialogPropertyStore::onOK(wxCommandEvent&)
{
    carryOut(oSession_.ok(editSteps(), btnApply_->IsEnabled()));
}

void GuiDialogPropertyStore::onReset(wxCommandEvent&)
{
    carryOut(oSession_.reset(editSteps()));
}

void GuiDialogPropertyStore::onPropertyChanging(wxPropertyGridEvent& event)
{
    // Without a store the change passes unchecked.
    if (const SheetStore store = getStore())
        store.provider->validateProperty(event);
}

} // namespace Zorvel
