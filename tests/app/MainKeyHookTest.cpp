// The application's key hook: Alt+Ctrl+Shift+A shows the article chooser, Alt+Ctrl+Shift+O the
// open wizard, whose choice opens nothing; the letters without all three modifiers and other
// letters go on to normal processing.
#include "app/Main.h"

#include "dialogs/GuiDialogOpen.h"
#include "dialogs/GuiDialogSelectArticle.h"
#include "orders/Order.h"
#include "tests/app/GuiFormMainFixture.h"
#include "tests/data/ModalRun.h"

#include <wx/button.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiDialogOpen;
using Zorvel::GuiDialogSelectArticle;

class MainKeyHookTest : public Zorvel::Testing::GuiFormMainFixture {
protected:
    // A key no window handled; true when the hook consumed it.
    bool pressKey(int key, bool control, bool shift, bool alt)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        event.SetAltDown(alt);
        event.Skip(false);
        app()->onCharHook(event);
        return !event.GetSkipped();
    }
};

TEST_F(MainKeyHookTest, AltCtrlShiftAShowsTheArticleChooser)
{
    bool consumed = false;
    // The chooser the key shows is parented to the main window; the test closes it.
    wxTEST_DIALOG(consumed = pressKey('A', true, true, true),
                  Zorvel::Testing::ModalRun<GuiDialogSelectArticle>([this](GuiDialogSelectArticle& dialog) {
                      EXPECT_EQ(dialog.GetParent(), &form());
                      dialog.Close();
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(consumed);
    wxYield();
    EXPECT_EQ(countTraces("-GuiDialogSelectArticle"), 1u);

    const struct {
        int key;
        bool control, shift, alt;
    } passed[] = {{'A', true, false, true}, {'A', true, true, false}, {'B', true, true, true}, {'a', false, false, false}};
    for (const auto& p : passed)
        EXPECT_FALSE(pressKey(p.key, p.control, p.shift, p.alt)) << char(p.key);
}

TEST_F(MainKeyHookTest, AltCtrlShiftOShowsTheOpenWizardWhoseChoiceOpensNothing)
{
    bool consumed = false;
    // The user chooses a new order and confirms it.
    wxTEST_DIALOG(consumed = pressKey('O', true, true, true),
                  Zorvel::Testing::ModalRun<GuiDialogOpen>([this](GuiDialogOpen& wizard) {
                      EXPECT_EQ(wizard.GetParent(), &form());
                      EXPECT_EQ(wizard.GetTitle(), L"Auftrag erstellen/öffnen");
                      wizard.edtPathUser_->ChangeValue(dir());
                      wizard.edtIdNew_->ChangeValue("Neu");
                      wxCommandEvent ok(wxEVT_BUTTON, wizard.btnOk_->GetId());
                      wizard.btnOk_->ProcessWindowEvent(ok);
                      EXPECT_TRUE(wizard.bAccepted_);
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(consumed);
    EXPECT_EQ(Zorvel::Order::oCurrent_, nullptr);
    EXPECT_FALSE(exists(L"Neu"));
    EXPECT_FALSE(pressKey('O', true, true, false));
    wxYield();
    EXPECT_EQ(countTraces("-GuiDialogOpen"), 1u);
}

} // namespace
