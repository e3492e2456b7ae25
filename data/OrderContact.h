#pragma once
// The contact fields of the open order's panel show the customer's name and contact person;
// the customer store and the contact-person list refresh them after their editor was taken
// back.

namespace Zorvel {

// Lets the open order's panel show its customer and contact person again; nothing while no
// order is open or its data file is not loaded yet.
void refreshOrderContact();

} // namespace Zorvel
