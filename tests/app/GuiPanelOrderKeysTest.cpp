// The order panel as it is shown and worked by keyboard, with real sizes and real key presses:
// the position grid's columns are whole from the first show on, the grid's cursor follows the
// selection after "Hoch", "Runter" and "Löschen...", and a row reached by the arrow keys is
// scrolled wholly into view; a position button that disables itself when clicked leaves the keys
// working; a limit shown grouped is edited in place and saved with a choice.
#include "app/GuiPanelOrder.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"
#include "tests/data/SimulatedInput.h"
#include "tests/data/TypedNumberTexts.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiPanelOrder;
using Zorvel::Order;
using Zorvel::Testing::clickWithMouse;
using Zorvel::Testing::focusInside;
using Zorvel::Testing::settle;
using Zorvel::Testing::typeKey;

// An order of `count` positions, more than the smallest main window shows at once.
std::string orderWithPositions(int count)
{
    std::string text = "Aussteller=1\r\nBezahlmethode=Unbar\r\nLimit=150,00\r\nTyp=Angebot\r\n";
    for (int index = 0; index < count; ++index) {
        char section[8];
        std::snprintf(section, sizeof section, "%02d", index);
        text += "\r\n[" + std::string(section) + "]\r\nArtikelMwSt=19,0\r\nArtikelNummer=100\r\nMenge=" +
                std::to_string(1000 + index) + ",000000\r\n";
    }
    return text;
}

class GuiPanelOrderKeysTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    static constexpr int positions = 14;

    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        writeFile(L"Auftraege/K-1/01.cfg", orderWithPositions(positions));
    }

    GuiPanelOrder& panel() const { return *Order::oCurrent_->panOrder_; }
    wxGrid& grid() const { return *panel().grdPosition; }

    // Opens the order in the main window, shown and active as the user sees it.
    void openShown()
    {
        ASSERT_TRUE(openFixtureOrder());
        app()->frmMain_->Raise();
        settle(30);
    }

    static void press(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        settle(5);
    }

    // Types a key into the position grid.
    void typeInGrid(int key)
    {
        grid().SetFocus();
        settle(3);
        typeKey(key);
    }

    // The row of the grid's cursor, the selected position and the only selected row agree, and
    // the row is wholly in view.
    void expectOnRow(int row, const std::string& after)
    {
        EXPECT_TRUE(grid().IsVisible(row, 0, true)) << after << " " << row;
        EXPECT_EQ(grid().GetGridCursorRow(), row) << after;
        EXPECT_EQ(panel().iPosition_, row) << after;
        const wxArrayInt selected = grid().GetSelectedRows();
        EXPECT_EQ(std::vector<int>(selected.begin(), selected.end()), std::vector<int>{row}) << after;
    }
};

TEST_F(GuiPanelOrderKeysTest, EveryColumnIsWholeAtTheFirstShow)
{
    openShown();
    // The rows need the vertical scroll bar in the smallest window: the columns share what it
    // leaves of the grid's width.
    ASSERT_EQ(app()->frmMain_->GetSize(), wxSize(800, 600));
    wxGrid& positions = grid();
    const wxSize shown = positions.GetGridWindow()->GetClientSize();
    const int last = positions.GetNumberCols() - 1;
    ASSERT_GT(positions.CellToRect(positions.GetNumberRows() - 1, 0).GetBottom(), shown.y);
    EXPECT_LE(positions.CellToRect(0, last).GetRight() + 1, shown.x);
    EXPECT_TRUE(positions.IsVisible(positions.GetGridCursorRow(), last, true));
}

TEST_F(GuiPanelOrderKeysTest, TheCursorFollowsTheSelectionOfTheCommands)
{
    openShown();
    grid().SetGridCursor(7, 0);
    press(panel().btnControlPositionMoveUp);
    expectOnRow(6, "Hoch");
    typeInGrid(WXK_UP);
    expectOnRow(5, "Hoch, Up");

    press(panel().btnControlPositionMoveDown);
    expectOnRow(6, "Runter");
    typeInGrid(WXK_DOWN);
    expectOnRow(7, "Runter, Down");

    messages().setAnswer(wxYES);
    press(panel().btnControlPositionDelete);
    ASSERT_EQ(grid().GetNumberRows(), positions - 1);
    expectOnRow(6, "Löschen");
    typeInGrid(WXK_UP);
    expectOnRow(5, "Löschen, Up");
}

TEST_F(GuiPanelOrderKeysTest, ARowReachedByTheArrowKeysIsWhollyInView)
{
    openShown();
    // Rows of six lines: the view holds one whole row, not two.
    for (const auto& position : Order::oCurrent_->oOrder_->oData_->oPositions_)
        position->Zusammenfassung = L"1\r\n2\r\n3\r\n4\r\n5";
    ASSERT_TRUE(Order::oCurrent_->oOrder_->showPositions(&panel()));
    settle(10);
    const int view = grid().GetGridWindow()->GetClientSize().y;
    ASSERT_GT(view, grid().GetRowSize(0));
    ASSERT_LT(view, 2 * grid().GetRowSize(0));
    grid().SetGridCursor(0, 0);
    for (int row = 1; row < positions; ++row) {
        typeInGrid(WXK_DOWN);
        expectOnRow(row, "Down");
    }
    for (int row = positions - 2; row >= 0; --row) {
        typeInGrid(WXK_UP);
        expectOnRow(row, "Up");
    }
}

TEST_F(GuiPanelOrderKeysTest, AMoveButtonThatDisablesItselfHandsTheFocusToThePositions)
{
    openShown();
    grid().SetGridCursor(1, 0);
    settle(20);
    // The second position moved to the top: "Hoch" can do no more.
    clickWithMouse(panel().btnControlPositionMoveUp);
    ASSERT_EQ(panel().iPosition_, 0);
    EXPECT_FALSE(panel().btnControlPositionMoveUp->IsEnabled());
    EXPECT_TRUE(focusInside(&grid()));

    const int row = grid().GetGridCursorRow();
    typeKey(WXK_DOWN);
    EXPECT_EQ(grid().GetGridCursorRow(), row + 1);
}

TEST_F(GuiPanelOrderKeysTest, ALimitShownGroupedIsEditedInPlaceAndSavedWithAChoice)
{
    std::string data = orderWithPositions(1);
    data.replace(data.find("Limit=150,00"), 12, "Limit=1234,50");
    writeFile(L"Auftraege/K-1/01.cfg", data);
    openShown();
    wxTextCtrl* limit = panel().edtOrderLimit;
    ASSERT_EQ(limit->GetValue(), "1.234,50");
    limit->SetFocus();
    settle(5);
    const auto storedLimit = [this] {
        const std::string file = readFile(L"Auftraege/K-1/01.cfg");
        const std::size_t at = file.find("\r\nLimit=");
        return file.substr(at + 8, file.find("\r\n", at + 2) - at - 8);
    };

    // "1.234,50" becomes "1.235,50": one digit changed, the point left where it stands.
    for (const int key : {int(WXK_END), int(WXK_LEFT), int(WXK_LEFT), int(WXK_LEFT), int(WXK_BACK), int('5')})
        typeKey(key);
    typeKey('S', wxMOD_CONTROL);
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(storedLimit(), "1235,50");

    // A third decimal, which the file would not keep, is refused; the text is selected, so the
    // next keys replace it.
    typeKey(WXK_END);
    typeKey('5');
    typeKey('S', wxMOD_CONTROL);
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{Zorvel::Testing::tooManyDecimals(2)});
    EXPECT_EQ(storedLimit(), "1235,50");
    for (const int key : {'2', '.', '0', '0', '0'})
        typeKey(key);
    ASSERT_EQ(limit->GetValue(), "2.000");

    // The next control is the order type: its new choice is saved with the limit.
    typeKey(WXK_TAB);
    typeKey(WXK_DOWN);
    EXPECT_EQ(panel().cmbOrderType->GetValue(), "Rechnung");
    EXPECT_EQ(statusText(), L"Auftragsstyp wurde geändert.");
    EXPECT_EQ(storedLimit(), "2000,00");
    EXPECT_NE(readFile(L"Auftraege/K-1/01.cfg").find("\r\nTyp=Rechnung\r\n"), std::string::npos);
}

} // namespace
