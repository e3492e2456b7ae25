#pragma once
// The steps that every settings sheet shares: visiting its properties through the store's
// dispatch (each property as its (section, key) pair), placing the splitter after a fill, and
// greying everything out while the store is read-only. Checking an edit is the store base's
// validateProperty.
#include "data/Provider.h"

class wxPropertyGrid;

namespace Zorvel {

// Hands every property of the grid that is not a category (hidden ones included) to the
// store's dispatchProperty with the function, in the grid's order.
void dispatchAllProperties(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& function);

// Moves the splitter as far left as the labels allow, then 10 pixels further, so no label is
// cut and the values keep a small gap.
void fitSplitterToLabels(wxPropertyGrid* grid);

// Disables every property of the grid that is not a category (hidden ones included).
void disableAllProperties(wxPropertyGrid* grid);

} // namespace Zorvel
