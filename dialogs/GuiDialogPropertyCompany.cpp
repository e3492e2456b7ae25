/*
 * Supplies the shared settings sheet with the company's title, icon and subject and, through
 * getStore, with the company provider held by Main.
 */
#include "dialogs/GuiDialogPropertyCompany.h"

#include "app/Main.h"
#include "base/Trace.h"
#include "data/ProviderEntityCompany.h"

namespace Zorvel {

GuiDialogPropertyCompany::GuiDialogPropertyCompany(wxWindow* parent)
    : GuiDialogPropertyStore(parent, wxString(L"Einstellungen der Firma"), "win32|dsuiext.dll|4111",
                             L"Die Einstellungen der Firma")
{
    Tuvrin::debugLine("+GuiDialogPropertyCompany");
    // Called here because a virtual call from a base constructor would not reach this class's
    // getStore.
    openSheet();
}

GuiDialogPropertyCompany::~GuiDialogPropertyCompany()
{
    Tuvrin::debugLine("-GuiDialogPropertyCompany");
}

GuiDialogPropertyStore::SheetStore GuiDialogPropertyCompany::getStore()
{
    return SheetStore::of(Main::getCompanyProvider());
}

} // namespace Zorvel
