// The main window's commands that copy the open order: to another place ("Speichern unter...")
// and to a new number ("Neu aus diesem...").
#include "app/GuiFormMain.h"

#include "app/Main.h"
#include "orders/Order.h"

namespace Zorvel {

void GuiFormMain::onSaveAs(wxCommandEvent&)
{
    Main::setStatusText(Order::saveAs() ? L"Auftrag erfolgreich in einem anderen Ort gespeichert."
                                        : L"Auftrag konnte nicht in einem anderen Ort gespeichert werden.");
}

void GuiFormMain::onCopyOrder(wxCommandEvent&)
{
    const bool copied = Order::oCurrent_ && Order::copyNumber();
    Main::setStatusText(copied ? L"Auftrag erfolgreich kopiert." : L"Auftrag konnte nicht kopiert werden.");
}

} // namespace Zorvel
