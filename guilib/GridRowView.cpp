#include "guilib/GridRowView.h"

#include <algorithm>

#include <wx/grid.h>

namespace Ondari {

void showWholeRow(wxGrid& grid, int row)
{
    int unitX = 0;
    int unit = 0;
    grid.GetScrollPixelsPerUnit(&unitX, &unit);
    if (row < 0 || row >= grid.GetNumberRows() || grid.GetNumberCols() < 1 || unit <= 0)
        return;
    const wxRect cell = grid.CellToRect(row, 0); // in the grid's scrolled coordinates
    const int top = cell.GetTop();
    const int bottom = cell.GetBottom() + 1;
    const int height = grid.GetGridWindow()->GetClientSize().GetHeight();
    int startX = 0;
    int start = 0;
    grid.GetViewStart(&startX, &start);
    // The first unit that shows the top, and the first that shows the bottom.
    const int topFirst = top / unit;
    const int bottomFirst = (std::max(bottom - height, 0) + unit - 1) / unit;
    int wanted = start;
    if (top < start * unit)
        wanted = topFirst;
    else if (bottom > start * unit + height)
        wanted = std::min(bottomFirst, topFirst);
    if (wanted != start)
        grid.Scroll(-1, wanted);
}

} // namespace Ondari
