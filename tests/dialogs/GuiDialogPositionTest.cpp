// The position dialog: a frame of 800 x 600 pixels at least around the editor panel, which it
// deletes exactly once.
#include "dialogs/GuiDialogPosition.h"

#include "app/GuiPanelPosition.h"
#include "tests/data/AppFixture.h"

#include <wx/button.h>

namespace {

using Zorvel::GuiDialogPosition;

class GuiDialogPositionTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        useDemoCompany();
    }
};

TEST_F(GuiDialogPositionTest, PanelFillsTheDialogAndGoesWithIt)
{
    for (const bool readOnly : {false, true}) {
        // Cleared in each round, so that the counts of 1 below belong to this dialog alone.
        clearTraces();
        auto* dialog = new GuiDialogPosition(nullptr, 4, readOnly);
        EXPECT_EQ(dialog->GetName(), "dlgPosition");
        EXPECT_EQ(dialog->GetSize(), wxSize(800, 600));
        EXPECT_EQ(dialog->GetMinSize(), wxSize(800, 600));
        EXPECT_TRUE(dialog->HasFlag(wxMAXIMIZE_BOX));
        // A fatal check, because the lines below dereference the panel.
        ASSERT_NE(dialog->panPosition_, nullptr);
        EXPECT_EQ(dialog->GetChildren().GetCount(), 1u);
        EXPECT_EQ(dialog->panPosition_->getPosition(), 4u);
        EXPECT_EQ(dialog->panPosition_->isReadOnly(), readOnly);

        // The panel's own buttons close the dialog.
        wxCommandEvent cancel(wxEVT_BUTTON, dialog->panPosition_->btnCancel_->GetId());
        // A command event climbs from the button through its parents, so a click inside the panel
        // can end the dialog around it.
        dialog->panPosition_->btnCancel_->ProcessWindowEvent(cancel);
        // The yield deletes the closed dialog. From here on its pointer is dead and only the
        // traces may be read.
        wxYield();
        // The line end after "-GuiDialog" keeps the longer "-GuiDialogPosition" from being counted
        // with it.
        for (const char* trace : {"+GuiDialogPosition", "-GuiDialogPosition", "+GuiPanelPosition",
                                  "-GuiPanelPosition", "-GuiDialog\r\n"})
            EXPECT_EQ(countTraces(trace), 1u) << trace;
    }
}

} // namespace
