#include "data/OrderContact.h"

#include "orders/Order.h"
#include "orders/ProviderOrder.h"

namespace Zorvel {

void refreshOrderContact()
{
    const Order* order = Order::oCurrent_;
    if (order && order->oOrder_)
        ProviderOrder::showContact(order->panOrder_);
}

} // namespace Zorvel
