#pragma once
// The contact persons of a customer in a grid dialog ("Ansprechpartner des Kunden"): those of
// the open order, or those of a store the caller gives (the open wizard's preview of another
// order, on a read-only store). The store is not the dialog's: it belongs to the open order or
// to the caller and must outlive the dialog. Taking the grid back also refreshes the contact
// block of the order panel (the store does that). The name column takes the remaining width.
//
// Without a store (no order open) the grid stays empty and only Cancel and the close box do
// anything.
#include "dialogs/GuiDialogGridList.h"

namespace Zorvel {

class ProviderPersonContact;

class GuiDialogGridContact : public GuiDialogGridList {
public:
    // The contact persons of the open order; no store while no order is open.
    explicit GuiDialogGridContact(wxWindow* parent);
    // The contact persons of `provider`.
    GuiDialogGridContact(ProviderPersonContact* provider, wxWindow* parent);
    ~GuiDialogGridContact() override;

    // The store edited; not owned; may be null.
    ProviderPersonContact* oProvider_;

protected:
    ListStore store() const override;

private:
    void open();
};

} // namespace Zorvel
