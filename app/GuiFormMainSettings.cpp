// The menu "&Einstellungen" of the main window: each item opens a settings or list dialog
// modally; the dialog destroys itself when it is closed. The open order's customer and contact
// persons go through the order controller, which reports when no order is open.
#include "app/GuiFormMain.h"

#include "app/Main.h"
#include "app/MenuIds.h"
#include "dialogs/GuiDialogGridArticle.h"
#include "dialogs/GuiDialogGridTechnician.h"
#include "dialogs/GuiDialogPropertyCompany.h"
#include "dialogs/GuiDialogPropertyInvoice.h"
#include "dialogs/GuiDialogPropertyPrint.h"
#include "dialogs/GuiDialogPropertyProgram.h"
#include "orders/Order.h"

#include <wx/menu.h>

namespace Zorvel {

namespace {

// Names the dialog and shows it modally; its result means nothing here.
void showSettings(GuiDialog* dialog, const char* name)
{
    // The name has to be set before ShowModal, which blocks until the dialog is closed. By then
    // the dialog has begun its own destruction, so the pointer must not be used after that call.
    dialog->SetName(name);
    dialog->ShowModal();
}

} // namespace

// An item takes two calls, appendItem and a Bind for the same id; with the first alone it would
// show but do nothing. The order of the calls is the order in the menu. mnbMain_ must exist
// already, and a second call would append a second menu and bind the handlers twice.
void GuiFormMain::createSettingsMenu()
{
    mnuSettings_ = new wxMenu();
    appendItem(mnuSettings_, menuCustomer, "Kun&de", "Kundeneinstellungen.", "win32|imageres.dll|130", false);
    // Menu events arrive at the frame, and the id given last restricts this handler to its own
    // item.
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsCustomer, this, menuCustomer);
    appendItem(mnuSettings_, menuContacts, "Ansprech&partner", "Ansprechpartner des Kunden einstellen.",
               "win32|mssvp.dll|507", false);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsContacts, this, menuContacts);
    mnuSettings_->AppendSeparator();
    appendItem(mnuSettings_, menuCompany, "F&irma", "Firmeneinstellungen.", "win32|dsuiext.dll|4111", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsCompany, this, menuCompany);
    appendItem(mnuSettings_, menuTechnicians, "Techni&ker", "Techniker der Firma einstellen.", "win32|imageres.dll|79",
               true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsTechnicians, this, menuTechnicians);
    // A wide literal, because the text has an umlaut: a narrow one would be converted with the
    // encoding of the current locale.
    appendItem(mnuSettings_, menuInvoice, "Re&chnung", wxString(L"Einstellungen bezüglich der Rechnungen."),
               "win32|mmcndmgr.dll|30605", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsInvoice, this, menuInvoice);
    appendItem(mnuSettings_, menuArticles, "Artikel&liste", "Liste der vorhandenen Artikel einstellen.",
               "win32|dsuiext.dll|4113", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsArticles, this, menuArticles);
    mnuSettings_->AppendSeparator();
    appendItem(mnuSettings_, menuPrinter, "D&rucker", wxString(L"Einstellungen für das Drucken."),
               "win32|prnfldr.dll|5004", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsPrint, this, menuPrinter);
    appendItem(mnuSettings_, menuProgram, "Pr&ogramm", "Programmeinstellungen.", "win32|imageres.dll|114", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsProgram, this, menuProgram);
    // Append hands the menu over to the menu bar, which deletes it; mnuSettings_ is only a
    // reference from here on.
    mnbMain_->Append(mnuSettings_, "&Einstellungen");
}

// Takes no event, so it can also be called from outside the menu. The text is chosen after
// showCustomer has returned, and false leads to the failure text.
void GuiFormMain::showCustomerSettings()
{
    Main::setStatusText(Order::showCustomer() ? L"Kundenkonfiguration geöffnet."
                                              : L"Kundenkonfiguration konnte nicht geöffnet werden.");
}

// Works like showCustomerSettings, with the result of showContacts choosing the text.
void GuiFormMain::showContactSettings()
{
    Main::setStatusText(Order::showContacts() ? L"Liste der Ansprechpartner geöffnet."
                                              : L"Liste der Ansprechpartner konnte nicht geöffnet werden.");
}

void GuiFormMain::onSettingsCustomer(wxCommandEvent&)
{
    showCustomerSettings();
}

void GuiFormMain::onSettingsContacts(wxCommandEvent&)
{
    showContactSettings();
}

void GuiFormMain::onSettingsCompany(wxCommandEvent&)
{
    // The main window as parent keeps the dialog in front of it. The pointer goes straight to
    // showSettings and is not kept.
    showSettings(new GuiDialogPropertyCompany(this), "dlgPropertyCompany");
}

void GuiFormMain::onSettingsTechnicians(wxCommandEvent&)
{
    showSettings(new GuiDialogGridTechnician(this), "dlgGridTechnician");
}

void GuiFormMain::onSettingsInvoice(wxCommandEvent&)
{
    showSettings(new GuiDialogPropertyInvoice(this), "dlgPropertyInvoice");
}

void GuiFormMain::onSettingsArticles(wxCommandEvent&)
{
    showSettings(new GuiDialogGridArticle(this), "dlgGridArticle");
}

void GuiFormMain::onSettingsPrint(wxCommandEvent&)
{
    showSettings(new GuiDialogPropertyPrint(this), "dlgPropertyPrint");
}

void GuiFormMain::onSettingsProgram(wxCommandEvent&)
{
    showSettings(new GuiDialogPropertyProgram(this), "dlgPropertyProgram");
}

} // namespace Zorvel
