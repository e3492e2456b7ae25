#pragma once
// The settings dialog "Rechnungseinstellungen": the invoice settings, "Rechnung.cfg" in the
// company directory.
#include "dialogs/GuiDialogPropertyStore.h"

namespace Zorvel {

class GuiDialogPropertyInvoice : public GuiDialogPropertyStore {
public:
    explicit GuiDialogPropertyInvoice(wxWindow* parent);
    ~GuiDialogPropertyInvoice() override;

protected:
    SheetStore getStore() override;
};

} // namespace Zorvel
