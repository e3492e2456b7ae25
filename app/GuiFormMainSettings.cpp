// The main window's commands that copy the open order and open the list settings.
#include "app/GuiFormMain.h"

#include "app/Main.h"
#include "dialogs/GuiDialogGridArticle.h"
#include "dialogs/GuiDialogGridTechnician.h"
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

void GuiFormMain::onSettingsContacts(wxCommandEvent&)
{
    Main::setStatusText(Order::showContacts() ? L"Liste der Ansprechpartner geöffnet."
                                              : L"Liste der Ansprechpartner konnte nicht geöffnet werden.");
}

// The settings dialogs destroy themselves when they are closed.
void GuiFormMain::onSettingsTechnicians(wxCommandEvent&)
{
    auto* dialog = new GuiDialogGridTechnician(this);
    dialog->SetName("dlgGridTechnician");
    dialog->ShowModal();
}

void GuiFormMain::onSettingsArticles(wxCommandEvent&)
{
    auto* dialog = new GuiDialogGridArticle(this);
    dialog->SetName("dlgGridArticle");
    dialog->ShowModal();
}

} // namespace Zorvel
