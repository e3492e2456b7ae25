/*
 * Binds the invoice store to the shared settings dialog, which reaches it through getStore().
 */
#include "dialogs/GuiDialogPropertyInvoice.h"

#include "app/Main.h"
#include "base/Trace.h"
#include "data/ProviderInvoice.h"

namespace Zorvel {

GuiDialogPropertyInvoice::GuiDialogPropertyInvoice(wxWindow* parent)
    : GuiDialogPropertyStore(parent, wxString(L"Rechnungseinstellungen"), "win32|mmcndmgr.dll|30605",
                             L"Die Rechnungseinstellungen")
{
    Tuvrin::debugLine("+GuiDialogPropertyInvoice");
    // Called here and not in the base constructor, where the virtual getStore() would not yet
    // reach this class.
    openSheet();
}

GuiDialogPropertyInvoice::~GuiDialogPropertyInvoice()
{
    Tuvrin::debugLine("-GuiDialogPropertyInvoice");
}

GuiDialogPropertyStore::SheetStore GuiDialogPropertyInvoice::getStore()
{
    return SheetStore::of(Main::getInvoiceProvider());
}

} // namespace Zorvel
