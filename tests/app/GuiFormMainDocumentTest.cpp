// The main window's print and export commands: the order date they ask for (confirmed,
// refused, cancelled or the dialog closed), the save they ask for first when the order has
// unsaved changes, and the outcome in the status line.
#include "app/GuiFormMain.h"
#include "app/GuiPanelOrder.h"
#include "app/Main.h"
#include "base/FilesTesting.h"
#include "dialogs/GuiDialogGridContact.h"
#include "dialogs/GuiDialogGridTechnician.h"
#include "dialogs/GuiDialogPropertyCompany.h"
#include "dialogs/GuiDialogPropertyCustomer.h"
#include "dialogs/GuiDialogPropertyInvoice.h"
#include "guilib/DialogSelectDate.h"
#include "orders/Order.h"
#include "tests/UnreadableFiles.h"
#include "tests/app/LaunchRecorder.h"
#include "tests/print/PrintFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/testing.h>
#include <wx/utils.h>

namespace {

using Zorvel::Order;
using DateResult = Ondari::DialogSelectDateTime::Result;

class GuiFormMainDocumentTest : public Zorvel::Testing::PrintFixtureOf<Zorvel::Testing::GuiAppFixture> {
protected:
    void SetUp() override
    {
        PrintFixtureOf::SetUp();
        form_ = new Zorvel::GuiFormMain();
        form_->Show();
        app()->frmMain_ = form_;
        openNumber(1);
    }

    void TearDown() override
    {
        Order::oCurrent_ = nullptr;
        order_.reset(); // its panel lives in the window
        app()->frmMain_ = nullptr;
        form_->Destroy();
        wxTheApp->ProcessIdle();
        PrintFixtureOf::TearDown();
    }

    void choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        form_->ProcessWindowEvent(event);
    }
    std::wstring statusText() const { return form_->GetStatusBar()->GetStatusText(0).ToStdWstring(); }
    std::vector<std::wstring> messageTexts()
    {
        std::vector<std::wstring> texts;
        for (const auto& shown : messages().messages())
            texts.push_back(shown.message.ToStdWstring());
        return texts;
    }
    std::string exported() const { return readFile(L"Auftraege/K-17/01.txt"); }
    // A new run of the program with the same window and number 1 of K-17 open again: its stores
    // read their files anew.
    void restartWithOpenOrder()
    {
        Order::oCurrent_ = nullptr;
        order_.reset();
        restartApp();
        app()->frmMain_ = form_;
        openNumber(1);
    }

    Zorvel::GuiFormMain* form_ = nullptr;
    Zorvel::Testing::LaunchRecorder launcher_;
};

// The order date dialog: checks its title, parent and the preset "now" of the documents' clock,
// then ends the way the user did: a button, or the close box (no result).
class AnswerOrderDate : public wxExpectModalBase<Ondari::DialogSelectDate> {
public:
    explicit AnswerOrderDate(DateResult result)
        : result_(result)
    {
    }

protected:
    int OnInvoked(Ondari::DialogSelectDate* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), wxString(L"Auftragsdatum auswählen."));
        EXPECT_EQ(dialog->getDate(), Zorvel::Testing::fixtureOrderDate());
        const auto click = [](wxButton* button) {
            wxCommandEvent event(wxEVT_BUTTON, button->GetId());
            event.SetEventObject(button);
            button->ProcessWindowEvent(event);
        };
        switch (result_) {
        case DateResult::resultConfirmed:
            click(dialog->btnOk);
            return 1;
        case DateResult::resultCancelled:
            click(dialog->btnCancel);
            return 0;
        case DateResult::resultInvalid:
            dialog->iResult_ = DateResult::resultInvalid; // OK on a date the dialog cannot read
            return 1;
        case DateResult::resultNone:
            break;
        }
        return wxID_CANCEL;
    }

private:
    DateResult result_;
};

// The export's save dialog, taking the proposed file or cancelling.
class AnswerExportFile : public wxExpectModalBase<wxFileDialog> {
public:
    explicit AnswerExportFile(bool save)
        : save_(save)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetFilename(), "01.txt");
        if (!save_)
            return wxID_CANCEL;
        // GTK's chooser takes the path over asynchronously.
        const wxString proposed = dialog->GetDirectory() + "/" + dialog->GetFilename();
        dialog->SetPath(proposed);
        for (int wait = 0; wait < 200 && dialog->GetPath() != proposed; ++wait) {
            wxYield();
            wxMilliSleep(10);
        }
        return wxID_OK;
    }

private:
    bool save_;
};

TEST_F(GuiFormMainDocumentTest, ExportWithTheChosenDateWritesTheDocument)
{
    wxTEST_DIALOG(choose(6014), AnswerOrderDate(DateResult::resultConfirmed), AnswerExportFile(true));
    EXPECT_EQ(statusText(), L"Auftrag erfolgreich exportiert.");
    expectSameDocument(exported(), expectedDocument(1));
    ASSERT_EQ(launcher_.launches().size(), 1u); // the exported text is opened
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(GuiFormMainDocumentTest, ExportedTextThatCannotBeOpenedIsReportedAndCountsAsExported)
{
    // A machine without a desktop: the file is written whole, only the viewer failed.
    launcher_.failLaunches();
    wxTEST_DIALOG(choose(6014), AnswerOrderDate(DateResult::resultConfirmed), AnswerExportFile(true));
    EXPECT_EQ(statusText(), L"Auftrag erfolgreich exportiert.");
    expectSameDocument(exported(), expectedDocument(1));
    EXPECT_EQ(launcher_.launches().size(), 1u);
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message,
              L"Die exportierte Datei konnte nicht geöffnet werden!\n\nDatei: " + path(L"Auftraege/K-17/01.txt"));
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
}

TEST_F(GuiFormMainDocumentTest, CancelledDateDoesNothing)
{
    struct Case {
        int id;
        const wchar_t* status;
    };
    const Case cases[] = {
        {6014, L"Auftrag exportieren wurde abgebrochen."},
        {6013, L"Auftrag drucken wurde abgebrochen."},
    };
    for (const Case& c : cases) {
        wxTEST_DIALOG(choose(c.id), AnswerOrderDate(DateResult::resultCancelled));
        EXPECT_EQ(statusText(), c.status);
    }
    EXPECT_FALSE(exists(L"Auftraege/K-17/01.txt"));
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(wxWindow::FindWindowByName("frmPrintPreview"), nullptr);
}

TEST_F(GuiFormMainDocumentTest, InvalidDateIsAskedForAgainAndAClosedDialogMeansToday)
{
    // Refused date, new dialog, closed dialog: today's date (the clock's), then the save dialog
    // is cancelled.
    wxTEST_DIALOG(choose(6014), AnswerOrderDate(DateResult::resultInvalid), AnswerOrderDate(DateResult::resultNone),
                  AnswerExportFile(false));
    EXPECT_THAT(messageTexts(), testing::ElementsAre(L"Ungültiges Auftragsdatum!",
                                                     L"Verwende heutiges Datum als Auftragsdatum!",
                                                     L"Export wurde abgebrochen!"));
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
    EXPECT_EQ(messages().messages()[1].caption, "Warnung");
    EXPECT_EQ(messages().messages()[1].parent, form_);
    EXPECT_EQ(statusText(), L"Auftrag konnte nicht exportiert werden.");
    EXPECT_FALSE(exists(L"Auftraege/K-17/01.txt"));
}

TEST_F(GuiFormMainDocumentTest, PrintOpensThePreview)
{
    wxTEST_DIALOG(choose(6013), AnswerOrderDate(DateResult::resultConfirmed));
    EXPECT_EQ(statusText(), L"Auftrag erfolgreich gedruckt.");
    wxWindow* preview = wxWindow::FindWindowByName("frmPrintPreview");
    ASSERT_NE(preview, nullptr);
    preview->Close(true);
    wxTheApp->ProcessIdle();
}

TEST_F(GuiFormMainDocumentTest, UnsavedChangesAreSavedFirstOrNothingIsExported)
{
    ASSERT_TRUE(order_->showOrderPanel());
    form_->GetMenuBar()->Enable(6002, true); // the order limit was edited

    messages().setAnswer(wxNO); // "Abbrechen"
    wxTEST_DIALOG(choose(6014), AnswerOrderDate(DateResult::resultConfirmed));
    ASSERT_EQ(messages().messages().size(), 2u);
    const auto& question = messages().messages()[0];
    EXPECT_EQ(question.message, L"Sie müssen die Änderungen an diesem Auftrag vorher speichern!");
    EXPECT_EQ(question.caption, "Warnung");
    EXPECT_EQ(question.buttons.yes, "Speichern");
    EXPECT_EQ(question.buttons.no, "Abbrechen");
    EXPECT_EQ(messages().messages()[1].message, L"Das Speichern des Auftrags wurde abgebrochen!");
    EXPECT_EQ(statusText(), L"Auftrag konnte nicht exportiert werden.");
    EXPECT_TRUE(Order::isModified());
    EXPECT_FALSE(exists(L"Auftraege/K-17/01.txt"));

    messages().clear();
    messages().setAnswer(wxYES); // "Speichern"
    wxTEST_DIALOG(choose(6014), AnswerOrderDate(DateResult::resultConfirmed), AnswerExportFile(true));
    EXPECT_FALSE(Order::isModified());
    EXPECT_EQ(statusText(), L"Auftrag erfolgreich exportiert.");
    EXPECT_TRUE(exists(L"Auftraege/K-17/01.txt"));
}

// A settings file that a group member made unreadable before the program started: its store
// says so once and holds the defaults, and export and print are refused with the same message,
// so nothing is written or shown. Once the file reads again, the document is made from it.
TEST_F(GuiFormMainDocumentTest, SettingsThatCannotBeReadMakeNoDocument)
{
    // Without what "Firma.cfg" holds, the company is named by its folder, which the customer's
    // company is not: the order is opened all the same.
    messages().setAnswer(wxYES);
    for (const wchar_t* name : {L"Firma/Firma.cfg", L"Firma/Rechnung.cfg", L"Firma/Drucker.cfg"}) {
        SCOPED_TRACE(testing::Message() << std::filesystem::path(name));
        const std::filesystem::path file(path(name));
        const std::string original = readFile(name);
        if (!TuvrinTesting::plantUnreadable(TuvrinTesting::Unreadable::Sparse, file))
            GTEST_SKIP() << "the file system refuses a sparse file of 8 TiB";
        const auto before = TuvrinTesting::EntryState::of(file);
        const std::wstring message =
            L"Die Datei konnte nicht gelesen werden und wird daher nicht überschrieben!\n\nDatei: " + path(name);
        messages().clear();
        restartWithOpenOrder();

        wxTEST_DIALOG(choose(6014), AnswerOrderDate(DateResult::resultConfirmed));
        EXPECT_EQ(statusText(), L"Auftrag konnte nicht exportiert werden.");
        wxTEST_DIALOG(choose(6013), AnswerOrderDate(DateResult::resultConfirmed));
        EXPECT_EQ(statusText(), L"Auftrag konnte nicht gedruckt werden.");
        // At the start, at the export and at the print.
        const std::vector<std::wstring> told = messageTexts();
        EXPECT_EQ(std::count(told.begin(), told.end(), message), 3);
        EXPECT_EQ(messages().messages().back().caption, "Fehler");
        EXPECT_EQ(wxWindow::FindWindowByName("frmPrintPreview"), nullptr);
        EXPECT_FALSE(exists(L"Auftraege/K-17/01.txt"));
        EXPECT_TRUE(TuvrinTesting::EntryState::of(file) == before);

        std::filesystem::remove(file);
        writeFile(name, original);
        messages().clear();
        wxTEST_DIALOG(choose(6014), AnswerOrderDate(DateResult::resultConfirmed), AnswerExportFile(true));
        EXPECT_EQ(statusText(), L"Auftrag erfolgreich exportiert.");
        expectSameDocument(exported(), expectedDocument(1));
        EXPECT_TRUE(messages().messages().empty());
        std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-17/01.txt")));
        restartWithOpenOrder();
    }
}

// A settings edit whose file could not be written and that the user then cancelled reaches
// neither the order panel nor the document: the invoice keeps its rates (A 19 %, not 16 %),
// its customer, contact person, issuer and sender.
TEST_F(GuiFormMainDocumentTest, ACancelledEditThatCouldNotBeWrittenReachesNoDocument)
{
    ASSERT_TRUE(order_->showOrderPanel());
    Zorvel::GuiPanelOrder& panel = *order_->panOrder_;
    const auto click = [](wxButton* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    };
    // Applies the edit on a full disk, then cancels the dialog.
    const auto applyOnFullDisk = [&](auto* dialog) {
        Tuvrin::FilesTesting::injectFault(Tuvrin::FilesTesting::Call::Write, ENOSPC);
        click(dialog->btnApply_);
        Tuvrin::FilesTesting::clearFaults();
        click(dialog->btnCancel_);
        wxTheApp->ProcessIdle();
    };
    const auto editSheet = [&](auto* dialog, const wxString& name, const wxVariant& value) {
        ASSERT_TRUE(dialog->pgdData_->ChangePropertyValue(name, value));
        applyOnFullDisk(dialog);
    };
    const auto editList = [&](auto* dialog, int row, const wxString& name) {
        dialog->grdData_->SetCellValue(row, 0, name);
        wxGridEvent changed(dialog->grdData_->GetId(), wxEVT_GRID_CELL_CHANGED, dialog->grdData_, row, 0);
        dialog->onCellChanged(changed);
        applyOnFullDisk(dialog);
    };
    editSheet(new Zorvel::GuiDialogPropertyInvoice(form_), "A", 16.0);
    editSheet(new Zorvel::GuiDialogPropertyCustomer(form_), "Name", wxString("Regenwolke"));
    EXPECT_EQ(panel.edtContactCustomer->GetValue(), L"Bäckerei Sonnenschein");
    editList(new Zorvel::GuiDialogGridContact(form_), 0, "Rudi Regenwolke");
    EXPECT_EQ(panel.edtContactPerson->GetValue(), L"Sabine Sonnenschein");
    editList(new Zorvel::GuiDialogGridTechnician(form_), 1, "Fremder Name"); // the issuer
    editSheet(new Zorvel::GuiDialogPropertyCompany(form_), "Name", wxString("Fremde GmbH"));
    ASSERT_EQ(messages().messages().size(), 5u);

    messages().clear();
    wxTEST_DIALOG(choose(6014), AnswerOrderDate(DateResult::resultConfirmed), AnswerExportFile(true));
    EXPECT_EQ(statusText(), L"Auftrag erfolgreich exportiert.");
    expectSameDocument(exported(), expectedDocument(1));
}

} // namespace
