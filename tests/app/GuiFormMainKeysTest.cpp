// The main window worked by keyboard alone, with real key presses: Tab and Shift+Tab run through
// every control of the order panel and never rest on the window itself, the order type is
// switched by the arrow keys, and the program's key combinations (the menu accelerators, the
// application's key hook) work wherever the focus is, with and without an open order.
#include "app/GuiFormMain.h"
#include "app/GuiPanelOrder.h"
#include "dialogs/GuiDialogOpen.h"
#include "orders/Order.h"
#include "tests/data/ModalRun.h"
#include "tests/data/SimulatedInput.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiPanelOrder;
using Zorvel::Order;
using Zorvel::Testing::settle;
using Zorvel::Testing::typeKey;

constexpr int allModifiers = wxMOD_CONTROL | wxMOD_ALT | wxMOD_SHIFT;

// The panel's controls in the order Tab reaches them, starting at the positions: the position
// commands, the settings and order commands, the summary, the contact block and the order
// settings. "Hoch" is left out: the first position is selected, it cannot go up.
const std::vector<std::string> tabOrder = {
    "grdPosition",
    "btnPositionNew", "btnControlPositionOpen", "btnControlPositionToggle", "btnControlPositionDelete",
    "btnControlPositionMoveDown", "btnControlSettingsCustomer", "btnControlSettingsContact_", "btnControlOrderDiamond",
    "btnControlOrderDirectory",
    "grdSummary",
    "edtContactCustomer", "edtContactPerson", "edtContactPhone", "edtContactMobile", "edtContactEmail",
    "edtOrderLimit", "cmbOrderType", "cmbOrderPayment", "cmbOrderIssuer"};

class GuiFormMainKeysTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        // What reaches the application's key hook with all three modifiers held, as the program
        // binds it at start-up.
        app()->Bind(wxEVT_CHAR_HOOK, &GuiFormMainKeysTest::onCharHook, this);
    }

    void TearDown() override
    {
        app()->Unbind(wxEVT_CHAR_HOOK, &GuiFormMainKeysTest::onCharHook, this);
        OrderWindowFixture::TearDown();
    }

    GuiPanelOrder& panel() const { return *Order::oCurrent_->panOrder_; }
    wxWindow& window() const { return *app()->frmMain_; }

    // Makes the main window the active window with the keyboard focus (there is no window
    // manager on the test display).
    void activate() const
    {
        window().Raise();
        settle(20);
    }

    // The window with the focus as the user sees it: the control of the order panel that holds
    // it (a grid's or a combo box's inner window counts as the control), else the window's own
    // name; "" when no window of the program has it.
    std::string focusName() const
    {
        wxWindow* focus = wxWindow::FindFocus();
        for (wxWindow* control = focus; control; control = control->GetParent()) {
            if (Order::oCurrent_ && control->GetParent() == &panel())
                return control->GetName().utf8_string();
        }
        return focus ? focus->GetName().utf8_string() : "";
    }

    // The names of the controls that Tab (or Shift+Tab) reaches from the focused one, until it
    // is reached again; at most `limit` presses.
    std::vector<std::string> tabRound(int modifiers, int limit = 40) const
    {
        const std::string start = focusName();
        std::vector<std::string> reached = {start};
        for (int press = 0; press < limit; ++press) {
            typeKey(WXK_TAB, modifiers);
            const std::string name = focusName();
            if (name == start)
                break;
            reached.push_back(name);
        }
        return reached;
    }

    // True when a key with all three modifiers reached the application's key hook.
    bool hookReached(int key)
    {
        hooked_.clear();
        typeKey(key, allModifiers);
        return std::find(hooked_.begin(), hooked_.end(), key) != hooked_.end();
    }

    // Ctrl+S on an order with unsaved changes: true when it was saved.
    bool savedByKey()
    {
        Order::setModified(true);
        typeKey('S', wxMOD_CONTROL);
        return !saveEnabled() && statusText() == L"Änderungen wurden erfolgreich gespeichert.";
    }

private:
    void onCharHook(wxKeyEvent& event)
    {
        if (event.ControlDown() && event.AltDown() && event.ShiftDown())
            hooked_.push_back(event.GetKeyCode());
        event.Skip();
    }

    std::vector<int> hooked_;
};

TEST_F(GuiFormMainKeysTest, TabAndShiftTabRunThroughEveryControlOfTheOrderPanel)
{
    ASSERT_TRUE(openFixtureOrder());
    activate();
    ASSERT_EQ(focusName(), "grdPosition"); // the positions have the keys when an order opens

    EXPECT_EQ(tabRound(wxMOD_NONE), tabOrder);
    EXPECT_EQ(focusName(), "grdPosition");

    std::vector<std::string> backwards = {tabOrder.front()};
    backwards.insert(backwards.end(), tabOrder.rbegin(), tabOrder.rend() - 1);
    EXPECT_EQ(tabRound(wxMOD_SHIFT), backwards);

    // From each kind of control, both ways, the focus goes on to the next control.
    for (wxWindow* control : {static_cast<wxWindow*>(panel().edtOrderLimit),
                              static_cast<wxWindow*>(panel().cmbOrderIssuer),
                              static_cast<wxWindow*>(panel().btnControlOrderDirectory)}) {
        for (const int modifiers : {wxMOD_NONE, wxMOD_SHIFT}) {
            control->SetFocus();
            settle(5);
            typeKey(WXK_TAB, modifiers);
            const auto at = std::find(tabOrder.begin(), tabOrder.end(), control->GetName().utf8_string());
            ASSERT_NE(at, tabOrder.end());
            const std::size_t index = static_cast<std::size_t>(at - tabOrder.begin());
            const std::size_t next = modifiers == wxMOD_SHIFT ? (index + tabOrder.size() - 1) % tabOrder.size()
                                                              : (index + 1) % tabOrder.size();
            EXPECT_EQ(focusName(), tabOrder[next]) << control->GetName() << " " << modifiers;
        }
    }
}

TEST_F(GuiFormMainKeysTest, OrderTypeIsSwitchedByTheArrowKeys)
{
    ASSERT_TRUE(openFixtureOrder());
    activate();
    panel().cmbOrderType->SetFocus();
    settle(5);
    ASSERT_EQ(panel().cmbOrderType->GetValue(), "Angebot");

    // Each choice is saved at once.
    typeKey(WXK_DOWN);
    EXPECT_EQ(panel().cmbOrderType->GetValue(), "Rechnung");
    EXPECT_THAT(readFile(L"Auftraege/K-1/01.cfg"), testing::HasSubstr("Typ=Rechnung\r\n"));
    EXPECT_EQ(statusText(), L"Auftragsstyp wurde geändert.");
    typeKey(WXK_UP);
    EXPECT_EQ(panel().cmbOrderType->GetValue(), "Angebot");
    EXPECT_THAT(readFile(L"Auftraege/K-1/01.cfg"), testing::HasSubstr("Typ=Angebot\r\n"));
}

TEST_F(GuiFormMainKeysTest, KeyCombinationsWorkWithAndWithoutAnOrder)
{
    activate();
    // No order: the window itself holds the focus, so the keys reach the key hook and the
    // accelerators ("Ö&ffnen\tCtrl+O" shows the open wizard).
    EXPECT_EQ(focusName(), "FormMain");
    EXPECT_TRUE(hookReached('K'));
    bool shown = false;
    wxTEST_DIALOG(typeKey('O', wxMOD_CONTROL),
                  Zorvel::Testing::ModalRun<Zorvel::GuiDialogOpen>([&shown](Zorvel::GuiDialogOpen&) {
                      shown = true;
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(shown);

    // An open order: the window hands the focus on to the panel, and the keys work wherever
    // the focus is in it.
    ASSERT_TRUE(openFixtureOrder());
    activate();
    window().SetFocus();
    settle(5);
    EXPECT_EQ(focusName(), "grdPosition");
    for (wxWindow* control : {static_cast<wxWindow*>(panel().grdPosition), static_cast<wxWindow*>(panel().grdSummary),
                              static_cast<wxWindow*>(panel().edtOrderLimit),
                              static_cast<wxWindow*>(panel().cmbOrderPayment),
                              static_cast<wxWindow*>(panel().btnControlPositionOpen)}) {
        control->SetFocus();
        settle(5);
        EXPECT_TRUE(hookReached('K')) << control->GetName();
        EXPECT_TRUE(savedByKey()) << control->GetName();
    }

    // Closed again: the window takes the keys back.
    ASSERT_TRUE(Order::close());
    settle(5);
    EXPECT_EQ(focusName(), "FormMain");
    EXPECT_TRUE(hookReached('K'));
}

} // namespace
