#include "data/PropertySheet.h"

#include <functional>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

// The toolkit's default iteration: every property except the categories, hidden ones too.
void forEachProperty(wxPropertyGrid* grid, const std::function<void(wxPGProperty*)>& visit)
{
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it)
        visit(*it);
}

} // namespace

void dispatchAllProperties(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& function)
{
    forEachProperty(grid, [&](wxPGProperty* property) { store.dispatchProperty(property, function); });
}

void fitSplitterToLabels(wxPropertyGrid* grid)
{
    grid->SetSplitterLeft(false);
    grid->SetSplitterPosition(grid->GetSplitterPosition(0) + 10, 0);
}

void disableAllProperties(wxPropertyGrid* grid)
{
    forEachProperty(grid, [](wxPGProperty* property) { property->Enable(false); });
}

} // namespace Zorvel
