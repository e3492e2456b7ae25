// The open wizard's steps (OpenWizardModel) in its controls: the rows of the two lists, the
// chosen rows, radios and texts and which controls are usable; and the user's input read back
// from the controls into the steps.
#include "dialogs/GuiDialogOpen.h"

#include "base/Convert.h"
#include "data/FormatNumber2.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/event.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace Zorvel {

namespace {

// GTK reports a row selected or a list emptied from code as the user's choice; the lists' own
// events are held back meanwhile, so what the code sets stays as it set it.
class ListEventBlocker : public wxEventBlocker {
public:
    explicit ListEventBlocker(wxListCtrl* list)
        : wxEventBlocker(list, wxEVT_LIST_ITEM_SELECTED)
    {
        Block(wxEVT_LIST_ITEM_FOCUSED);
        Block(wxEVT_LIST_ITEM_DESELECTED);
    }
};

long selectedRow(const wxListCtrl* list)
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// The row a key selects where the list would not do it itself; -1 where the list's own answer
// is right. The list moves only a cursor it has, and reports only a move: a key that leaves the
// cursor where it stands (Space, Up or Home on the first row, Down or End on the last) reports
// nothing, so its row is taken here unless it is highlighted already.
long rowTakenByKey(const wxListCtrl* list, const wxKeyEvent& key)
{
    const long rows = list->GetItemCount();
    const int code = key.GetKeyCode();
    const bool towardsFirst = code == WXK_HOME || code == WXK_UP || code == WXK_PAGEUP;
    const bool towardsLast = code == WXK_END || code == WXK_DOWN || code == WXK_PAGEDOWN;
    if (rows == 0 || key.HasModifiers() || !(towardsFirst || towardsLast || code == WXK_SPACE))
        return -1;
    const long cursor = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (cursor < 0)
        return code == WXK_END ? rows - 1 : 0;
    const bool staysOnCursor =
        code == WXK_SPACE || (towardsFirst && cursor == 0) || (towardsLast && cursor == rows - 1);
    return staysOnCursor && list->GetItemState(cursor, wxLIST_STATE_SELECTED) == 0 ? cursor : -1;
}

// The text without a text event, and only when it changes, so the cursor stays where it is.
void changeText(wxTextCtrl* edit, const wxString& text)
{
    if (edit->GetValue() != text)
        edit->ChangeValue(text);
}

// The proposed number as its field shows it: nothing before the first proposal.
wxString numberText(std::uint32_t number)
{
    return number == 0 ? wxString() : wxString(formatNumber2(number));
}

} // namespace

void GuiDialogOpen::selectRow(wxListCtrl* list, long row)
{
    if (row < 0 || list == lstMoving_ || selectedRow(list) == row)
        return;
    const ListEventBlocker blocker(list);
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

void GuiDialogOpen::onListKey(wxKeyEvent& event)
{
    auto* list = static_cast<wxListCtrl*>(event.GetEventObject());
    const long row = rowTakenByKey(list, event);
    if (row < 0) {
        event.Skip();
        return;
    }
    // As the user's own move: the list reports the row, and its handler chooses it.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

void GuiDialogOpen::clearList(wxListCtrl* list)
{
    const ListEventBlocker blocker(list);
    list->ClearAll();
}

OpenWizardModel GuiDialogOpen::currentModel() const
{
    OpenWizardModel model = oModel_;
    model.sLocation_.clear();
    for (const PathChoice& choice : pathChoices()) {
        if (choice.radio->GetValue()) {
            model.sLocation_ = choice.edit->GetValue().ToStdWstring();
            break;
        }
    }
    model.bNewId_ = rbnIdNew_->GetValue();
    model.sNewId_ = edtIdNew_->GetValue().ToStdWstring();
    model.iOrderRow_ = selectedRow(lstIdOpen_);
    model.bNewNumber_ = rbnNumberNew_->GetValue();
    // The field holds only numbers the wizard wrote itself.
    const wxString number = edtNumberNew_->GetValue();
    model.uNewNumber_ = number.empty() ? 0 : Tuvrin::toULong(number.ToStdWstring());
    model.iNumberRow_ = selectedRow(lstNumberOpen_);
    model.bReadOnly_ = chkIdOpen_->GetValue();
    return model;
}

void GuiDialogOpen::takeControls()
{
    oModel_ = currentModel();
}

void GuiDialogOpen::showOrderList()
{
    wxWindowUpdateLocker batch(lstIdOpen_);
    clearList(lstIdOpen_);
    oOrderIds_.clear();
    if (oModel_.oOrders_.empty())
        return;
    lstIdOpen_->InsertColumn(0, "Firma", wxLIST_FORMAT_LEFT, 150);
    lstIdOpen_->InsertColumn(1, "Auftrag", wxLIST_FORMAT_LEFT, 150);
    lstIdOpen_->InsertColumn(2, "Kunde", wxLIST_FORMAT_LEFT, 350);
    for (const OpenWizardModel::OrderRow& order : oModel_.oOrders_) {
        const long row = lstIdOpen_->InsertItem(lstIdOpen_->GetItemCount(), order.company);
        lstIdOpen_->SetItem(row, 1, order.id);
        lstIdOpen_->SetItem(row, 2, order.customer);
        oOrderIds_.push_back(order.id);
    }
}

void GuiDialogOpen::showNumberList()
{
    clearList(lstNumberOpen_);
    oNumbers_.clear();
    if (oModel_.oNumbers_.empty())
        return;
    lstNumberOpen_->InsertColumn(0, "#", wxLIST_FORMAT_LEFT, 50);
    lstNumberOpen_->InsertColumn(1, "Datum", wxLIST_FORMAT_LEFT, 400);
    for (const OpenWizardModel::NumberRow& number : oModel_.oNumbers_) {
        const long row = lstNumberOpen_->InsertItem(lstNumberOpen_->GetItemCount(), formatNumber2(number.number));
        lstNumberOpen_->SetItem(row, 1, number.date);
        oNumbers_.push_back(number.number);
    }
}

void GuiDialogOpen::showState()
{
    const OpenWizardModel& steps = oModel_;
    rbnIdNew_->Enable(steps.bIdNewEnabled_);
    (steps.bNewId_ ? rbnIdNew_ : rbnIdOpen_)->SetValue(true);
    edtIdNew_->Enable(steps.bIdEditEnabled_);
    changeText(edtIdNew_, steps.sNewId_);
    lstIdOpen_->Enable(steps.bOrderListEnabled_);
    selectRow(lstIdOpen_, steps.iOrderRow_);
    btnIdOpenPreviewContact_->Enable(steps.bContactPreview_);
    btnIdOpenPreviewCustomer_->Enable(steps.bCustomerPreview_);

    rbnNumberOpen_->Enable(steps.bNumberOpenEnabled_);
    (steps.bNewNumber_ ? rbnNumberNew_ : rbnNumberOpen_)->SetValue(true);
    edtNumberNew_->Enable(steps.bNumberEditEnabled_);
    changeText(edtNumberNew_, numberText(steps.uNewNumber_));
    chkIdOpen_->Enable(steps.bReadOnlyEnabled_);
    chkIdOpen_->SetValue(steps.bReadOnly_);
    lstNumberOpen_->Enable(steps.bNumberListEnabled_);
    selectRow(lstNumberOpen_, steps.iNumberRow_);
    btnNumberOpenPreviewPrintPdf_->Enable(steps.bPdfPreview_);
    btnNumberOpenPreviewPrintPlain_->Enable(steps.bPlaintextPreview_);
}

} // namespace Zorvel
