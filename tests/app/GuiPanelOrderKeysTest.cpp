// The order panel driven by the keyboard and the mouse: a position button that disables itself
// when clicked leaves the keys working.
#include "app/GuiPanelOrder.h"

#include "orders/Order.h"
#include "tests/data/SimulatedInput.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <wx/button.h>
#include <wx/grid.h>

namespace {

using Zorvel::GuiPanelOrder;
using Zorvel::Order;
using Zorvel::Testing::clickWithMouse;
using Zorvel::Testing::focusInside;
using Zorvel::Testing::settle;
using Zorvel::Testing::typeKey;

class GuiPanelOrderKeysTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    GuiPanelOrder& panel() const { return *Order::oCurrent_->panOrder_; }
};

TEST_F(GuiPanelOrderKeysTest, AMoveButtonThatDisablesItselfHandsTheFocusToThePositions)
{
    ASSERT_TRUE(openFixtureOrder());
    wxGrid* positions = panel().grdPosition;
    positions->SetGridCursor(1, 0);
    settle(20);
    // The second position moved to the top: "Hoch" can do no more.
    clickWithMouse(panel().btnControlPositionMoveUp);
    ASSERT_EQ(panel().iPosition_, 0);
    EXPECT_FALSE(panel().btnControlPositionMoveUp->IsEnabled());
    EXPECT_TRUE(focusInside(positions));

    const int row = positions->GetGridCursorRow();
    typeKey(WXK_DOWN);
    EXPECT_EQ(positions->GetGridCursorRow(), row + 1);
}

} // namespace
