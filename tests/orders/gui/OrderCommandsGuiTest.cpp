// The commands on the open order as a whole: its contact persons edited in their dialog (the
// order panel shows the change), a look at another order's contact persons that changes
// nothing, the notes file saved with one backup, and the order directory handed to the desktop.
#include "orders/Order.h"

#include "app/GuiPanelOrder.h"
#include "base/System.h"
#include "dialogs/GuiDialogGridContact.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiDialogGridContact;
using Zorvel::Order;

void click(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// The contact dialog: names the contact person of slot 00 anew, as the user's edit of the cell
// does, and confirms with OK.
class RenameContact : public wxExpectModalBase<GuiDialogGridContact> {
public:
    RenameContact(const wxString& name, const wxString& dialogName)
        : name_(name)
        , dialogName_(dialogName)
    {
    }

protected:
    int OnInvoked(GuiDialogGridContact* dialog) const override
    {
        EXPECT_EQ(dialog->GetName(), dialogName_);
        EXPECT_EQ(dialog->grdData_->GetCellValue(0, 0), "Anton Berg");
        dialog->grdData_->SetCellValue(0, 0, name_);
        wxGridEvent changed(dialog->grdData_->GetId(), wxEVT_GRID_CELL_CHANGED, dialog->grdData_, 0, 0);
        dialog->grdData_->ProcessWindowEvent(changed);
        click(dialog->btnOK_);
        EXPECT_TRUE(wxPendingDelete.Member(dialog));
        return wxID_OK;
    }

private:
    wxString name_;
    wxString dialogName_;
};

class OrderCommandsGuiTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        previousLauncher_ = Tuvrin::setLauncher([this](const std::vector<std::string>& argv) {
            launches_.push_back(argv);
            return launcherWorks_;
        });
    }

    void TearDown() override
    {
        Tuvrin::setLauncher(previousLauncher_);
        OrderWindowFixture::TearDown();
    }

    Tuvrin::Launcher previousLauncher_;
    std::vector<std::vector<std::string>> launches_;
    bool launcherWorks_ = true;
};

TEST_F(OrderCommandsGuiTest, ContactPersonsAreEditedForTheOpenOrder)
{
    EXPECT_FALSE(Order::showContacts());
    ASSERT_EQ(messageTexts(), std::vector<std::wstring>{L"Kein Auftrag geladen!"});

    ASSERT_TRUE(openFixtureOrder());
    Zorvel::GuiPanelOrder& panel = *Order::oCurrent_->panOrder_;
    ASSERT_TRUE(panel.btnControlSettingsContact_->IsEnabled());
    wxTEST_DIALOG(click(panel.btnControlSettingsContact_), RenameContact("Berta Neu", "dlgGridContact"));
    EXPECT_EQ(statusText(), L"Liste der Ansprechpartner geöffnet.");
    EXPECT_NE(readFile(L"Auftraege/K-1/AP.cfg").find("Name=Berta Neu\r\n"), std::string::npos);
    EXPECT_EQ(panel.edtContactPerson->GetValue(), "Berta Neu");
}

TEST_F(OrderCommandsGuiTest, PreviewOfContactPersonsChangesNothing)
{
    const std::string contacts = readFile(L"Auftraege/K-1/AP.cfg");
    // No order is open; the location is relative to the working directory.
    wxTEST_DIALOG(Order::previewContacts(L"./Auftraege", L"K-1"), RenameContact("Berta Neu", ""));
    EXPECT_EQ(readFile(L"Auftraege/K-1/AP.cfg"), contacts);
    EXPECT_TRUE(traced("+GuiDialogGridContact(ptr)"));
    EXPECT_TRUE(traced("-GuiDialogGridContact")); // gone before the store it showed
    EXPECT_EQ(Order::oCurrent_, nullptr);
}

TEST_F(OrderCommandsGuiTest, NotesFileKeepsOneBackup)
{
    EXPECT_FALSE(Order::writeDiamondFile(L"x"));
    ASSERT_TRUE(openFixtureOrder());
    std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/0000.txt")));

    // A missing notes file is made without a backup; every line end becomes "\r\n".
    ASSERT_TRUE(Order::writeDiamondFile(L"eins\nzwei\r\n"));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "eins\r\nzwei\r\n");
    EXPECT_FALSE(exists(L"Auftraege/K-1/0000.txt.bak"));
    ASSERT_TRUE(Order::writeDiamondFile(L"drei"));
    ASSERT_TRUE(Order::writeDiamondFile(L"vier"));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "vier");
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt.bak"), "drei");

    // An old backup that cannot go keeps everything as it was.
    std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/0000.txt.bak")));
    std::filesystem::create_directory(std::filesystem::path(path(L"Auftraege/K-1/0000.txt.bak")));
    messages().clear();
    EXPECT_FALSE(Order::writeDiamondFile(L"fünf"));
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Die vorherige Sicherung konnte nicht entfernt werden!"});
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "vier");

    // A read-only order's notes are never written.
    Order::close();
    ASSERT_TRUE(openFixtureOrder(true));
    EXPECT_FALSE(Order::writeDiamondFile(L"sechs"));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "vier");
}

TEST_F(OrderCommandsGuiTest, NotesAndDirectoryGoToTheDesktop)
{
    EXPECT_FALSE(Order::openDirectory());
    ASSERT_TRUE(openFixtureOrder(true)); // for a read-only order too
    Zorvel::GuiPanelOrder& panel = *Order::oCurrent_->panOrder_;
    ASSERT_TRUE(panel.btnControlOrderDirectory->IsEnabled());
    click(panel.btnControlOrderDirectory);
    auto* editor = new wxDialog(app()->frmMain_, wxID_ANY, "Diamantendatei (0000.txt)");
    bool forcedClose = false;
    editor->Bind(wxEVT_CLOSE_WINDOW, [&forcedClose](wxCloseEvent& event) { forcedClose = !event.CanVeto(); });
    Order::openDiamondFileExtern(editor);
    EXPECT_TRUE(forcedClose); // the editor closes without saving
    ASSERT_EQ(launches_.size(), 2u);
    // The order was opened with its storage location relative to the working directory.
    EXPECT_EQ(launches_[0], (std::vector<std::string>{"xdg-open", "Auftraege/K-1"}));
    EXPECT_EQ(launches_[1], (std::vector<std::string>{"xdg-open", "Auftraege/K-1/0000.txt"}));
    editor->Destroy();

    launcherWorks_ = false;
    messages().clear();
    EXPECT_FALSE(Order::openDirectory());
    Order::openDiamondFileExtern(nullptr);
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Auftragsverzeichnis konnte nicht geöffnet werden!",
                                                          L"Diamantendatei konnte nicht mit ihrem Standardprogramm "
                                                          L"geöffnet werden!"}));
}

} // namespace
