// The order controller's lifetime, its menu state and the accessors of the open order.
#include "orders/Order.h"

#include "app/GuiFormMain.h"
#include "app/GuiPanelOrder.h"
#include "app/Main.h"
#include "app/MenuIds.h"
#include "base/Trace.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "guilib/MessageBox.h"
#include "orders/ProviderOrder.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace Zorvel {

namespace {

// Items usable only without an open order, and only with one.
constexpr int itemsWithoutOrder[] = {menuNew, menuOpen};
constexpr int itemsWithOrder[] = {menuSave,   menuSaveAs,     menuClose,    menuPrint,
                                  menuExport, menuCopyNumber, menuCustomer, menuContacts};

void enableItem(wxMenuBar& menus, int id, bool enable)
{
    if (menus.FindItem(id))
        menus.Enable(id, enable);
}

// A window this object owns may already be on its way out (closed by the user); the toolkit
// deletes it then, so it must not be destroyed twice.
void destroyWindow(wxWindow* window)
{
    if (window && !window->IsBeingDeleted())
        window->Destroy();
}

} // namespace

Order::Order()
{
    Tuvrin::debugLine("*Order");
    enableMenus(true);
}

Order::~Order()
{
    Tuvrin::debugLine("~Order");
    destroyWindow(dlgPosition_);
    dlgPosition_ = nullptr;
    destroyWindow(panOrder_);
    panOrder_ = nullptr;
    delete oOrder_;
    oOrder_ = nullptr;
    delete oContact_;
    oContact_ = nullptr;
    delete oCustomer_;
    oCustomer_ = nullptr;
    unlockOrder();
    enableMenus(false);
    sLocation_.clear();
    sId_.clear();
}

bool Order::reportNoOrder()
{
    showMessage(L"Kein Auftrag geladen!", MessageKind::Error);
    return false;
}

std::wstring Order::getId()
{
    return oCurrent_ ? oCurrent_->sId_ : std::wstring();
}

std::wstring Order::getLocation()
{
    return oCurrent_ ? oCurrent_->sLocation_ : std::wstring();
}

void Order::enableMenus(const bool& open)
{
    const Main* app = Main::get();
    wxMenuBar* menus = app && app->frmMain_ ? app->frmMain_->GetMenuBar() : nullptr;
    if (!menus)
        return;
    for (const int id : itemsWithoutOrder)
        enableItem(*menus, id, !open);
    for (const int id : itemsWithOrder)
        enableItem(*menus, id, open);
}

} // namespace Zorvel
