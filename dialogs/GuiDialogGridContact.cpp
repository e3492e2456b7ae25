/*
 * Shows one contact store, either that of the current order or one given by the caller. Both
 * constructors fix oProvider_ and then run the same open().
 */
#include "dialogs/GuiDialogGridContact.h"

#include "base/Trace.h"
#include "data/ProviderPersonContact.h"
#include "orders/Order.h"

namespace Zorvel {

namespace {

const wchar_t* const subject = L"Die Liste der Ansprechpartner";
constexpr int nameColumn = 0;

} // namespace

// Order::oCurrent_ is read once, here; an order made current later does not change this dialog's
// store.
GuiDialogGridContact::GuiDialogGridContact(wxWindow* parent)
    : GuiDialogGridList(parent, subject, nameColumn)
    , oProvider_(Order::oCurrent_ ? Order::oCurrent_->oContact_ : nullptr)
{
    Tuvrin::debugLine("+GuiDialogGridContact");
    open();
}

GuiDialogGridContact::GuiDialogGridContact(ProviderPersonContact* provider, wxWindow* parent)
    : GuiDialogGridList(parent, subject, nameColumn)
    , oProvider_(provider)
{
    Tuvrin::debugLine("+GuiDialogGridContact(ptr)");
    open();
}

GuiDialogGridContact::~GuiDialogGridContact()
{
    Tuvrin::debugLine("-GuiDialogGridContact");
    oProvider_ = nullptr;
}

// Needs oProvider_ set: openList() reaches it through store().
void GuiDialogGridContact::open()
{
    SetTitle("Ansprechpartner des Kunden");
    setWindowIcon("win32|mssvp.dll|507");
    openList();
}

GuiDialogGridList::ListStore GuiDialogGridContact::store() const
{
    return listStore(oProvider_);
}

} // namespace Zorvel
