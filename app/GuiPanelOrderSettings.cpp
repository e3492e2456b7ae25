// The order panel's buttons for the customer's settings and for the order as a whole. They
// work for a read-only order too: the dialogs and commands behind them keep the read-only state
// themselves.
#include "app/GuiPanelOrder.h"

#include "app/Main.h"
#include "orders/Order.h"

#include <wx/button.h>

namespace Zorvel {

void GuiPanelOrder::bindSettingsCommands()
{
    btnControlSettingsContact_->Bind(wxEVT_BUTTON, &GuiPanelOrder::onSettingsContact, this);
    btnControlSettingsContact_->Enable();
    btnControlOrderDirectory->Bind(wxEVT_BUTTON, &GuiPanelOrder::onOrderDirectory, this);
    btnControlOrderDirectory->Enable();
}

void GuiPanelOrder::onSettingsContact(wxCommandEvent&)
{
    Main::setStatusText(Order::showContacts() ? L"Liste der Ansprechpartner geöffnet."
                                              : L"Liste der Ansprechpartner konnte nicht geöffnet werden.");
}

void GuiPanelOrder::onOrderDirectory(wxCommandEvent&)
{
    Order::openDirectory();
}

} // namespace Zorvel
