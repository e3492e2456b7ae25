/*
 * Holds one replaceable function pointer behind an accessor; setting it to null makes a refresh do
 * nothing again.
 */
#include "data/OrderContact.h"

namespace Zorvel {

namespace {

OrderContactRefresh& currentRefresh()
{
    static OrderContactRefresh refresh = nullptr;
    return refresh;
}

} // namespace

void refreshOrderContact()
{
    if (const OrderContactRefresh refresh = currentRefresh())
        refresh();
}

void setOrderContactRefresh(OrderContactRefresh refresh)
{
    currentRefresh() = refresh;
}

} // namespace Zorvel
