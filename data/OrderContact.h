#pragma once
// The contact fields of the open order's panel show the customer's name and contact person;
// the customer store and the contact-person list refresh them after their editor was taken
// back. The open order lives in the order controller above the stores, so the application
// names the function that refreshes them (setOrderContactRefresh) when it starts.

namespace Zorvel {

// Lets the open order's panel show its customer and contact person again; nothing while no
// order is open or its data file is not loaded yet, and nothing before the application named
// the function.
void refreshOrderContact();

using OrderContactRefresh = void (*)();
void setOrderContactRefresh(OrderContactRefresh refresh);

} // namespace Zorvel
