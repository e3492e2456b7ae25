#include "app/PositionGridTable.h"

#include <algorithm>

namespace Zorvel {

namespace {

using Row = std::vector<wxString>;

// At most `count` entries from `pos` on, as many as there are.
template <class Entries>
void eraseFrom(Entries& entries, std::size_t pos, std::size_t count)
{
    if (pos < entries.size())
        entries.erase(entries.begin() + pos, entries.begin() + pos + std::min(count, entries.size() - pos));
}

} // namespace

PositionGridTable::PositionGridTable(int rows, int columns)
    : wxGridStringTable(rows, columns)
    , texts_(static_cast<std::size_t>(rows), Row(static_cast<std::size_t>(columns)))
{
}

const wxString& PositionGridTable::text(int row, int col) const
{
    static const wxString none;
    return inside(row, col) ? texts_[row][col] : none;
}

bool PositionGridTable::inside(int row, int col) const
{
    return row >= 0 && col >= 0 && static_cast<std::size_t>(row) < texts_.size() &&
           static_cast<std::size_t>(col) < texts_[row].size();
}

void PositionGridTable::SetValue(int row, int col, const wxString& value)
{
    if (inside(row, col))
        texts_[row][col] = value;
}

void PositionGridTable::Clear()
{
    for (Row& row : texts_)
        std::fill(row.begin(), row.end(), wxString());
    wxGridStringTable::Clear();
}

// The own table appends when asked to insert behind its last row or column: so does this one,
// and the own table is not asked then (it would append a second time through this table).
bool PositionGridTable::InsertRows(size_t pos, size_t numRows)
{
    if (pos >= texts_.size())
        return AppendRows(numRows);
    const Row empty(static_cast<std::size_t>(GetColsCount()));
    texts_.insert(texts_.begin() + static_cast<std::ptrdiff_t>(pos), numRows, empty);
    return wxGridStringTable::InsertRows(pos, numRows);
}

bool PositionGridTable::AppendRows(size_t numRows)
{
    texts_.resize(texts_.size() + numRows, Row(static_cast<std::size_t>(GetColsCount())));
    return wxGridStringTable::AppendRows(numRows);
}

bool PositionGridTable::DeleteRows(size_t pos, size_t numRows)
{
    eraseFrom(texts_, pos, numRows);
    return wxGridStringTable::DeleteRows(pos, numRows);
}

bool PositionGridTable::InsertCols(size_t pos, size_t numCols)
{
    if (pos >= static_cast<std::size_t>(GetColsCount()))
        return AppendCols(numCols);
    for (Row& row : texts_)
        row.insert(row.begin() + static_cast<std::ptrdiff_t>(pos), numCols, wxString());
    return wxGridStringTable::InsertCols(pos, numCols);
}

bool PositionGridTable::AppendCols(size_t numCols)
{
    for (Row& row : texts_)
        row.resize(row.size() + numCols);
    return wxGridStringTable::AppendCols(numCols);
}

bool PositionGridTable::DeleteCols(size_t pos, size_t numCols)
{
    // As the own table: the position counts in the order the grid shows its columns.
    const int shown = pos < static_cast<std::size_t>(GetColsCount()) && GetView()
                          ? GetView()->GetColAt(static_cast<int>(pos))
                          : static_cast<int>(pos);
    for (Row& row : texts_)
        eraseFrom(row, static_cast<std::size_t>(shown), numCols);
    return wxGridStringTable::DeleteCols(pos, numCols);
}

} // namespace Zorvel
