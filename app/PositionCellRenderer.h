#pragma once
// The renderer of the position grid's cells. The grid sizes each row to the texts of its cells
// and its label, and the columns to their texts whenever the window's size changes. A text is
// measured as the grid draws it: cut into lines at each line end ("\r\n" counts once), one line
// below the other, each line once per font (LineSizeCache).
//
// A description holds the protocol's head, which may run to megabytes. A row is never taller
// than `tallestRow`, and a cell measures and draws only the lines of its text that it can show:
// the last ones, as the cells are aligned to their bottom. The text the cell holds stays whole;
// the position grid's table (PositionGridTable) lends it without a copy.
#include "guilib/LineSizeCache.h"

#include <map>

#include <wx/grid.h>

namespace Zorvel {

class PositionCellRenderer : public wxGridCellStringRenderer {
public:
    // The grid adds all row heights up in an int, for up to 100 positions; no screen shows a
    // taller row whole, and the position's dialog shows its whole protocol.
    static constexpr int tallestRow = 32767;

    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    int GetBestHeight(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col, int width) override;
    // The cell's background and the lines it shows, in its colours, font and alignment. A text
    // never runs on into the next cell: the columns beside a text are never empty (a zero shows
    // as a blank).
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new PositionCellRenderer(); }

    // A row as high as the tallest of its texts and its label, with the 6 pixels of margin the
    // grid's own sizing leaves, at least the smallest height the grid allows.
    int rowHeight(wxGrid& grid, int row);

private:
    // The lines one below the other as a cell at most `height` pixels high shows them: the
    // widest line's width, the sum of their heights up to that height (only the height is exact
    // when `heightOnly` is set). `dcFor()` gives the drawing context to measure a line not
    // measured before.
    template <class DcSource>
    wxSize measure(const wxGrid& grid, const wxFont& font, const DcSource& dcFor, const wxString& text,
                   bool heightOnly, int height = tallestRow - rowMargin);
    // The lines of the text that a cell `height` pixels high shows.
    template <class DcSource>
    wxArrayString shownLines(const wxGrid& grid, const wxFont& font, const DcSource& dcFor, const wxString& text,
                             int height, bool bottomAligned);

    // A font is known by its shared data: copies of a font share it, and a changed font gets
    // new data. The fonts measured with are kept, so no other font gets the data's address.
    LineSizeCache::FontKey knownFont(const wxFont& font);

    static constexpr int rowMargin = 6;

    std::map<const wxObjectRefData*, wxFont> fonts_;
    LineSizeCache sizes_;
};

} // namespace Zorvel
