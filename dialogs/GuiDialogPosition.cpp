#include "dialogs/GuiDialogPosition.h"

#include "app/GuiPanelPosition.h"
#include "base/Trace.h"

namespace Zorvel {

GuiDialogPosition::GuiDialogPosition(wxWindow* parent, const std::uint32_t& position, const bool& readOnly)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER)
{
    Tuvrin::debugLine("+GuiDialogPosition");
    SetName("dlgPosition");
    // The panel is the only child: the toolkit sizes it to the whole client area.
    panPosition_ = new GuiPanelPosition(this, position, readOnly);
    initLayout();
}

GuiDialogPosition::~GuiDialogPosition()
{
    Tuvrin::debugLine("-GuiDialogPosition");
    delete panPosition_;
    panPosition_ = nullptr;
}

} // namespace Zorvel
