#pragma once
// The settings dialog "Einstellungen des Kunden": the customer record of an order, "Kunde.cfg"
// in the order directory. Taking the sheet over also refreshes the open order's contact fields
// (the store does it). Without a store the dialog stays empty and inert (see
// GuiDialogPropertyStore).
#include "dialogs/GuiDialogPropertyStore.h"

namespace Zorvel {

class ProviderEntityCustomer;

class GuiDialogPropertyCustomer : public GuiDialogPropertyStore {
public:
    // Edits the customer store of the open order; without an open order there is none.
    explicit GuiDialogPropertyCustomer(wxWindow* parent);
    // Edits the given store (another order's, for a preview); the caller keeps owning it.
    GuiDialogPropertyCustomer(ProviderEntityCustomer* store, wxWindow* parent);
    ~GuiDialogPropertyCustomer() override;

    // The store edited; not owned, may be null.
    ProviderEntityCustomer* oProvider_;

protected:
    SheetStore getStore() override;
};

} // namespace Zorvel
