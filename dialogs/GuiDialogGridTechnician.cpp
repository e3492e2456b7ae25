/*
 * Plugs the technician store from Main into the shared list dialog, asking Main again for each
 * sequence.
 */
#include "dialogs/GuiDialogGridTechnician.h"

#include "app/Main.h"
#include "base/Trace.h"
#include "data/ProviderPersonTechnician.h"

namespace Zorvel {

GuiDialogGridTechnician::GuiDialogGridTechnician(wxWindow* parent)
    : GuiDialogGridList(parent, L"Die Liste der Techniker", 0)
{
    Tuvrin::debugLine("+GuiDialogGridTechnician");
    SetTitle("Techniker der Firma");
    setWindowIcon("win32|imageres.dll|79");
    // Follows title and icon, so an error box raised while opening finds the dialog already
    // labelled.
    openList();
}

GuiDialogGridTechnician::~GuiDialogGridTechnician()
{
    Tuvrin::debugLine("-GuiDialogGridTechnician");
}

GuiDialogGridList::ListStore GuiDialogGridTechnician::store() const
{
    return listStore(Main::getTechnicianProvider());
}

} // namespace Zorvel
