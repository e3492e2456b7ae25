#pragma once
// The settings dialog "Druckereinstellungen": the printer settings, "Drucker.cfg" in the
// company directory.
#include "dialogs/GuiDialogPropertyStore.h"

namespace Zorvel {

class GuiDialogPropertyPrint : public GuiDialogPropertyStore {
public:
    explicit GuiDialogPropertyPrint(wxWindow* parent);
    ~GuiDialogPropertyPrint() override;

protected:
    SheetStore getStore() override;
};

} // namespace Zorvel
