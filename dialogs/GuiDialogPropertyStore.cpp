#include "dialogs/GuiDialogPropertyStore.h"

#include "app/Messages.h"
#include "data/PropertySheet.h"
#include "data/Provider.h"

#include <utility>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/propgrid/propgrid.h>

namespace Zorvel {

GuiDialogPropertyStore::GuiDialogPropertyStore(wxWindow* parent, const wxString& title, const char* iconArtId,
                                               std::wstring subject)
    : GuiDialogProperty(parent)
    , sSubject_(std::move(subject))
{
    SetTitle(title);
    // Without a picture for the id the application icon stays.
    const wxIcon icon = wxArtProvider::GetIcon(iconArtId, wxART_OTHER);
    if (icon.IsOk())
        SetIcon(icon);
}

void GuiDialogPropertyStore::openSheet()
{
    const SheetStore store = getStore();
    if (!store)
        return;
    store.setup(pgdData_);
    if (!succeeded(store.provider->load(), L"gelesen")) {
        makeReadOnly();
        return;
    }
    succeeded(store.fill(pgdData_), L"geladen");
}

void GuiDialogPropertyStore::onApply(wxCommandEvent&)
{
    const SheetStore store = getStore();
    if (!store)
        return;
    if (takeBackAndWrite(store) && succeeded(store.provider->load(), L"gelesen") &&
        succeeded(store.fill(pgdData_), L"geladen"))
        markUnchanged();
}

void GuiDialogPropertyStore::onOK(wxCommandEvent&)
{
    const SheetStore store = getStore();
    if (!store)
        return;
    const bool changesPending = btnApply_->IsEnabled();
    if (changesPending && !takeBackAndWrite(store))
        return;
    Close(false);
}

void GuiDialogPropertyStore::onReset(wxCommandEvent&)
{
    const SheetStore store = getStore();
    if (store && succeeded(store.fill(pgdData_), L"geladen"))
        markUnchanged();
}

void GuiDialogPropertyStore::onPropertyChanging(wxPropertyGridEvent& event)
{
    if (const SheetStore store = getStore())
        store.provider->validateProperty(event);
}

bool GuiDialogPropertyStore::takeBackAndWrite(const SheetStore& store)
{
    return succeeded(store.takeBack(pgdData_), L"gespeichert") && succeeded(store.provider->save(), L"geschrieben");
}

bool GuiDialogPropertyStore::succeeded(bool outcome, const wchar_t* verb)
{
    if (!outcome)
        showMessage(sSubject_ + L" konnten nicht " + verb + L" werden!", MessageKind::Error, this);
    return outcome;
}

void GuiDialogPropertyStore::markUnchanged()
{
    btnApply_->Disable();
    btnReset_->Disable();
}

void GuiDialogPropertyStore::makeReadOnly()
{
    disableAllProperties(pgdData_);
    btnOK_->Disable();
}

} // namespace Zorvel
