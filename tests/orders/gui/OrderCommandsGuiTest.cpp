// The commands on the open order as a whole: its customer and contact persons edited in their
// dialogs (the order panel shows the change), a look at another order's settings that changes
// nothing, the notes file edited and saved with one backup, and the order directory handed to
// the desktop.
#include "orders/Order.h"

#include "app/GuiPanelOrder.h"
#include "base/System.h"
#include "dialogs/GuiDialogGridContact.h"
#include "dialogs/GuiDialogPropertyCustomer.h"
#include "guilib/DialogTextPlain.h"
#include "tests/FileSizeLimit.h"
#include "tests/data/ModalRun.h"
#include "tests/PlantedNames.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/propgrid/propgrid.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiDialogGridContact;
using Zorvel::GuiDialogPropertyCustomer;
using Zorvel::Order;

void click(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// A settings dialog of the order: checks its name, lets `edit` change a value as the user does
// and confirms with OK, after which the dialog has closed itself.
template <typename Dialog>
class EditAndConfirm : public wxExpectModalBase<Dialog> {
public:
    EditAndConfirm(const wxString& dialogName, std::function<void(Dialog*)> edit)
        : dialogName_(dialogName)
        , edit_(std::move(edit))
    {
    }

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetName(), dialogName_);
        edit_(dialog);
        click(dialog->btnOK_);
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(dialog));
        return wxID_OK;
    }

private:
    wxString dialogName_;
    std::function<void(Dialog*)> edit_;
};

// The contact person of slot 00 gets a new name, as the user's edit of the cell does.
EditAndConfirm<GuiDialogGridContact> renameContact(const wxString& dialogName)
{
    return {dialogName, [](GuiDialogGridContact* dialog) {
                EXPECT_EQ(dialog->grdData_->GetCellValue(0, 0), "Anton Berg");
                dialog->grdData_->SetCellValue(0, 0, "Berta Neu");
                wxGridEvent changed(dialog->grdData_->GetId(), wxEVT_GRID_CELL_CHANGED, dialog->grdData_, 0, 0);
                dialog->grdData_->ProcessWindowEvent(changed);
            }};
}

// The customer gets a new name.
EditAndConfirm<GuiDialogPropertyCustomer> renameCustomer(const wxString& dialogName)
{
    return {dialogName, [](GuiDialogPropertyCustomer* dialog) {
                EXPECT_EQ(dialog->pgdData_->GetPropertyValue("Name").GetString(), L"M\u00fcller GmbH");
                dialog->pgdData_->ChangePropertyValue("Name", wxString("Schulze KG"));
            }};
}

// The notes editor: checks how it is set up, types the text (unless it is empty) and presses
// the button.
class EditNotes : public wxExpectModalBase<Ondari::DialogTextPlain> {
public:
    EditNotes(const wxString& text, wxButton* Ondari::DialogTextPlain::*button, bool editable = true)
        : text_(text)
        , button_(button)
        , editable_(editable)
    {
    }

protected:
    int OnInvoked(Ondari::DialogTextPlain* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Diamantendatei (0000.txt)");
        EXPECT_EQ(dialog->edtText->GetValue(), "Notizen\r\n");
        EXPECT_EQ(dialog->btnB->GetLabel(), "&OK");
        EXPECT_EQ(dialog->btnB->GetToolTipText(), L"Datei speichern und dieses Fenster schlie\u00dfen.");
        EXPECT_EQ(dialog->btnA->GetToolTipText(), L"Datei nicht speichern und dieses Fenster schlie\u00dfen");
        EXPECT_EQ(dialog->btnC->GetLabel(), "&Extern");
        EXPECT_TRUE(dialog->btnC->IsShown());
        EXPECT_EQ(dialog->edtText->IsEditable(), editable_);
        EXPECT_EQ(dialog->btnB->IsEnabled(), editable_);
        EXPECT_EQ(dialog->btnC->IsEnabled(), editable_);
        if (!text_.empty())
            dialog->edtText->SetValue(text_);
        click(dialog->*button_);
        return wxID_OK;
    }

private:
    wxString text_;
    wxButton* Ondari::DialogTextPlain::*button_;
    bool editable_;
};

// A notes editor that must not open: closed at once, and a failure with what it showed.
class NoEditor : public wxExpectModalBase<Ondari::DialogTextPlain, NoEditor> {
protected:
    int OnInvoked(Ondari::DialogTextPlain* dialog) const override
    {
        ADD_FAILURE() << "the notes editor showed \"" << dialog->edtText->GetValue() << '"';
        click(dialog->btnA);
        return wxID_CANCEL;
    }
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

TEST_F(OrderCommandsGuiTest, CustomerAndContactsAreEditedForTheOpenOrder)
{
    EXPECT_FALSE(Order::showContacts());
    EXPECT_FALSE(Order::showCustomer());
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Kein Auftrag geladen!", L"Kein Auftrag geladen!"}));

    ASSERT_TRUE(openFixtureOrder());
    Zorvel::GuiPanelOrder& panel = *Order::oCurrent_->panOrder_;
    wxTEST_DIALOG(click(panel.btnControlSettingsContact_), renameContact("dlgGridContact"));
    EXPECT_EQ(statusText(), L"Liste der Ansprechpartner geöffnet.");
    EXPECT_NE(readFile(L"Auftraege/K-1/AP.cfg").find("Name=Berta Neu\r\n"), std::string::npos);
    EXPECT_EQ(panel.edtContactPerson->GetValue(), "Berta Neu");

    wxTEST_DIALOG(click(panel.btnControlSettingsCustomer), renameCustomer("dlgPropertyCustomer"));
    EXPECT_EQ(statusText(), L"Kundenkonfiguration geöffnet.");
    EXPECT_NE(readFile(L"Auftraege/K-1/Kunde.cfg").find("Name=Schulze KG\r\n"), std::string::npos);
    EXPECT_EQ(panel.edtContactCustomer->GetValue(), "Schulze KG");
}

TEST_F(OrderCommandsGuiTest, PreviewsChangeNothing)
{
    const std::string contacts = readFile(L"Auftraege/K-1/AP.cfg");
    const std::string customer = readFile(L"Auftraege/K-1/Kunde.cfg");
    // No order is open; the location is relative to the working directory.
    wxTEST_DIALOG(Order::previewContacts(L"./Auftraege", L"K-1"), renameContact(""));
    wxTEST_DIALOG(Order::previewCustomer(L"./Auftraege", L"K-1"), renameCustomer(""));
    EXPECT_EQ(readFile(L"Auftraege/K-1/AP.cfg"), contacts);
    EXPECT_EQ(readFile(L"Auftraege/K-1/Kunde.cfg"), customer);
    // Each dialog is gone before the store it showed.
    for (const char* trace : {"+GuiDialogGridContact(ptr)", "-GuiDialogGridContact", "+GuiDialogPropertyCustomer(ptr)",
                              "-GuiDialogPropertyCustomer"})
        EXPECT_TRUE(traced(trace)) << trace;
    EXPECT_EQ(Order::oCurrent_, nullptr);
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderCommandsGuiTest, NotesEditorSavesOnlyOnOk)
{
    writeFile(L"Auftraege/K-1/0000.txt", "Notizen\r\n");
    ASSERT_TRUE(openFixtureOrder());
    Zorvel::GuiPanelOrder& panel = *Order::oCurrent_->panOrder_;
    wxTEST_DIALOG(click(panel.btnControlOrderDiamond), EditNotes("anders", &Ondari::DialogTextPlain::btnA));
    wxTEST_DIALOG(click(panel.btnControlOrderDiamond), EditNotes("anders", &Ondari::DialogTextPlain::btnC));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "Notizen\r\n");
    ASSERT_EQ(launches_.size(), 1u); // "&Extern" hands the file to the desktop
    EXPECT_EQ(launches_[0], (std::vector<std::string>{"xdg-open", "Auftraege/K-1/0000.txt"}));

    wxTEST_DIALOG(click(panel.btnControlOrderDiamond), EditNotes("Neu\nNotiert", &Ondari::DialogTextPlain::btnB));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "Neu\r\nNotiert");
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt.bak"), "Notizen\r\n");

    // Read-only: shown, never saved; only cancelling is possible.
    Order::close();
    writeFile(L"Auftraege/K-1/0000.txt", "Notizen\r\n");
    ASSERT_TRUE(openFixtureOrder(true));
    wxTEST_DIALOG(Order::editDiamondFile(), EditNotes("", &Ondari::DialogTextPlain::btnA, false));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "Notizen\r\n");
    EXPECT_TRUE(messages().messages().empty());
}

// Notes that another member of the folder's group replaced by a link to a private file of the
// user, or by a named pipe, are not shown: the editor does not open, and nothing is read.
TEST_F(OrderCommandsGuiTest, NotesThatCannotBeReadAreNotShown)
{
    ASSERT_TRUE(openFixtureOrder());
    TuvrinTesting::PlantedNames planted(narrow(dir()));
    for (const auto what : {TuvrinTesting::Planted::LinkToPrivateFile, TuvrinTesting::Planted::NamedPipe}) {
        SCOPED_TRACE(static_cast<int>(what));
        planted.plant(what, narrow(path(L"Auftraege/K-1/0000.txt")));
        messages().clear();
        wxTestingModalHook hook(__FILE__, __LINE__);
        const NoEditor noEditor = NoEditor().Optional();
        hook.AddExpectation(noEditor);
        EXPECT_FALSE(Order::editDiamondFile());
        hook.CheckUnmetExpectations();
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Diamantendatei konnte nicht gelesen werden!\n\n"
                                                            L"Datei: Auftraege/K-1/0000.txt"});
        planted.expectNeverOpened();
        planted.expectLeftAlone();
    }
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
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Die vorherige Sicherung konnte nicht entfernt werden!\n\n"
                                                        L"An Stelle der Datei steht ein Verzeichnis."});
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "vier");

    // A read-only order's notes are never written.
    Order::close();
    ASSERT_TRUE(openFixtureOrder(true));
    EXPECT_FALSE(Order::writeDiamondFile(L"sechs"));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "vier");
}

// The notes editor's OK as the user presses it: with `text` typed, and whether the editor then
// closed. A refused save keeps it open with the text.
bool confirmNotes(Ondari::DialogTextPlain& dialog, const wchar_t* text)
{
    dialog.edtText->SetValue(text);
    click(dialog.btnB);
    EXPECT_EQ(dialog.getText(), text);
    return dialog.Result == Ondari::DialogTextPlain::ResultOk;
}

TEST_F(OrderCommandsGuiTest, NotesTheFileCannotHoldAreRefused)
{
    writeFile(L"Auftraege/K-1/0000.txt", "Notizen\r\n");
    ASSERT_TRUE(openFixtureOrder());
    const std::vector<std::wstring> refusal{L"Das Zeichen \"\u0141\" (U+0141) kann nicht gespeichert werden!"};
    wxTEST_DIALOG(Order::editDiamondFile(),
                  Zorvel::Testing::ModalRun<Ondari::DialogTextPlain>([this, &refusal](Ondari::DialogTextPlain& dialog) {
                      EXPECT_FALSE(confirmNotes(dialog, L"\u0141\u00f3d\u017a"));
                      EXPECT_EQ(messageTexts(), refusal);
                      EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "Notizen\r\n");
                      EXPECT_TRUE(confirmNotes(dialog, L"L\u00f3dz"));
                      return wxID_OK;
                  }));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "L\xF3" "dz");
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt.bak"), "Notizen\r\n");

    messages().clear();
    EXPECT_FALSE(Order::writeDiamondFile(L"\u0141\u00f3d\u017a"));
    EXPECT_EQ(messageTexts(), refusal);
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "L\xF3" "dz");
}

TEST_F(OrderCommandsGuiTest, FailedNotesSaveKeepsNotesAndBackup)
{
    writeFile(L"Auftraege/K-1/0000.txt", "Notizen\r\n");
    writeFile(L"Auftraege/K-1/0000.txt.bak", "\xC4ltere Notizen\r\n");
    ASSERT_TRUE(openFixtureOrder());
    const std::wstring longer(100, L'x');
    wxTEST_DIALOG(Order::editDiamondFile(),
                  Zorvel::Testing::ModalRun<Ondari::DialogTextPlain>([this, &longer](Ondari::DialogTextPlain& dialog) {
                      {
                          // A full disk: the new notes do not fit.
                          const TuvrinTesting::FileSizeLimit full(50);
                          EXPECT_FALSE(confirmNotes(dialog, longer.c_str()));
                      }
                      EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Diamantendatei konnte nicht gespeichert "
                                                                          L"werden!\n\nDie Datei ist zu groß."});
                      EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), "Notizen\r\n");
                      EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt.bak"), "\xC4ltere Notizen\r\n");
                      // With room again the same text is saved.
                      EXPECT_TRUE(confirmNotes(dialog, longer.c_str()));
                      return wxID_OK;
                  }));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt"), std::string(100, 'x'));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt.bak"), "Notizen\r\n");

    // A link at the backup's name is replaced itself, never written through.
    std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/0000.txt.bak")));
    std::filesystem::create_symlink("fremd.txt", std::filesystem::path(path(L"Auftraege/K-1/0000.txt.bak")));
    ASSERT_TRUE(Order::writeDiamondFile(L"neu"));
    EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::path(path(L"Auftraege/K-1/0000.txt.bak"))));
    EXPECT_EQ(readFile(L"Auftraege/K-1/0000.txt.bak"), std::string(100, 'x'));
    EXPECT_FALSE(exists(L"Auftraege/K-1/fremd.txt"));
}

TEST_F(OrderCommandsGuiTest, DirectoryGoesToTheDesktop)
{
    EXPECT_FALSE(Order::openDirectory());
    ASSERT_TRUE(openFixtureOrder(true)); // for a read-only order too
    Zorvel::GuiPanelOrder& panel = *Order::oCurrent_->panOrder_;
    click(panel.btnControlOrderDirectory);
    // The order was opened with its storage location relative to the working directory.
    EXPECT_EQ(launches_, (std::vector<std::vector<std::string>>{{"xdg-open", "Auftraege/K-1"}}));

    launcherWorks_ = false;
    messages().clear();
    EXPECT_FALSE(Order::openDirectory());
    Order::openDiamondFileExtern(nullptr);
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Auftragsverzeichnis konnte nicht geöffnet werden!",
                                                          L"Diamantendatei konnte nicht mit ihrem Standardprogramm "
                                                          L"geöffnet werden!"}));
}

} // namespace
