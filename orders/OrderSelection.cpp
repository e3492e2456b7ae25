// The selection step of the open chains: which storage location, order ID and number an open
// works on. The values given to an open are taken as they are when they name an existing number
// of an existing order and pass the open wizard's check; whatever would create something new,
// and whatever fails the check, is shown in the wizard for the user to choose or confirm.
#include "orders/Order.h"

#include "app/Main.h"
#include "dialogs/GuiDialogOpen.h"
#include "orders/OpenChoice.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

namespace Zorvel {

bool Order::runOpenWizard(const std::wstring& location, const std::wstring& id, const std::uint32_t& number,
                          const bool& readOnly, const std::uint32_t& mode)
{
    // What the wizard would preselect and accept without being shown; checked without a window.
    const OpenChoice choice = OpenChoice::preselect(location, id, number, readOnly);
    if (!choice.newOrder && choice.firstFailure().empty()) {
        sLocation_ = choice.location;
        sId_ = choice.id;
        uNumber_ = choice.number;
        bReadOnly_ = choice.readOnly;
        bNew_ = false;
        return true;
    }
    auto* wizard = new GuiDialogOpen(location, id, number, readOnly, mode, Main::getMainWindow());
    wizard->ShowModal();
    // The toolkit deletes the wizard only when it is idle again, so the choice is still there.
    const bool accepted = wizard->bAccepted_;
    if (accepted) {
        sLocation_ = wizard->getSelectedPath();
        sId_ = wizard->getSelectedOrderId();
        uNumber_ = wizard->getSelectedNumber();
        bReadOnly_ = wizard->chkIdOpen_->GetValue();
        bNew_ = wizard->rbnIdNew_->GetValue() || wizard->rbnNumberNew_->GetValue();
    }
    wizard->Destroy();
    return accepted;
}

bool Order::runOpenWizard(const std::uint32_t& mode)
{
    return runOpenWizard(std::wstring(), std::wstring(), 0, false, mode);
}

} // namespace Zorvel
