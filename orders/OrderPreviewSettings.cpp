// Looking into an order that is not open, from the open wizard: its contact persons or its
// customer settings in their dialog, on a store of its own that is read-only, so nothing the
// user changes there reaches a file or the open order. Nothing is locked.
#include "orders/Order.h"

#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "dialogs/GuiDialogGridContact.h"
#include "dialogs/GuiDialogPropertyCustomer.h"
#include "guilib/MessageBox.h"

namespace Zorvel {

namespace {

// Shows the dialog modally and deletes it at once, before the store it shows goes: a dialog
// that closed itself is only waiting in the toolkit's list of windows to delete.
void showAndDelete(wxDialog* dialog)
{
    dialog->ShowModal();
    delete dialog;
}

} // namespace

void Order::previewContacts(const std::wstring& location, const std::wstring& id)
{
    ProviderPersonContact store(previewDirectory(location, id));
    store.setReadOnly(true);
    showAndDelete(new GuiDialogGridContact(&store, mainWindow()));
}

void Order::previewCustomer(const std::wstring& location, const std::wstring& id)
{
    ProviderEntityCustomer store(previewDirectory(location, id));
    store.setReadOnly(true);
    showAndDelete(new GuiDialogPropertyCustomer(&store, mainWindow()));
}

} // namespace Zorvel
