#pragma once
// What the order panel offers for its selected position: the selected row among the rows of the
// position grid, and whether the order may be changed.
namespace Zorvel {

struct PositionSelection {
    // The selected row; -1 while nothing is selected, and it may lie beyond the rows after the
    // last position was deleted.
    int row = -1;
    int rows = 0;
    bool readOnly = false;

    // The selected row is a row of the grid: there is a position to open, toggle, delete or move.
    bool isPosition() const;
    bool canDelete() const;
    bool canMoveUp() const;
    bool canMoveDown() const;

    // The row to select after a command that names `row`: deleting the first position gives -1,
    // which selects the first row again.
    static int clampedRow(int row);
};

} // namespace Zorvel
