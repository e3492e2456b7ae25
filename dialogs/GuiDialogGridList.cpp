#include "dialogs/GuiDialogGridList.h"

#include "app/Messages.h"
#include "data/Provider.h"

#include <wx/button.h>
#include <wx/grid.h>

namespace Zorvel {

GuiDialogGridList::GuiDialogGridList(wxWindow* parent, const std::wstring& subject, int column)
    : GuiDialogGrid(parent)
    , sSubject_(subject)
    , iColumn_(column)
{
}

GuiDialogGridList::~GuiDialogGridList() = default;

void GuiDialogGridList::reportFailure(const wchar_t* verb)
{
    showMessage(sSubject_ + L" konnte nicht " + verb + L" werden!", MessageKind::Error, this);
}

void GuiDialogGridList::lockAfterFailedOpening()
{
    bOpeningFailed_ = true;
    grdData_->EnableEditing(false);
    btnOK_->Disable();
    btnApply_->Disable();
}

void GuiDialogGridList::openList()
{
    const ListStore list = store();
    if (!list.provider)
        return;
    list.setupGrid(grdData_);
    if (!list.provider->load()) {
        reportFailure(L"gelesen");
        return lockAfterFailedOpening();
    }
    if (!list.toGrid(grdData_)) {
        reportFailure(L"geladen");
        return lockAfterFailedOpening();
    }
    GuiDialogGridList::layoutColumns();
}

void GuiDialogGridList::onApply(wxCommandEvent&)
{
    const ListStore list = store();
    if (!list.provider || bOpeningFailed_)
        return;
    if (!list.fromGrid(grdData_))
        return reportFailure(L"gespeichert");
    if (!list.provider->save())
        return reportFailure(L"geschrieben");
    if (!list.provider->load())
        return reportFailure(L"gelesen");
    if (!list.toGrid(grdData_))
        return reportFailure(L"geladen");
    GuiDialogGridList::layoutColumns();
    btnApply_->Disable();
    btnReset_->Disable();
}

void GuiDialogGridList::onOK(wxCommandEvent&)
{
    const ListStore list = store();
    if (!list.provider || bOpeningFailed_)
        return;
    if (btnApply_->IsEnabled()) {
        if (!list.fromGrid(grdData_))
            return reportFailure(L"gespeichert");
        if (!list.provider->save())
            return reportFailure(L"geschrieben");
    }
    Close(false);
}

void GuiDialogGridList::onReset(wxCommandEvent&)
{
    const ListStore list = store();
    if (!list.provider)
        return;
    if (!list.toGrid(grdData_))
        return reportFailure(L"geladen");
    btnApply_->Disable();
    btnReset_->Disable();
}

void GuiDialogGridList::onCellChanging(wxGridEvent& event)
{
    if (const ListStore list = store(); list.provider)
        list.validateCell(event, grdData_);
}

void GuiDialogGridList::layoutColumns()
{
    bLayoutPending_ = false;
    Gui::fitGridColumn(grdData_, iColumn_);
}

} // namespace Zorvel
