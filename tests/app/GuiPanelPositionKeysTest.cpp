// The position editor driven by the keyboard: Return confirms from a field and presses a
// focused button, a clicked "Übernehmen" leaves the keys working, a price shown grouped is
// edited in place, and a typed VAT rate of 0 is told to stand for the article's rate.
#include "app/GuiPanelOrder.h"
#include "app/GuiPanelPosition.h"

#include "tests/data/ModalRun.h"
#include "tests/data/SimulatedInput.h"
#include "tests/data/TypedNumberTexts.h"
#include "tests/orders/gui/PositionEditorFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiDialogPosition;
using Zorvel::GuiPanelPosition;
using Zorvel::Testing::clickWithMouse;
using Zorvel::Testing::settle;
using Zorvel::Testing::typeKey;

class GuiPanelPositionKeysTest : public Zorvel::Testing::PositionEditorFixture {
protected:
    // Shows the editor (modeless: the test goes on while it is open) with the focus in `focus`.
    void show(wxWindow* focus) { showWithFocus(*dialog_, focus); }
    static void showWithFocus(wxDialog& dialog, wxWindow* focus)
    {
        dialog.Show();
        dialog.Raise();
        settle(20);
        focus->SetFocus();
        settle(10);
        ASSERT_EQ(wxWindow::FindFocus(), focus);
    }

    bool closed() const { return closing(*dialog_); }
    static bool closing(wxDialog& dialog)
    {
        return dialog.IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(&dialog);
    }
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

// 0 stands for the article's rate, so a user who meant a rate of 0 % learns that the position
// keeps the article's 19 %: the applied field shows the rate again, and the status text says it
// when the editor, opened from the order panel, is closed again.
TEST_F(GuiPanelPositionKeysTest, ATypedZeroRateIsToldToBeTheArticlesRate)
{
    ASSERT_TRUE(openFixtureOrder()); // position 00: article 100 at 19 %
    const struct {
        const char* keys;
        int key;
        int modifiers;
        bool applies; // and leaves the editor open
    } cases[] = {
        {"Ctrl+S", 's', wxMOD_CONTROL, true},
        {"Return", WXK_RETURN, wxMOD_NONE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        wxTEST_DIALOG(press(order().panOrder_->btnControlPositionOpen),
                      Zorvel::Testing::ModalRun<GuiDialogPosition>([&c](GuiDialogPosition& dialog) {
                          GuiPanelPosition& panel = *dialog.panPosition_;
                          EXPECT_EQ(panel.edtArticleVat_->GetValue(), "19,0");
                          showWithFocus(dialog, panel.edtArticleVat_);
                          typeKey('a', wxMOD_CONTROL); // the whole rate, to type over
                          typeKey('0');
                          typeKey(c.key, c.modifiers);
                          EXPECT_EQ(closing(dialog), !c.applies);
                          if (c.applies) {
                              EXPECT_EQ(panel.edtArticleVat_->GetValue(), "19,0");
                              typeKey(WXK_ESCAPE);
                          }
                          return wxID_OK;
                      }));
        EXPECT_TRUE(messages().messages().empty());
        EXPECT_EQ(storedValue("00", "ArtikelMwSt"), "19,0");
        EXPECT_EQ(statusText(), L"0 steht f\u00fcr den Steuersatz des Artikels: Die Position hat 19,0 % MwSt.");
    }
}

} // namespace
