#pragma once
// The steps that every settings sheet shares: visiting its properties through the store's
// dispatch (each property as its (section, key) pair), checking an edit through the same
// dispatch, placing the splitter after a fill, and greying everything out while the store is
// read-only.
#include "data/Provider.h"

class wxPropertyGrid;
class wxPropertyGridEvent;

namespace Zorvel {

// Hands every property of the grid that is not a category (hidden ones included) to the
// store's dispatchProperty with the function, in the grid's order.
void dispatchAllProperties(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& function);

// The checking function of a store's validateProperty: runs the store's validateValue with the
// event it is bound to and the (property, section, key, value) that dispatchProperty hands over.
template <typename Store>
Provider::PropertyFunction bindValidateValue(Store& store, wxPropertyGridEvent& event)
{
    return [&store, &event](wxPGProperty* property, wxString section, wxString key, wxVariant value) {
        store.validateValue(event, property, section, key, value);
    };
}

// Moves the splitter as far left as the labels allow, then 10 pixels further, so no label is
// cut and the values keep a small gap.
void fitSplitterToLabels(wxPropertyGrid* grid);

// Disables every property of the grid that is not a category (hidden ones included).
void disableAllProperties(wxPropertyGrid* grid);

} // namespace Zorvel
