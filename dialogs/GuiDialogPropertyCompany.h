#pragma once
// The settings dialog "Einstellungen der Firma": the company's own record, "Firma.cfg" in the
// company directory; saving it also gives the company folder its "Desktop.ini".
#include "dialogs/GuiDialogPropertyStore.h"

namespace Zorvel {

class GuiDialogPropertyCompany : public GuiDialogPropertyStore {
public:
    explicit GuiDialogPropertyCompany(wxWindow* parent);
    ~GuiDialogPropertyCompany() override;

protected:
    SheetStore getStore() override;
};

} // namespace Zorvel
