/*
 * Creates the toolkit dialog in the constructor body and leads its close event through the virtual
 * onClose to oDestroy_.
 */
#include "app/GuiDialog.h"

#include "app/IconBundle.h"
#include "base/Trace.h"

namespace Zorvel {

GuiDialog::GuiDialog(wxWindow* parent, long style)
{
    Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style, wxEmptyString);
    Tuvrin::debugLine("+GuiDialog");
    SetIcons(iconBundle());
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) { onClose(event); });
}

GuiDialog::~GuiDialog()
{
    Tuvrin::debugLine("-GuiDialog");
}

void GuiDialog::onClose(wxCloseEvent&)
{
    oDestroy_.close(this);
}

void GuiDialog::initLayout()
{
    SetMinSize(wxSize(800, 600));
    SetSize(-1, -1, 800, 600, wxSIZE_USE_EXISTING);
}

bool GuiDialog::Show(bool show)
{
    return wxDialog::Show(show);
}

int GuiDialog::ShowModal()
{
    // The code is kept in a local so that afterModal can run between the end of the modal loop and
    // the return.
    const int code = wxDialog::ShowModal();
    oDestroy_.afterModal(this);
    return code;
}

} // namespace Zorvel
