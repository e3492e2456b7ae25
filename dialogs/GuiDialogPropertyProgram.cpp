/*
 * Lets the shared settings dialog edit the program store and adds a check on closing: onClose()
 * asks the store whether a restart is needed and shows a warning before the base class handles the
 * event.
 */
#include "dialogs/GuiDialogPropertyProgram.h"

#include "app/Main.h"
#include "base/Trace.h"
#include "data/ProviderProgram.h"
#include "guilib/MessageBox.h"

namespace Zorvel {

GuiDialogPropertyProgram::GuiDialogPropertyProgram(wxWindow* parent)
    : GuiDialogPropertyStore(parent, wxString(L"Programmeinstellungen"), "win32|imageres.dll|114",
                             L"Die Programmeinstellungen")
{
    Tuvrin::debugLine("+GuiDialogPropertyProgram");
    openSheet();
}

GuiDialogPropertyProgram::~GuiDialogPropertyProgram()
{
    Tuvrin::debugLine("-GuiDialogPropertyProgram");
}

void GuiDialogPropertyProgram::onClose(wxCloseEvent& event)
{
    ProviderProgram* program = Main::getProgramProvider();
    // The dialog also opens without a store, and closing it must still work then.
    if (program && program->isRestartRequired())
        showMessage(L"Neustart des Programms erforderlich!\n\nEs wurden Änderungen an den Einstellungen "
                    L"vorgenommen,\ndie einen Neustart des Programms benötigen.\nDas Ignorieren des Neustarts kann "
                    L"zu Fehlverhalten,\nDatenverlust oder zum Programmabsturz führen!",
                    MessageKind::Warning, this);
    // Runs last, because the message box above needs this dialog as its parent.
    GuiDialogPropertyStore::onClose(event);
}

GuiDialogPropertyStore::SheetStore GuiDialogPropertyProgram::getStore()
{
    return SheetStore::of(Main::getProgramProvider());
}

} // namespace Zorvel
