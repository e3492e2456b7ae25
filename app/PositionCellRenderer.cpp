/*
 * Sizes and draws grid cells from the same choice of lines. The size methods go through measure,
 * which asks shownLines for the lines that fit and adds up their extents; Draw asks shownLines
 * directly and paints the result. Both share the line sizes in `sizes_`, keyed by the font that
 * knownFont registers in `fonts_`. The drawing context is passed as a function, so that rowHeight
 * can put off creating one.
 */
#include "app/PositionCellRenderer.h"

#include "app/PositionGridTable.h"
#include "guilib/CellTextLines.h"

#include <algorithm>
#include <optional>

#include <wx/dcclient.h>

namespace Zorvel {

namespace {

// Measures a line in the font as the grid does, with the drawing context `dcFor()` gives.
template <class DcSource>
auto lineMeasure(const wxGrid& grid, const wxFont& font, const DcSource& dcFor)
{
    // Holds references only, so the grid, the font and `dcFor` must outlive the returned function.
    return [&grid, &font, &dcFor](const wxString& line) {
        wxDC& dc = dcFor();
        // Set for every line, because rowHeight uses one context for the label and all cells,
        // whose fonts may differ.
        dc.SetFont(font);
        long width = 0;
        long height = 0;
        grid.GetTextBoxSize(dc, wxArrayString(1, &line), &width, &height);
        return wxSize(static_cast<int>(width), static_cast<int>(height));
    };
}

// The cell's text: lent by the position grid's table, which copies no text; from another table
// a copy, kept in `copy`.
const wxString& cellText(const wxGrid& grid, int row, int col, wxString& copy)
{
    // The result refers either to the table's own string or to `copy`, so it must not be used
    // after the table changes or `copy` is gone.
    if (const auto* table = dynamic_cast<const PositionGridTable*>(grid.GetTable()))
        return table->text(row, col);
    copy = grid.GetCellValue(row, col);
    return copy;
}

} // namespace

wxSize PositionCellRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    const auto given = [&dc]() -> wxDC& { return dc; };
    wxString copy;
    return measure(grid, attr.GetFont(), given, cellText(grid, row, col, copy), false);
}

// The column width is ignored: lines break only at line ends in the text, so a narrower column
// makes no cell taller.
int PositionCellRenderer::GetBestHeight(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col, int)
{
    const auto given = [&dc]() -> wxDC& { return dc; };
    wxString copy;
    return measure(grid, attr.GetFont(), given, cellText(grid, row, col, copy), true).y;
}

void PositionCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                                bool isSelected)
{
    // Calls the base class past the string renderer, whose Draw would paint the text as well; here
    // only the background is wanted.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    wxRect textRect = rect;
    // Takes one pixel off each side, so a rectangle 46 pixels high leaves 44 for choosing the
    // lines.
    textRect.Inflate(-1);
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_TOP;
    attr.GetAlignment(&horizontal, &vertical);
    const auto given = [&dc]() -> wxDC& { return dc; };
    wxString copy;
    const wxArrayString lines = shownLines(grid, attr.GetFont(), given, cellText(grid, row, col, copy),
                                           textRect.height, vertical == wxALIGN_BOTTOM);
    grid.DrawTextRectangle(dc, lines, textRect, horizontal, vertical);
}

int PositionCellRenderer::rowHeight(wxGrid& grid, int row)
{
    // Most rows hold only lines measured before: a drawing context costs more than their
    // look-ups, so one is made only for a line not measured yet.
    std::optional<wxClientDC> dc;
    const auto onDemand = [&dc, &grid]() -> wxDC& {
        if (!dc)
            dc.emplace(grid.GetGridWindow());
        return *dc;
    };
    int tallest = measure(grid, grid.GetLabelFont(), onDemand, grid.GetRowLabelValue(row), true).y;
    for (int column = 0; column < grid.GetNumberCols(); ++column) {
        wxString copy;
        const int height =
            measure(grid, grid.GetCellFont(row, column), onDemand, cellText(grid, row, column, copy), true).y;
        tallest = std::max(tallest, height);
    }
    // measure stops at 32767 - 6 = 32761, so adding the margin never exceeds `tallestRow`; a
    // tallest text of 40 gives 46.
    return std::max(tallest + rowMargin, grid.GetRowMinimalAcceptableHeight());
}

template <class DcSource>
wxSize PositionCellRenderer::measure(const wxGrid& grid, const wxFont& font, const DcSource& dcFor,
                                     const wxString& text, bool heightOnly, int height)
{
    const wxArrayString lines = shownLines(grid, font, dcFor, text, height, true);
    wxSize size = sizes_.textSize(knownFont(font), lines, heightOnly, lineMeasure(grid, font, dcFor));
    size.y = std::min(size.y, height);
    return size;
}

template <class DcSource>
wxArrayString PositionCellRenderer::shownLines(const wxGrid& grid, const wxFont& font, const DcSource& dcFor,
                                               const wxString& text, int height, bool bottomAligned)
{
    const LineSizeCache::FontKey key = knownFont(font);
    // The key is looked up once and captured, not looked up again for each line.
    const auto lineHeight = [this, key, measureLine = lineMeasure(grid, font, dcFor)](const wxString& line) {
        return sizes_.lineHeight(key, line, measureLine);
    };
    return CellTextLines::shown(text, height, bottomAligned, lineHeight);
}

LineSizeCache::FontKey PositionCellRenderer::knownFont(const wxFont& font)
{
    // An existing entry is left as it is and the font is copied only when new; either way the
    // entry's key is returned.
    return fonts_.try_emplace(font.GetRefData(), font).first->first;
}

} // namespace Zorvel
