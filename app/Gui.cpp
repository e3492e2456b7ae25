#include "app/Gui.h"

#include "base/Trace.h"
#include "guilib/ArtControls.h"

#include <algorithm>

#include <wx/grid.h>

namespace Zorvel {

namespace {

// Sizes the columns from..to-1 except `skip` to their contents (the result becomes their
// minimum width) and returns the width they take.
int autoSizeColumns(wxGrid& grid, int from, int to, int skip)
{
    int used = 0;
    for (int i = from; i < to; ++i) {
        if (i == skip)
            continue;
        grid.AutoSizeColumn(i, true);
        used += grid.GetColSize(i);
    }
    return used;
}

// The width the grid shows its row labels and cells in: its client width less a vertical scroll
// bar. GTK draws the bar over the client area, and the grid keeps its cells clear of it.
int shownWidth(const wxGrid& grid)
{
    const int client = grid.GetClientSize().GetWidth();
    const wxWindow* cells = grid.GetGridWindow();
    return cells ? std::min(client, grid.GetRowLabelSize() + cells->GetClientSize().GetWidth()) : client;
}

} // namespace

Gui::Gui()
{
    Tuvrin::debugLine("*Gui");
}

Gui::~Gui()
{
    Tuvrin::debugLine("~Gui");
}

void Gui::fitGridColumn(wxGrid* grid, const int& column)
{
    if (!grid)
        return;
    const int columns = grid->GetNumberCols();
    const int labels = grid->GetRowLabelSize();
    if (column >= 0 && column < columns) {
        const int rest = shownWidth(*grid) - labels - autoSizeColumns(*grid, 0, columns, column);
        if (rest >= 1)
            grid->SetColSize(column, rest);
        return;
    }
    const int used = labels + autoSizeColumns(*grid, 0, columns - 1, -1);
    if (columns < 1)
        return;
    const int rest = shownWidth(*grid) - used - 1;
    if (rest >= 0)
        grid->SetColSize(columns - 1, rest);
}

wxButton* Gui::createButton(wxWindow* parent, const wxString& label, const wxString& artId, const wxString& tooltip,
                            const wxString& name)
{
    return Ondari::createArtButton(parent, label, artId, tooltip, name);
}

} // namespace Zorvel
