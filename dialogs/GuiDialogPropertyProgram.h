#pragma once
// The settings dialog "Programmeinstellungen": the program's own settings, "Zorvel.cfg" in the
// working directory. Taking the sheet over applies the settings at once; a change that takes
// effect only after a restart (the company directory, the article separator) is announced
// whenever the dialog closes from then on, also after "&Abbrechen": the store keeps the need
// for a restart for the rest of the run.
#include "dialogs/GuiDialogPropertyStore.h"

namespace Zorvel {

class GuiDialogPropertyProgram : public GuiDialogPropertyStore {
public:
    explicit GuiDialogPropertyProgram(wxWindow* parent);
    ~GuiDialogPropertyProgram() override;

    // Every way of closing (OK, Cancel, the close box): warns when a restart is needed, then
    // destroys the dialog.
    void onClose(wxCloseEvent& event) override;

protected:
    SheetStore getStore() override;
};

} // namespace Zorvel
