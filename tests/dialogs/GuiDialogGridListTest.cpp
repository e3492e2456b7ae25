// The list dialogs of the article list, the technicians and the contact persons, driven as the
// user drives them: cells typed into the grid's editor, the four buttons clicked, the files
// compared after saving.
#include "dialogs/GuiDialogGridArticle.h"
#include "dialogs/GuiDialogGridContact.h"
#include "dialogs/GuiDialogGridTechnician.h"

#include "data/ProviderPersonContact.h"
#include "tests/data/AppFixture.h"
#include "tests/data/SimulatedInput.h"

#include <filesystem>
#include <string>
#include <utility>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

using Zorvel::Testing::settle;
using Zorvel::Testing::typeKey;

const std::string articles = "Artikelliste der Firma;;;;\r\n"
                             "Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                             "000000;Beispielartikel;Meter;12,34;19,0\r\n";
const std::string technicians = "[00]\r\nKuerzel=ABe\r\nName=Anna Berg\r\n";
const std::string contacts = "\r\n[00]\r\nName=Anton Berg\r\nTel=030 5678\r\n";

// A contact list whose file cannot be read.
class UnreadableContacts : public Zorvel::ProviderPersonContact {
public:
    using ProviderPersonContact::ProviderPersonContact;
    bool load() override { return false; }
};

// A contact list that is read but cannot be shown whole in the grid.
class UnshowableContacts : public Zorvel::ProviderPersonContact {
public:
    using ProviderPersonContact::ProviderPersonContact;
    bool toGrid(wxGrid*) override { return false; }
};

class GuiDialogGridListTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        useDemoCompany();
        writeFile(L"Zorvel.cfg", "[Artikelliste]\r\nSchreibschutz=false\r\n[Verzeichnisse]\r\nFirma=./Firma/Demo\r\n");
        writeFile(L"Firma/Demo/Rechnung.cfg", "[Abrechnung]\r\nWaehrungssymbol=\x80\r\n");
        writeFile(L"Firma/Demo/Artikel.csv", articles);
        writeFile(L"Firma/Demo/Technik.cfg", technicians);
        writeFile(L"Auftrag/AP.cfg", contacts);
    }

    void TearDown() override
    {
        if (dialog_ && !closed())
            dialog_->Destroy();
        wxYield();
        GuiAppFixture::TearDown();
    }

    // Shows the dialog (the grid edits only visible cells) and keeps it for the test.
    template <typename Dialog>
    Dialog* show(Dialog* dialog)
    {
        dialog_ = dialog;
        dialog->Show();
        return dialog;
    }

    // The dialog has closed itself: it waits to be deleted.
    bool closed() const { return wxPendingDelete.Member(dialog_); }

    static void click(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    // Types the text into the cell's editor and leaves the cell, as the user does.
    void type(int row, int column, const wxString& text)
    {
        wxGrid* grid = dialog_->grdData_;
        grid->SetGridCursor(row, column);
        grid->EnableCellEditControl();
        ASSERT_TRUE(grid->IsCellEditControlEnabled()) << row << "x" << column;
        wxGridCellEditor* editor = grid->GetCellEditor(row, column);
        static_cast<wxTextCtrl*>(editor->GetControl())->SetValue(text);
        editor->DecRef();
        grid->DisableCellEditControl();
    }

    wxString cell(int row, int column) const { return dialog_->grdData_->GetCellValue(row, column); }
    bool edited() const { return dialog_->btnApply_->IsEnabled() && dialog_->btnReset_->IsEnabled(); }
    bool unchanged() const { return !dialog_->btnApply_->IsEnabled() && !dialog_->btnReset_->IsEnabled(); }

    Zorvel::GuiDialogGrid* dialog_ = nullptr;
};

TEST_F(GuiDialogGridListTest, ArticleListIsAppliedCheckedAndReset)
{
    show(new Zorvel::GuiDialogGridArticle(nullptr));
    EXPECT_TRUE(traced("+GuiDialogGridArticle"));
    EXPECT_EQ(dialog_->GetTitle(), "Artikelliste der Firma"); // the list's own title line
    ASSERT_EQ(dialog_->grdData_->GetNumberRows(), 4);
    EXPECT_EQ(cell(2, 1), "Beispielartikel");
    EXPECT_TRUE(unchanged());

    type(2, 1, "Kabel");
    EXPECT_TRUE(edited());
    EXPECT_EQ(readFile(L"Firma/Demo/Artikel.csv"), articles); // nothing written before Apply
    click(dialog_->btnApply_);
    EXPECT_EQ(readFile(L"Firma/Demo/Artikel.csv"), "Artikelliste der Firma;;;;\r\n"
                                                   "Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                                   "000000;Kabel;Meter;12,34;19,0\r\n");
    EXPECT_TRUE(unchanged());

    // Reset goes back to the state of the last Apply, not to the one at opening.
    type(2, 1, "Draht");
    click(dialog_->btnReset_);
    EXPECT_EQ(cell(2, 1), "Kabel");
    EXPECT_TRUE(unchanged());

    // A price that is no number is refused by the store: the cell keeps its text and the grid
    // counts as unchanged.
    type(2, 3, L"zw\u00f6lf");
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
    EXPECT_TRUE(messages().messages()[0].message.Contains(L"Value = \"zw\u00f6lf\""));
    EXPECT_EQ(cell(2, 3), "12,34");
    EXPECT_TRUE(unchanged());
    EXPECT_FALSE(closed());

    dialog_->Destroy();
    wxYield();
    dialog_ = nullptr;
    EXPECT_TRUE(traced("-GuiDialogGridArticle"));
}

// Typed on the keyboard, a price or VAT cell takes the whole text and checks it once, when the
// edit ends with Return.
TEST_F(GuiDialogGridListTest, NumberCellsTakeTheWholeTypedText)
{
    show(new Zorvel::GuiDialogGridArticle(nullptr));
    dialog_->Raise();
    const struct {
        int column;
        const char* typed;
        const char* kept;
        std::size_t messages; // refusals shown
    } cases[] = {
        {3, "345", "345", 0},
        {3, "12,5", "12,5", 0},
        {4, "7,0", "7,0", 0},
        {3, "12x", "12,34", 1}, // refused as a whole, once
        {1, "Kabel", "Kabel", 0},
    };
    wxGrid* grid = dialog_->grdData_;
    wxUIActionSimulator keyboard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        click(dialog_->btnReset_); // back to the list as read
        messages().clear();
        grid->SetGridCursor(2, c.column);
        grid->SetFocus();
        settle(10);
        keyboard.Text(c.typed);
        settle(10);
        EXPECT_TRUE(grid->IsCellEditControlShown()); // one edit for the whole text
        typeKey(WXK_RETURN);
        EXPECT_FALSE(grid->IsCellEditControlShown());
        EXPECT_EQ(messages().messages().size(), c.messages);
        if (c.messages > 0) {
            EXPECT_TRUE(messages().messages()[0].message.StartsWith("Dies ist keine"));
        }
        EXPECT_EQ(cell(2, c.column), c.kept);
        if (grid->IsCellEditControlShown())
            grid->DisableCellEditControl();
    }
    EXPECT_FALSE(closed());
}

// A VAT rate typed into the article list is 0 or one that the invoice settings hold (A 19,0 and
// B 7,0 by default): any other would print as tax free in the positions that take it over.
TEST_F(GuiDialogGridListTest, VatCellsTakeOnlyTheRatesOfTheInvoiceSettings)
{
    show(new Zorvel::GuiDialogGridArticle(nullptr));
    dialog_->Raise();
    const auto unknown = [](const char* rate) {
        return wxString::Format(L"Der Steuersatz %s %% ist in den Rechnungseinstellungen nicht hinterlegt!\n"
                                L"Bekannte Steuers\u00e4tze: A 19,0 %%, B 7,0 %%",
                                rate);
    };
    const struct {
        const char* typed;
        const char* stored;  // the rate of the sample article in the file afterwards
        wxString refusal;    // the start of the message when refused
    } cases[] = {
        {"7", "7,0", ""},
        {"0", "0,0", ""}, // tax free
        {"19,0", "19,0", ""},
        {"7,5", "19,0", unknown("7,5")},
        {"20", "19,0", unknown("20,0")},
        {"-7", "19,0", unknown("-7,0")},
    };
    wxGrid* grid = dialog_->grdData_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        writeFile(L"Firma/Demo/Artikel.csv", articles);
        click(dialog_->btnReset_); // back to the list as in the file
        messages().clear();
        grid->SetGridCursor(2, 4);
        grid->SetFocus();
        settle(10);
        wxUIActionSimulator().Text(c.typed);
        settle(10);
        typeKey(WXK_RETURN);
        click(dialog_->btnApply_);
        if (c.refusal.empty()) {
            EXPECT_TRUE(messages().messages().empty());
        } else {
            ASSERT_EQ(messages().messages().size(), 1u);
            EXPECT_TRUE(messages().messages()[0].message.StartsWith(c.refusal + "\n\nTechnische Informationen:"))
                << messages().messages()[0].message;
            EXPECT_TRUE(unchanged());
        }
        const std::string file = readFile(L"Firma/Demo/Artikel.csv");
        EXPECT_NE(file.find(std::string("000000;Beispielartikel;Meter;12,34;") + c.stored + "\r\n"), std::string::npos)
            << file;
        if (grid->IsCellEditControlShown())
            grid->DisableCellEditControl();
    }
}

TEST_F(GuiDialogGridListTest, OkWritesOnlyPendingEditsAndCloses)
{
    show(new Zorvel::GuiDialogGridTechnician(nullptr));
    EXPECT_EQ(dialog_->GetTitle(), "Techniker der Firma");
    click(dialog_->btnOK_);
    EXPECT_TRUE(closed());
    EXPECT_EQ(readFile(L"Firma/Demo/Technik.cfg"), technicians); // not even rewritten
    wxYield();

    show(new Zorvel::GuiDialogGridTechnician(nullptr));
    type(1, 0, "Carl Dorn");
    click(dialog_->btnOK_);
    EXPECT_TRUE(closed());
    EXPECT_EQ(readFile(L"Firma/Demo/Technik.cfg"),
              "Programm=" + banner() +
                  "\r\n\r\n[00]\r\nHandy=\r\nKuerzel=ABe\r\nName=Anna Berg\r\nTel=\r\neM=\r\n"
                  "\r\n[01]\r\nHandy=\r\nKuerzel=CDo\r\nName=Carl Dorn\r\nTel=\r\neM=\r\n");
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(GuiDialogGridListTest, FailedWriteKeepsTheDialogOpenWithItsEdits)
{
    show(new Zorvel::GuiDialogGridTechnician(nullptr));
    type(1, 0, "Carl Dorn");
    // The file's place is taken by a folder: nothing can be written there.
    std::filesystem::remove(std::filesystem::path(path(L"Firma/Demo/Technik.cfg")));
    std::filesystem::create_directory(std::filesystem::path(path(L"Firma/Demo/Technik.cfg")));

    for (wxButton* button : {dialog_->btnApply_, dialog_->btnOK_}) {
        messages().clear();
        click(button);
        ASSERT_EQ(messages().messages().size(), 1u) << button->GetName();
        expectMessage(messages().messages()[0], L"Die Liste der Techniker konnte nicht geschrieben werden!\n\nAn Stelle der Datei steht ein Verzeichnis.",
                      "Fehler",
                      wxOK | wxICON_ERROR);
        EXPECT_EQ(messages().messages()[0].parent, dialog_);
        EXPECT_TRUE(edited());
        EXPECT_EQ(cell(1, 0), "Carl Dorn");
        EXPECT_FALSE(closed());
    }
}

TEST_F(GuiDialogGridListTest, ContactListWithoutStoreDoesNothingButCancel)
{
    show(new Zorvel::GuiDialogGridContact(nullptr)); // no order is open
    EXPECT_TRUE(traced("+GuiDialogGridContact"));
    EXPECT_EQ(dialog_->GetTitle(), "Ansprechpartner des Kunden");
    EXPECT_EQ(dialog_->grdData_->GetNumberCols(), 0);
    for (wxButton* button : {dialog_->btnApply_, dialog_->btnReset_, dialog_->btnOK_}) {
        button->Enable();
        click(button);
    }
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_FALSE(closed());
    click(dialog_->btnCancel_);
    EXPECT_TRUE(closed());
}

TEST_F(GuiDialogGridListTest, ReadOnlyContactListSucceedsWithoutWriting)
{
    Zorvel::ProviderPersonContact store(path(L"Auftrag"));
    store.setReadOnly(true);
    show(new Zorvel::GuiDialogGridContact(&store, nullptr));
    EXPECT_TRUE(traced("+GuiDialogGridContact(ptr)"));
    EXPECT_EQ(cell(0, 0), "Anton Berg");
    EXPECT_TRUE(dialog_->grdData_->IsReadOnly(0, 0));

    // Even a change that reaches the grid is neither taken nor written.
    dialog_->grdData_->SetCellValue(0, 0, "Jemand anders");
    dialog_->btnApply_->Enable();
    click(dialog_->btnApply_);
    EXPECT_EQ(cell(0, 0), "Anton Berg");
    dialog_->grdData_->SetCellValue(0, 0, "Jemand anders");
    dialog_->btnApply_->Enable();
    click(dialog_->btnOK_);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(readFile(L"Auftrag/AP.cfg"), contacts);
    EXPECT_EQ(store.oPersons_[0]->Name, L"Anton Berg");
}

TEST_F(GuiDialogGridListTest, ListNotShownAtOpeningCanOnlyBeCancelled)
{
    UnreadableContacts unreadable(path(L"Auftrag"));
    UnshowableContacts unshowable(path(L"Auftrag"));
    const std::pair<Zorvel::ProviderPersonContact*, const char*> cases[] = {
        {&unreadable, "Die Liste der Ansprechpartner konnte nicht gelesen werden!"},
        {&unshowable, "Die Liste der Ansprechpartner konnte nicht geladen werden!"},
    };
    for (const auto& [store, message] : cases) {
        SCOPED_TRACE(message);
        messages().clear();
        show(new Zorvel::GuiDialogGridContact(store, nullptr));
        ASSERT_EQ(messages().messages().size(), 1u);
        expectMessage(messages().messages()[0], message, "Fehler", wxOK | wxICON_ERROR);
        EXPECT_FALSE(dialog_->btnOK_->IsEnabled());
        EXPECT_FALSE(dialog_->btnApply_->IsEnabled());
        EXPECT_FALSE(dialog_->grdData_->IsEditable());

        // Not even a button enabled from elsewhere writes the grid's leftovers over the file.
        for (wxButton* button : {dialog_->btnApply_, dialog_->btnOK_}) {
            button->Enable();
            click(button);
        }
        EXPECT_FALSE(closed());
        EXPECT_EQ(readFile(L"Auftrag/AP.cfg"), contacts);
        click(dialog_->btnCancel_);
        EXPECT_TRUE(closed());
        wxYield();
        dialog_ = nullptr;
    }
}

} // namespace
