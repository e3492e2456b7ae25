#pragma once
// Base of the application's frames (the main window): a top-level frame with the standard
// frame style and no parent. Icons and event bindings are the derived frame's business.
#include "app/Gui.h"

#include <wx/frame.h>

namespace Zorvel {

class GuiForm : public Gui, public wxFrame {
public:
    GuiForm();
    ~GuiForm() override;

    // Minimum size and size 480 x 640 (a portrait frame); the position stays.
    virtual void initLayout();
};

} // namespace Zorvel
