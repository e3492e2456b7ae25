// The selection step of the open chains: which storage location, order ID and number an open
// works on. The values given to an open are taken as they are when they name an existing number
// of an existing order and pass the open wizard's check; whatever would create something new
// needs the user's confirmation in the wizard.
#include "orders/Order.h"

#include "orders/OpenChoice.h"

namespace Zorvel {

bool Order::runOpenWizard(const std::wstring& location, const std::wstring& id, const std::uint32_t& number,
                          const bool& readOnly, [[maybe_unused]] const std::uint32_t& mode)
{
    // The mode decides only what the wizard preselects and shows once it is needed; which
    // values pass without it does not depend on the mode.
    const OpenChoice choice = OpenChoice::preselect(location, id, number, readOnly);
    if (choice.newOrder || !choice.firstFailure().empty())
        return false;
    sLocation_ = choice.location;
    sId_ = choice.id;
    uNumber_ = choice.number;
    bReadOnly_ = choice.readOnly;
    bNew_ = choice.newOrder;
    return true;
}

bool Order::runOpenWizard(const std::uint32_t& mode)
{
    return runOpenWizard(std::wstring(), std::wstring(), 0, false, mode);
}

} // namespace Zorvel
