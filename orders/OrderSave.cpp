// Saving and closing the open order, and its modified state: the order counts as modified
// exactly while the main window's save item is enabled.
#include "orders/Order.h"

#include "app/GuiFormMain.h"
#include "app/GuiPanelOrder.h"
#include "app/Main.h"
#include "app/MenuIds.h"
#include "base/Files.h"
#include "base/Strings.h"
#include "data/DecimalInput.h"
#include "data/FileFailure.h"
#include "data/FormatNumber2.h"
#include "guilib/MessageBox.h"
#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"

#include <cstdint>
#include <string>
#include <tuple>

#include <wx/menu.h>
#include <wx/textctrl.h>

namespace Zorvel {

namespace {

// The main window's save item, or null without main window, menus or item.
wxMenuItem* saveItem()
{
    const Main* app = Main::get();
    const wxMenuBar* menus = app && app->frmMain_ ? app->frmMain_->GetMenuBar() : nullptr;
    return menus ? menus->FindItem(menuSave) : nullptr;
}

} // namespace

bool Order::save()
{
    Order* order = oCurrent_;
    if (!order)
        return reportNoOrder();
    if (order->bReadOnly_) {
        Zorvel::showMessage(L"Der Auftrag wurde nicht geschrieben, weil er schreibgeschützt geöffnet wurde!",
                            MessageKind::Error);
        return true;
    }
    if (!order->oOrder_) {
        Zorvel::showMessage(L"Auftragsanbieter nicht vorhanden!", MessageKind::Error);
        return false;
    }
    if (!order->panOrder_) {
        Zorvel::showMessage(L"Auftragsoberfläche nicht vorhanden!", MessageKind::Error);
        return false;
    }
    // A limit typed as "350.50" would be stored as 35050,00: the save waits until it is a number.
    if (wxTextCtrl* limit = order->panOrder_->edtOrderLimit;
        limit && !applyInputCheck(*limit, checkTypedText(*limit, checkCentsInput), order->panOrder_))
        return false;
    // A failed write leaves the record's header as the file holds it: what the panel shows stays
    // pending there, and a later save of a position does not write it behind the user's back.
    DataOrder& record = *order->oOrder_->oData_;
    auto header = std::tie(record.Aussteller, record.Limit, record.Bezahlmethode, record.Typ);
    const std::tuple<std::int32_t, Decimal<6>, std::wstring, std::wstring> stored = header;
    if (!order->oOrder_->readOrderPanel(order->panOrder_)) {
        Zorvel::showMessage(L"Der Auftrag konnte nicht gespeichert werden!", MessageKind::Error);
        return false;
    }
    Tuvrin::clearFileError();
    if (!order->oOrder_->save()) {
        header = stored;
        Zorvel::showMessage(withFileError(L"Der Auftrag konnte nicht geschrieben werden!"), MessageKind::Error);
        return false;
    }
    setModified(false);
    return true;
}

bool Order::close()
{
    const Order* order = oCurrent_;
    if (!order)
        return false;
    if (!order->bReadOnly_ && isModified() &&
        Zorvel::showMessage(L"Möchten Sie die Änderungen an diesem Auftrag speichern?", MessageKind::Warning,
                            wxYES_NO | wxYES_DEFAULT) == wxYES &&
        !save())
        return false; // the changes stay open rather than being lost
    // The destructor still finds its controller as the open order (the lock file's path).
    delete oCurrent_;
    oCurrent_ = nullptr;
    updateTitle();
    Main::setStatusText(L"Auftrag wurde geschlossen.");
    return true;
}

bool Order::isModified()
{
    const wxMenuItem* item = saveItem();
    return item && item->IsEnabled();
}

void Order::setModified(const bool& modified)
{
    wxMenuItem* item = saveItem();
    if (!item || !oCurrent_)
        return;
    item->Enable(modified);
    updateTitle();
}

std::wstring Order::titleText()
{
    const Order* order = oCurrent_;
    if (!order)
        return {};
    std::wstring text;
    if (!order->sId_.empty() && order->uNumber_ > 0)
        text = order->sId_ + L"-" + formatNumber2(order->uNumber_);
    if (order->bReadOnly_)
        text += L" [Schreibgeschützt]";
    return Tuvrin::trim(text);
}

void Order::updateTitle()
{
    const Main* app = Main::get();
    if (app && app->frmMain_)
        app->frmMain_->updateTitle(titleText(), isModified());
}

} // namespace Zorvel
