/*
 * Ties the shared settings sheet to one customer store, either that of the open order or one the
 * caller passes in. Both constructors set oProvider_ before they call openSheet, and getStore
 * wraps whatever it holds.
 */
#include "dialogs/GuiDialogPropertyCustomer.h"

#include "base/Trace.h"
#include "data/ProviderEntityCustomer.h"
#include "orders/Order.h"

namespace Zorvel {

namespace {

const wchar_t* const title = L"Einstellungen des Kunden";
const char* const iconArtId = "win32|imageres.dll|130";
const wchar_t* const subject = L"Die Einstellungen des Kunden";

// Null while no order is open; getStore then passes that null on to SheetStore::of.
ProviderEntityCustomer* openOrderCustomer()
{
    return Order::oCurrent_ ? Order::oCurrent_->oCustomer_ : nullptr;
}

} // namespace

GuiDialogPropertyCustomer::GuiDialogPropertyCustomer(wxWindow* parent)
    : GuiDialogPropertyStore(parent, wxString(title), iconArtId, subject)
    , oProvider_(openOrderCustomer())
{
    Tuvrin::debugLine("+GuiDialogPropertyCustomer");
    openSheet();
}

GuiDialogPropertyCustomer::GuiDialogPropertyCustomer(ProviderEntityCustomer* store, wxWindow* parent)
    : GuiDialogPropertyStore(parent, wxString(title), iconArtId, subject)
    , oProvider_(store)
{
    Tuvrin::debugLine("+GuiDialogPropertyCustomer(ptr)");
    openSheet();
}

GuiDialogPropertyCustomer::~GuiDialogPropertyCustomer()
{
    Tuvrin::debugLine("-GuiDialogPropertyCustomer");
    // Drops the pointer without deleting the store, which this dialog did not create.
    oProvider_ = nullptr;
}

GuiDialogPropertyStore::SheetStore GuiDialogPropertyCustomer::getStore()
{
    return SheetStore::of(oProvider_);
}

} // namespace Zorvel
