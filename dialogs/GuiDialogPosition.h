#pragma once
// The modal dialog in which one position of the open order is edited: a frame around the
// position editor panel, which is its only child, builds every control, sets the title and
// carries all behaviour, "OK" and "Abbrechen" included.
//
// The order controller creates it for one position, has the order store fill the panel, shows it
// modally and destroys it afterwards.
#include "app/GuiDialog.h"

#include <cstdint>

namespace Zorvel {

class GuiPanelPosition;

class GuiDialogPosition : public GuiDialog {
public:
    // The dialog on `parent` (the main window) for the position with index `position`; the
    // panel of a read-only order lets nothing be changed. Opens with 800 x 600 pixels, which is
    // also its minimum size.
    GuiDialogPosition(wxWindow* parent, const std::uint32_t& position, const bool& readOnly);
    // Deletes the panel before the toolkit destroys the remaining children.
    ~GuiDialogPosition() override;

    // The editor panel; owned; null only after the destructor deleted it.
    GuiPanelPosition* panPosition_ = nullptr;
};

} // namespace Zorvel
