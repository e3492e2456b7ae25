#pragma once
// The position grid's table: the grid's own table of texts, except that it keeps the cells'
// texts itself and lends them out without a copy. A description holds the protocol's head,
// which may run to megabytes; the grid's own table hands out a copy of a text for every
// question, also for whether a cell is empty, which the grid asks of every cell it paints.
// Rows and columns are inserted, appended and deleted as in the grid's own table, which keeps
// the labels and tells the grid.
#include <cstddef>
#include <vector>

#include <wx/grid.h>

namespace Zorvel {

class PositionGridTable : public wxGridStringTable {
public:
    PositionGridTable(int rows, int columns);

    // The text of a cell; the empty text outside the table.
    const wxString& text(int row, int col) const;

    wxString GetValue(int row, int col) override { return text(row, col); }
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override { return text(row, col).empty(); }
    void Clear() override;
    bool InsertRows(size_t pos = 0, size_t numRows = 1) override;
    bool AppendRows(size_t numRows = 1) override;
    bool DeleteRows(size_t pos = 0, size_t numRows = 1) override;
    bool InsertCols(size_t pos = 0, size_t numCols = 1) override;
    bool AppendCols(size_t numCols = 1) override;
    bool DeleteCols(size_t pos = 0, size_t numCols = 1) override;

private:
    bool inside(int row, int col) const;

    std::vector<std::vector<wxString>> texts_;
};

} // namespace Zorvel
