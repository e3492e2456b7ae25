// The position editor driven by the keyboard: Return confirms from a field and presses a
// focused button, a clicked "Übernehmen" leaves the keys working, and a price shown grouped is
// edited in place.
#include "app/GuiPanelPosition.h"

#include "tests/data/SimulatedInput.h"
#include "tests/data/TypedNumberTexts.h"
#include "tests/orders/gui/PositionEditorFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiPanelPosition;
using Zorvel::Testing::clickWithMouse;
using Zorvel::Testing::settle;
using Zorvel::Testing::typeKey;

class GuiPanelPositionKeysTest : public Zorvel::Testing::PositionEditorFixture {
protected:
    // Shows the editor (modeless: the test goes on while it is open) with the focus in `focus`.
    void show(wxWindow* focus)
    {
        dialog_->Show();
        dialog_->Raise();
        settle(20);
        focus->SetFocus();
        settle(10);
        ASSERT_EQ(wxWindow::FindFocus(), focus);
    }

    bool closed() const { return dialog_->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(dialog_); }
};

TEST_F(GuiPanelPositionKeysTest, ReturnConfirmsFromAFieldAndPressesAFocusedButton)
{
    ASSERT_TRUE(openFixtureOrder());
    // Each row types a quantity of its own, so a wrongly confirmed dialog changes the file.
    const struct {
        const char* name;
        std::function<wxWindow*(GuiPanelPosition&)> focus;
        const char* amount;
        bool saved;
    } cases[] = {
        {"Menge", [](GuiPanelPosition& panel) { return panel.edtArticleAmount_; }, "9", true},
        {"Abbrechen", [](GuiPanelPosition& panel) { return panel.btnCancel_; }, "7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = dataFile();
        GuiPanelPosition& panel = openEditor(0);
        type(panel.edtArticleAmount_, c.amount);
        show(c.focus(panel));
        typeKey(WXK_RETURN);
        EXPECT_TRUE(closed());
        if (c.saved)
            EXPECT_EQ(storedValue("00", "Menge"), std::string(c.amount) + ",000000");
        else
            EXPECT_EQ(dataFile(), before);
    }
}

TEST_F(GuiPanelPositionKeysTest, ClickedApplyHandsTheFocusToTheProtocol)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    type(panel.edtArticleAmount_, "9");
    show(panel.edtArticleAmount_);
    clickWithMouse(panel.btnApply_);
    EXPECT_EQ(storedValue("00", "Menge"), "9,000000");
    EXPECT_FALSE(panel.btnApply_->IsEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), panel.edtProtocol_);

    typeKey('x');
    EXPECT_EQ(panel.edtProtocol_->GetValue(), "x");
    typeKey(WXK_ESCAPE);
    EXPECT_TRUE(closed());
}

TEST_F(GuiPanelPositionKeysTest, APriceShownGroupedIsEditedInPlace)
{
    ASSERT_TRUE(openFixtureOrder());
    position(0).Einzelpreis = Decimal<6>(L"1234,5");
    GuiPanelPosition& panel = openEditor(0);
    ASSERT_EQ(panel.edtArticlePriceUnit_->GetValue(), "1.234,50");
    show(panel.edtArticlePriceUnit_);

    // "1.234,50" becomes "1.235,50": one digit changed, the point left where it stands.
    for (const int key : {int(WXK_END), int(WXK_LEFT), int(WXK_LEFT), int(WXK_LEFT), int(WXK_BACK), int('5')})
        typeKey(key);
    typeKey('S', wxMOD_CONTROL);
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(storedValue("00", "Einzelpreis"), "1235,500000");

    // Typed on at the end, the digits go beyond the six decimals the price keeps.
    for (const int key : {int(WXK_END), int('9'), int('9'), int('9'), int('9'), int('9')})
        typeKey(key);
    ASSERT_EQ(panel.edtArticlePriceUnit_->GetValue(), "1.235,5099999");
    typeKey('S', wxMOD_CONTROL);
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{Zorvel::Testing::tooManyDecimals(6)});
    EXPECT_EQ(storedValue("00", "Einzelpreis"), "1235,500000");
}

} // namespace
