// The menu "&Einstellungen" of the main window: each item opens a settings or list dialog
// modally; the dialog destroys itself when it is closed.
#include "app/GuiFormMain.h"

#include "app/MenuIds.h"
#include "dialogs/GuiDialogPropertyCompany.h"
#include "dialogs/GuiDialogPropertyInvoice.h"
#include "dialogs/GuiDialogPropertyPrint.h"
#include "dialogs/GuiDialogPropertyProgram.h"

#include <wx/menu.h>

namespace Zorvel {

namespace {

// Names the dialog and shows it modally; its result means nothing here.
void showSettings(GuiDialog* dialog, const char* name)
{
    dialog->SetName(name);
    dialog->ShowModal();
}

} // namespace

void GuiFormMain::createSettingsMenu()
{
    mnuSettings_ = new wxMenu();
    // "Kun&de" and "Ansprech&partner" (the open order's customer and contact persons) come first.
    mnuSettings_->AppendSeparator();
    appendItem(mnuSettings_, menuCompany, "F&irma", "Firmeneinstellungen.", "win32|dsuiext.dll|4111", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsCompany, this, menuCompany);
    // "Techni&ker" (the company's technicians) follows the company.
    appendItem(mnuSettings_, menuInvoice, "Re&chnung", wxString(L"Einstellungen bezüglich der Rechnungen."),
               "win32|mmcndmgr.dll|30605", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsInvoice, this, menuInvoice);
    // "Artikel&liste" (the article list) follows the invoices.
    mnuSettings_->AppendSeparator();
    appendItem(mnuSettings_, menuPrinter, "D&rucker", wxString(L"Einstellungen für das Drucken."),
               "win32|prnfldr.dll|5004", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsPrint, this, menuPrinter);
    appendItem(mnuSettings_, menuProgram, "Pr&ogramm", "Programmeinstellungen.", "win32|imageres.dll|114", true);
    Bind(wxEVT_MENU, &GuiFormMain::onSettingsProgram, this, menuProgram);
    mnbMain_->Append(mnuSettings_, "&Einstellungen");
}

void GuiFormMain::onSettingsCompany(wxCommandEvent&)
{
    showSettings(new GuiDialogPropertyCompany(this), "dlgPropertyCompany");
}

void GuiFormMain::onSettingsInvoice(wxCommandEvent&)
{
    showSettings(new GuiDialogPropertyInvoice(this), "dlgPropertyInvoice");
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
