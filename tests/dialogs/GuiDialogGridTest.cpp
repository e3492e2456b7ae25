// The grid dialog base: its controls and their first states, the buttons that only report that
// they are not implemented, the change event that marks the grid edited, and the column fit that
// waits for the next paint.
#include "dialogs/GuiDialogGrid.h"

#include "tests/data/AppFixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/grid.h>

namespace {

// The base with the fits of its columns counted.
class CountingGridDialog : public Zorvel::GuiDialogGrid {
public:
    // The base gets no parent window, so no other window destroys this dialog and TearDown has to
    // do it.
    CountingGridDialog()
        : GuiDialogGrid(nullptr)
    {
    }
    // Calls made while the base constructor runs are not counted, since virtual calls do not reach
    // this class until its own part is being built.
    int fits = 0;

protected:
    // The call is counted and then passed on, so the real fitting still runs.
    void layoutColumns() override
    {
        ++fits;
        GuiDialogGrid::layoutColumns();
    }
};

class GuiDialogGridTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        dialog_ = new CountingGridDialog();
    }

    void TearDown() override
    {
        // closed() only compares pointers in the pending list, so a test must not yield after the
        // dialog has closed itself: the entry would be gone and Destroy() would hit a deleted
        // object.
        if (dialog_ && !closed())
            dialog_->Destroy();
        // Destroying a dialog only queues it. The yield lets the deletion happen while the
        // application fixture still stands.
        wxYield();
        GuiAppFixture::TearDown();
    }

    // The dialog has closed itself: it waits to be deleted.
    bool closed() const { return wxPendingDelete.Member(dialog_); }

    // The event is handled before this returns, and it reaches the handlers even if the button is
    // disabled.
    static void click(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        // The constructor sets only the id. Without this, a handler asking for the event's source
        // would get null.
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    CountingGridDialog* dialog_ = nullptr;
};

TEST_F(GuiDialogGridTest, ButtonsStartWithResetAndApplyDisabled)
{
    struct Button {
        wxButton* button;
        const char* name;
        const wchar_t* label;
        const wchar_t* tooltip;
        bool enabled;
    };
    // GetLabel() returns the text with its ampersand, so the mnemonic is compared too: in
    // "Ü&bernehmen" it is the b.
    const Button buttons[] = {
        {dialog_->btnReset_, "btnReset", L"&Zurücksetzen", L"Alle aktuellen Änderungen zurücksetzen.", false},
        {dialog_->btnOK_, "btnOK", L"&OK", L"Änderungen übernehmen und Fenster schließen.", true},
        {dialog_->btnCancel_, "btnCancel", L"&Abbrechen", L"Alle Änderungen verwerfen und Fenster schließen.", true},
        {dialog_->btnApply_, "btnApply", L"Ü&bernehmen", L"Änderungen übernehmen.", false},
    };
    for (const Button& expected : buttons) {
        EXPECT_EQ(expected.button->GetName(), expected.name);
        EXPECT_EQ(expected.button->GetLabel(), wxString(expected.label)) << expected.name;
        EXPECT_EQ(expected.button->GetToolTipText(), wxString(expected.tooltip)) << expected.name;
        EXPECT_EQ(expected.button->IsEnabled(), expected.enabled) << expected.name;
    }
    EXPECT_EQ(dialog_->grdData_->GetName(), "grdData");
    EXPECT_EQ(dialog_->grdData_->GetNumberCols(), 0);
    EXPECT_EQ(dialog_->GetSize(), wxSize(800, 600));
    EXPECT_EQ(dialog_->GetMinSize(), wxSize(800, 600));
    EXPECT_TRUE(traced("+GuiDialogGrid"));

    // Reset alone at the left, the other three at the right.
    dialog_->Show();
    // The margin of 100 pixels proves a gap, not just an order: with Reset at x = 10, OK has to
    // start beyond 110.
    EXPECT_LT(dialog_->btnReset_->GetPosition().x, dialog_->btnOK_->GetPosition().x - 100);
    EXPECT_LT(dialog_->btnOK_->GetPosition().x, dialog_->btnCancel_->GetPosition().x);
    EXPECT_LT(dialog_->btnCancel_->GetPosition().x, dialog_->btnApply_->GetPosition().x);
}

TEST_F(GuiDialogGridTest, ButtonsWithoutListOnlyReportThemselves)
{
    // The event is made by hand for row 0 and column 0, although the grid has no columns. Only the
    // reaction to it counts: Apply and Reset become enabled.
    wxGridEvent changed(dialog_->grdData_->GetId(), wxEVT_GRID_CELL_CHANGED, dialog_->grdData_, 0, 0);
    dialog_->grdData_->ProcessWindowEvent(changed);
    EXPECT_TRUE(dialog_->btnApply_->IsEnabled());
    EXPECT_TRUE(dialog_->btnReset_->IsEnabled());

    for (wxButton* button : {dialog_->btnApply_, dialog_->btnOK_, dialog_->btnReset_})
        click(button);
    ASSERT_EQ(messages().messages().size(), 3u);
    for (const auto& shown : messages().messages()) {
        expectMessage(shown, L"Schaltfläche nicht implementiert!", "Debug", wxOK | wxICON_WARNING);
        EXPECT_EQ(shown.parent, dialog_);
    }
    EXPECT_FALSE(closed());
    // Apply reported itself without applying anything, so the edit still counts as pending.
    EXPECT_TRUE(dialog_->btnApply_->IsEnabled());

    click(dialog_->btnCancel_);
    EXPECT_TRUE(closed());
}

TEST_F(GuiDialogGridTest, ColumnsAreFittedOnceAtThePaintAfterSizeChanges)
{
    dialog_->Show();
    // Opening the dialog can cause fits of its own. These rounds let them pass before the counter
    // is set to zero.
    for (int round = 0; round < 20; ++round)
        wxYield();
    dialog_->fits = 0;
    // Three size events arrive with no paint between them. They leave one pending flag and no fit,
    // and the later paint turns them into a single fit instead of three.
    for (int width : {810, 820, 830}) {
        wxSizeEvent size(wxSize(width, 600), dialog_->GetId());
        dialog_->ProcessWindowEvent(size);
    }
    EXPECT_TRUE(dialog_->bLayoutPending_);
    EXPECT_EQ(dialog_->fits, 0);
    // When a paint arrives depends on the platform, so the loop asks again until the flag falls.
    // The limit of 50 makes a missing fit fail the test instead of hanging it.
    for (int round = 0; round < 50 && dialog_->bLayoutPending_; ++round) {
        dialog_->Refresh();
        dialog_->Update();
        wxYield();
    }
    EXPECT_EQ(dialog_->fits, 1);
    EXPECT_FALSE(dialog_->bLayoutPending_);
}

} // namespace
