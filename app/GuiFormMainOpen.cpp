// The main window's commands that open an order: a new one ("&Neu") or an existing one
// ("Ö&ffnen"), each with its outcome in the status line.
#include "app/GuiFormMain.h"

#include "app/Main.h"
#include "app/MenuIds.h"
#include "orders/Order.h"

#include <wx/menu.h>

namespace Zorvel {

void GuiFormMain::appendOrderItems()
{
    appendItem(mnuFile_, menuNew, "&Neu\tCtrl+N", "Neuer Auftrag.", "win32|ieframe.dll|31062", true);
    Bind(wxEVT_MENU, &GuiFormMain::onNew, this, menuNew);
    appendItem(mnuFile_, menuOpen, wxString(L"Ö&ffnen\tCtrl+O"), wxString(L"Auftrag öffnen."), "win32|shell32.dll|16772",
               true);
    Bind(wxEVT_MENU, &GuiFormMain::onOpen, this, menuOpen);
}

void GuiFormMain::onNew(wxCommandEvent&)
{
    Main::setStatusText(Order::create() ? L"Auftrag wurde erfolgreich erstellt." : L"Auftrag konnte nicht erzeugt werden.");
}

void GuiFormMain::onOpen(wxCommandEvent&)
{
    Main::setStatusText(Order::openExisting() ? L"Auftrag wurde erfolgreich geöffnet."
                                              : L"Auftrag konnte nicht geöffnet werden.");
}

} // namespace Zorvel
