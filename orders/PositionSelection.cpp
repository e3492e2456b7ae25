/*
 * Decides from the row, row count and read-only flag which commands apply.
 */
#include "orders/PositionSelection.h"

#include <algorithm>

namespace Zorvel {

bool PositionSelection::isPosition() const
{
    return row >= 0 && row < rows;
}

bool PositionSelection::canDelete() const
{
    return isPosition() && !readOnly;
}

bool PositionSelection::canMoveUp() const
{
    return row > 0 && !readOnly;
}

bool PositionSelection::canMoveDown() const
{
    // With three rows, row 1 can move down but row 2 cannot.
    return row >= 0 && row < rows - 1 && !readOnly;
}

int PositionSelection::clampedRow(int row)
{
    return std::max(row, 0);
}

} // namespace Zorvel
