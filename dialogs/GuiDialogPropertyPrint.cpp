/*
 * Ties the print store to the shared settings dialog, whose sequences fetch it through getStore().
 */
#include "dialogs/GuiDialogPropertyPrint.h"

#include "app/Main.h"
#include "base/Trace.h"
#include "data/ProviderPrint.h"

namespace Zorvel {

GuiDialogPropertyPrint::GuiDialogPropertyPrint(wxWindow* parent)
    : GuiDialogPropertyStore(parent, wxString(L"Druckereinstellungen"), "win32|prnfldr.dll|5004",
                             L"Die Druckereinstellungen")
{
    Tuvrin::debugLine("+GuiDialogPropertyPrint");
    openSheet();
}

GuiDialogPropertyPrint::~GuiDialogPropertyPrint()
{
    Tuvrin::debugLine("-GuiDialogPropertyPrint");
}

GuiDialogPropertyStore::SheetStore GuiDialogPropertyPrint::getStore()
{
    // A null provider gives an empty SheetStore, which leaves the dialog without steps to run.
    return SheetStore::of(Main::getPrintProvider());
}

} // namespace Zorvel
