// The order panel's buttons for the customer's settings and for the order as a whole. They
// work for a read-only order too: the dialogs and commands behind them keep the read-only state
// themselves.
#include "app/GuiPanelOrder.h"

#include "app/GuiFormMain.h"
#include "orders/Order.h"

#include <wx/button.h>

namespace Zorvel {

void GuiPanelOrder::bindSettingsCommands()
{
    btnControlSettingsCustomer->Bind(wxEVT_BUTTON, &GuiPanelOrder::onSettingsCustomer, this);
    btnControlSettingsCustomer->Enable();
    btnControlSettingsContact_->Bind(wxEVT_BUTTON, &GuiPanelOrder::onSettingsContact, this);
    btnControlSettingsContact_->Enable();
    btnControlOrderDiamond->Bind(wxEVT_BUTTON, &GuiPanelOrder::onOrderDiamond, this);
    btnControlOrderDiamond->Enable();
    btnControlOrderDirectory->Bind(wxEVT_BUTTON, &GuiPanelOrder::onOrderDirectory, this);
    btnControlOrderDirectory->Enable();
}

void GuiPanelOrder::onSettingsCustomer(wxCommandEvent&)
{
    GuiFormMain::showCustomerSettings();
}

void GuiPanelOrder::onSettingsContact(wxCommandEvent&)
{
    GuiFormMain::showContactSettings();
}

void GuiPanelOrder::onOrderDiamond(wxCommandEvent&)
{
    Order::editDiamondFile();
}

void GuiPanelOrder::onOrderDirectory(wxCommandEvent&)
{
    Order::openDirectory();
}

} // namespace Zorvel
