// The entry operations of the order controller and their chains: open the given order, open an
// existing order, create a new one. Each chain selects the order, then prepares its directory,
// locks it, loads its stores and shows it in the order panel; the first step that fails ends it
// and the controller is destroyed again.
#include "orders/Order.h"

#include "app/GuiPanelOrder.h"
#include "base/Files.h"
#include "guilib/MessageBox.h"
#include "orders/OrderId.h"
#include "orders/ProviderOrder.h"

#include <functional>

#include <wx/grid.h>

namespace Zorvel {

namespace {

// Makes a new controller the open order and runs its chain; a chain that fails takes the
// controller with it. Nothing happens while an order is open.
bool runEntry(const std::function<bool(Order&)>& chain)
{
    if (Order::oCurrent_)
        return false;
    Order::oCurrent_ = new Order();
    if (chain(*Order::oCurrent_))
        return true;
    // The destructor still finds its controller as the open order (the lock file's path).
    delete Order::oCurrent_;
    Order::oCurrent_ = nullptr;
    return false;
}

} // namespace

bool Order::open(const std::wstring& location, const std::wstring& id, const std::uint32_t& number,
                 const bool& readOnly)
{
    return runEntry([&](Order& order) { return order.openChain(location, id, number, readOnly); });
}

bool Order::openExisting()
{
    return runEntry([](Order& order) { return order.openExistingChain(); });
}

bool Order::create()
{
    return runEntry([](Order& order) { return order.createChain(); });
}

// With Shift held the step-by-step choosers take the open wizard's place.

bool Order::openChain(const std::wstring& location, const std::wstring& id, const std::uint32_t& number,
                      const bool& readOnly)
{
    bool selected = false;
    if (isShiftDown()) {
        bReadOnly_ = readOnly;
        selected = selectLocationFromArguments(location) && selectIdFromArguments(id) &&
                   selectNumberFromArguments(number);
    } else {
        selected = runOpenWizard(location, id, number, readOnly, 0);
    }
    return selected && createOrderDirectory() && openSelected();
}

bool Order::openExistingChain()
{
    const bool selected = isShiftDown() ? selectLocation() && selectId(false) && selectNumber(false) : runOpenWizard(2);
    return selected && openSelectedExisting();
}

bool Order::createChain()
{
    bool selected = false;
    if (isShiftDown()) {
        bNew_ = true;
        selected = selectLocation() && selectId(true) && selectNumber(true);
    } else {
        selected = runOpenWizard(1);
    }
    return selected && createSelected();
}

bool Order::openSelected()
{
    const bool ok = createTmpDirectory() && createNumberDirectory(uNumber_) && lockOrder() &&
                    createCustomerFile(!bCreated_) && createContactFile(!bCreated_) &&
                    createDiamondFile(!bCreated_) && createConfigFile(!bCreated_) && loadCustomer(bCreated_) &&
                    loadContacts() && loadConfig() && (!bCreated_ || writeNewDataFile()) && showOrderPanel();
    if (!ok)
        return removeCreatedDirectory();
    finishOpen();
    return true;
}

bool Order::openSelectedExisting()
{
    if (!Tuvrin::directoryExists(getDirectory())) {
        Zorvel::showMessage(L"Der angegebene Auftrag existiert nicht???\nDieser Fehler sollte nie auftreten!\n",
                    MessageKind::Error);
        return false;
    }
    const bool ok = lockOrder() && createTmpDirectory() && createNumberDirectory(uNumber_) &&
                    createConfigFile(true) && loadCustomer(false) && loadContacts() && loadConfig() &&
                    showOrderPanel();
    if (ok)
        finishOpen();
    return ok;
}

bool Order::createSelected()
{
    if (Tuvrin::directoryExists(getDirectory())) {
        Zorvel::showMessage(L"Der angegebene Auftrag existiert bereits!\n"
                    L"Öffnen Sie diesen Auftrag, statts ihn neu zu erstellen.",
                    MessageKind::Error);
        return false;
    }
    if (!createOrderDirectory())
        return false;
    const bool ok = createTmpDirectory() && createNumberDirectory(uNumber_) && lockOrder() &&
                    createCustomerFile(false) && createContactFile(false) && createDiamondFile(false) &&
                    createConfigFile(false) && loadCustomer(true) && loadContacts() && loadConfig() &&
                    showOrderPanel() && save();
    if (!ok)
        return removeCreatedDirectory();
    finishOpen();
    return true;
}

bool Order::showOrderPanel()
{
    if (panOrder_) {
        Zorvel::showMessage(L"Programmierfehler?\nZeiger auf panOrder_ ist kein nullptr.", MessageKind::Error);
        return false;
    }
    if (wxWindow* parent = mainWindow())
        panOrder_ = new GuiPanelOrder(parent, bReadOnly_);
    if (panOrder_ && oOrder_ && oOrder_->showOrder(panOrder_)) {
        // The keys go to the positions, the arrows move through them at once.
        panOrder_->grdPosition->SetFocus();
        reportUnreadableProtocols();
        return true;
    }
    Zorvel::showMessage(L"Der Auftrag konnte nicht in das Formular eingetragen werden!", MessageKind::Error);
    return false;
}

bool Order::writeNewDataFile()
{
    if (oOrder_->save())
        return true;
    Zorvel::showMessage(L"Der Auftrag konnte nicht geschrieben werden!", MessageKind::Error);
    return false;
}

void Order::finishOpen()
{
    updateTitle();
    setModified(false);
    writeCompanyScript();
    writeStartScript();
}

} // namespace Zorvel
