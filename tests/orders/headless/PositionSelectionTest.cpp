// What the order panel's position buttons allow for the selected row.
#include "orders/PositionSelection.h"

#include <gtest/gtest.h>

namespace Zorvel {
namespace {

TEST(PositionSelectionTest, TheSelectedRowDecidesWhatCanBeDone)
{
    const struct {
        int row;
        int rows;
        bool readOnly;
        bool position, remove, up, down;
    } cases[] = {
        // Three rows, each selected in turn.
        {0, 3, false, true, true, false, true},
        {1, 3, false, true, true, true, true},
        {2, 3, false, true, true, true, false},
        // A single row can only be deleted.
        {0, 1, false, true, true, false, false},
        // Nothing selected yet.
        {-1, 3, false, false, false, false, false},
        {-1, 0, false, false, false, false, false},
        // The last position deleted: the first row is selected in an empty grid.
        {0, 0, false, false, false, false, false},
        // A row beyond the grid is no position, but moving it up stays offered.
        {3, 3, false, false, false, true, false},
        // A read-only order shows the selection but changes nothing.
        {1, 3, true, true, false, false, false},
        {0, 1, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        const PositionSelection selection{c.row, c.rows, c.readOnly};
        const std::string label = std::to_string(c.row) + " of " + std::to_string(c.rows) + (c.readOnly ? " ro" : "");
        EXPECT_EQ(selection.isPosition(), c.position) << label;
        EXPECT_EQ(selection.canDelete(), c.remove) << label;
        EXPECT_EQ(selection.canMoveUp(), c.up) << label;
        EXPECT_EQ(selection.canMoveDown(), c.down) << label;
    }
}

TEST(PositionSelectionTest, ACommandBeforeTheFirstRowSelectsTheFirstRow)
{
    const int rows[][2] = {{-1, 0}, {0, 0}, {2, 2}, {-5, 0}};
    for (const auto& [row, selected] : rows)
        EXPECT_EQ(PositionSelection::clampedRow(row), selected) << row;
}

} // namespace
} // namespace Zorvel
