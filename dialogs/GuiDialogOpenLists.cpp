// The open wizard's two lists, the existing orders of the chosen storage location and the
// existing numbers of the chosen order, and the files behind the four preview buttons. Nothing
// is cached: every change of location or order lists the directories again.
#include "dialogs/GuiDialogOpen.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "data/FormatNumber2.h"
#include "orders/Order.h"
#include "orders/OrderId.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/event.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace Zorvel {

namespace {

// The cells "Firma" and "Kunde" of an order's customer text "FirmaID|Name" (or the name alone).
std::pair<std::wstring, std::wstring> customerCells(const std::wstring& text)
{
    if (!Tuvrin::contains(text, L"|"))
        return {std::wstring(), text};
    const std::vector<std::wstring> pieces = Tuvrin::split(text, L"|");
    return {pieces.size() > 0 ? pieces[0] : std::wstring(), pieces.size() > 1 ? pieces[1] : std::wstring()};
}

// The row of the list whose column shows the text; -1 when none does.
long findRow(const wxListCtrl* list, int column, const wxString& text)
{
    for (long row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row, column) == text)
            return row;
    }
    return -1;
}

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

} // namespace

void GuiDialogOpen::selectRow(wxListCtrl* list, long row)
{
    const ListEventBlocker blocker(list);
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

void GuiDialogOpen::clearList(wxListCtrl* list)
{
    const ListEventBlocker blocker(list);
    list->ClearAll();
}

void GuiDialogOpen::fillOrderList(const std::wstring& location)
{
    auto orders = Order::listOrders(Tuvrin::getAbsolutePath(location), true);
    Order::sortOrders(orders);
    wxWindowUpdateLocker batch(lstIdOpen_);
    clearList(lstIdOpen_);
    clearList(lstNumberOpen_);
    oOrderIds_.clear();
    oNumbers_.clear();
    if (orders.empty())
        return;
    lstIdOpen_->InsertColumn(0, "Firma", wxLIST_FORMAT_LEFT, 150);
    lstIdOpen_->InsertColumn(1, "Auftrag", wxLIST_FORMAT_LEFT, 150);
    lstIdOpen_->InsertColumn(2, "Kunde", wxLIST_FORMAT_LEFT, 350);
    for (const auto& [id, text] : orders) {
        const auto [company, customer] = customerCells(text);
        const long row = lstIdOpen_->InsertItem(lstIdOpen_->GetItemCount(), company);
        lstIdOpen_->SetItem(row, 1, id);
        lstIdOpen_->SetItem(row, 2, customer);
        oOrderIds_.push_back(id);
    }
}

void GuiDialogOpen::selectOrder(const std::wstring& orderId)
{
    edtIdNew_->ChangeValue(Order::proposedId);
    const auto listed = std::find(oOrderIds_.begin(), oOrderIds_.end(), orderId);
    if (listed != oOrderIds_.end()) {
        updateOrderControls(rbnIdOpen_->GetId());
        rbnIdOpen_->SetValue(true);
        selectRow(lstIdOpen_, findRow(lstIdOpen_, 1, orderId));
    } else if (!orderId.empty()) {
        updateOrderControls(rbnIdNew_->GetId());
        rbnIdNew_->SetValue(true);
        // Only a name that can be an order directory is proposed.
        edtIdNew_->ChangeValue(isValidOrderId(orderId) ? orderId : std::wstring());
    }

    auto numbers = Order::listNumbers(getSelectedPath(), orderId);
    Order::sortNumbers(numbers);
    oNumbers_.clear();
    clearList(lstNumberOpen_);
    if (numbers.empty())
        return;
    lstNumberOpen_->InsertColumn(0, "#", wxLIST_FORMAT_LEFT, 50);
    lstNumberOpen_->InsertColumn(1, "Datum", wxLIST_FORMAT_LEFT, 400);
    for (const auto& [number, date] : numbers) {
        const long row = lstNumberOpen_->InsertItem(lstNumberOpen_->GetItemCount(), formatNumber2(number));
        lstNumberOpen_->SetItem(row, 1, date);
        oNumbers_.push_back(number);
    }
    edtNumberNew_->ChangeValue(formatNumber2(oNumbers_.back() + 1));
    btnIdOpenPreviewContact_->Enable(hasContactFile());
    btnIdOpenPreviewCustomer_->Enable(hasCustomerFile());
}

void GuiDialogOpen::selectNumber(const std::uint32_t& number)
{
    edtNumberNew_->ChangeValue(formatNumber2(Order::firstNumber));
    if (std::find(oNumbers_.begin(), oNumbers_.end(), number) != oNumbers_.end()) {
        updateNumberControls(rbnNumberOpen_->GetId());
        rbnNumberOpen_->SetValue(true);
        selectRow(lstNumberOpen_, findRow(lstNumberOpen_, 0, formatNumber2(number)));
        edtNumberNew_->ChangeValue(formatNumber2(oNumbers_.back() + 1));
    } else if (!oNumbers_.empty()) {
        updateNumberControls(rbnNumberNew_->GetId());
        rbnNumberNew_->SetValue(true);
        edtNumberNew_->ChangeValue(formatNumber2(oNumbers_.back() + 1));
    }
    btnNumberOpenPreviewPrintPdf_->Enable(hasPdf());
    btnNumberOpenPreviewPrintPlain_->Enable(hasPlaintext());
}

// ---- The files behind the preview buttons

bool GuiDialogOpen::hasOrderFile(const std::wstring& name) const
{
    const std::wstring id = getSelectedOrderId();
    if (!isValidOrderId(id))
        return false;
    const std::wstring directory = Tuvrin::joinPath(Tuvrin::getAbsolutePath(getSelectedPath()), id);
    return Tuvrin::isFile(Tuvrin::joinPath(directory, name));
}

bool GuiDialogOpen::hasNumberFile(const std::wstring& extension) const
{
    const std::uint32_t number = getSelectedNumber();
    return number != 0 && hasOrderFile(formatNumber2(number) + extension);
}

bool GuiDialogOpen::hasContactFile() const
{
    return hasOrderFile(Order::contactFileName);
}

bool GuiDialogOpen::hasCustomerFile() const
{
    return hasOrderFile(Order::customerFileName);
}

bool GuiDialogOpen::hasPdf() const
{
    return hasNumberFile(L".pdf");
}

bool GuiDialogOpen::hasPlaintext() const
{
    return hasNumberFile(L".txt");
}

} // namespace Zorvel
