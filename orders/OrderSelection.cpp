// The selection step of the open chains: which storage location, order ID and number an open
// works on. The values given to an open are taken as they are when they name an existing number
// of an existing order and pass the open wizard's check; whatever would create something new,
// and whatever fails the check, is shown in the wizard for the user to choose or confirm.
#include "orders/Order.h"

#include "dialogs/GuiDialogOpen.h"
#include "guilib/MessageBox.h"
#include "orders/OpenWizardModel.h"

namespace Zorvel {

bool Order::runOpenWizard(const std::wstring& location, const std::wstring& id, const std::uint32_t& number,
                          const bool& readOnly, const std::uint32_t& mode)
{
    // The wizard's own preselection, made without a window: what it accepts silently is taken.
    OpenWizardModel preselected;
    preselected.preset(location, id, number, readOnly, mode);
    if (preselected.acceptsSilently()) {
        takeWizardChoice(preselected);
        return true;
    }
    auto* wizard = new GuiDialogOpen(location, id, number, readOnly, mode, mainWindow());
    wizard->ShowModal();
    // The toolkit deletes the wizard only when it is idle again, so the choice is still there.
    const bool accepted = wizard->bAccepted_;
    if (accepted)
        takeWizardChoice(wizard->currentModel());
    wizard->Destroy();
    return accepted;
}

void Order::takeWizardChoice(const OpenWizardModel& choice)
{
    sLocation_ = choice.selectedPath();
    sId_ = choice.selectedOrderId();
    uNumber_ = choice.selectedNumber();
    bReadOnly_ = choice.bReadOnly_;
    bNew_ = choice.isNewChoice();
}

bool Order::runOpenWizard(const std::uint32_t& mode)
{
    return runOpenWizard(std::wstring(), std::wstring(), 0, false, mode);
}

} // namespace Zorvel
