// The list dialogs of the article list, the technicians and the contact persons, driven as the
// user drives them: cells typed into the grid's editor, the four buttons clicked, the files
// compared after saving.
#include "dialogs/GuiDialogGridArticle.h"
#include "dialogs/GuiDialogGridContact.h"
#include "dialogs/GuiDialogGridTechnician.h"

#include "data/ListGrid.h"
#include "data/ProviderPersonContact.h"
#include "tests/data/AppFixture.h"
#include "tests/data/DesktopBox.h"
#include "tests/data/SimulatedInput.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

using Zorvel::Testing::clickAt;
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
    // Every cell's text, row by row.
    std::vector<std::vector<wxString>> cells() const
    {
        const wxGrid* grid = dialog_->grdData_;
        std::vector<std::vector<wxString>> texts(grid->GetNumberRows());
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            for (int column = 0; column < grid->GetNumberCols(); ++column)
                texts[row].push_back(grid->GetCellValue(row, column));
        }
        return texts;
    }
    // The field of the open cell editor; null while no cell is edited.
    wxTextCtrl* editor() const
    {
        wxGrid* grid = dialog_->grdData_;
        if (!grid->IsCellEditControlShown())
            return nullptr;
        wxGridCellEditor* cellEditor = grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol());
        auto* field = dynamic_cast<wxTextCtrl*>(cellEditor->GetWindow());
        cellEditor->DecRef();
        return field;
    }
    // A click with the mouse in the middle of the cell.
    void clickCell(int row, int column) const
    {
        wxGrid* grid = dialog_->grdData_;
        const wxRect rect = grid->CellToRect(row, column);
        const wxPoint middle = grid->CalcScrolledPosition(rect.GetPosition() + rect.GetSize() / 2);
        clickAt(grid->GetGridWindow()->ClientToScreen(middle));
    }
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
        EXPECT_EQ(messages().messages().size(), c.messages);
        // A refused text stays in its editor for correcting.
        EXPECT_EQ(grid->IsCellEditControlShown(), c.messages > 0);
        if (c.messages > 0) {
            EXPECT_TRUE(messages().messages()[0].message.StartsWith("Dies ist keine"));
        }
        EXPECT_EQ(cell(2, c.column), c.kept);
        Zorvel::dropCellEdit(grid);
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

// A refused text stays in its cell's editor, as typed and marked, whichever way the user leaves
// the cell: Return, Tab or a click on another cell. The correction typed next goes into that
// cell, and no other cell of the list changes.
TEST_F(GuiDialogGridListTest, ARefusedCellKeepsItsEditorForTheCorrection)
{
    writeFile(L"Firma/Demo/Technik.cfg", technicians + "[01]\r\nKuerzel=BMu\r\nName=Bernd Muster\r\n");
    writeFile(L"Auftrag/AP.cfg", contacts + "[02]\r\nName=Carla Dorn\r\n");
    Zorvel::ProviderPersonContact contactList(path(L"Auftrag"));
    const std::function<Zorvel::GuiDialogGrid*()> articles = [] { return new Zorvel::GuiDialogGridArticle(nullptr); };
    const std::function<Zorvel::GuiDialogGrid*()> technicianList = [] {
        return new Zorvel::GuiDialogGridTechnician(nullptr);
    };
    const std::function<Zorvel::GuiDialogGrid*()> contactDialog = [&contactList] {
        return new Zorvel::GuiDialogGridContact(&contactList, nullptr);
    };
    enum class Leave { Return, Tab, Click };
    const struct {
        const char* what;
        std::function<Zorvel::GuiDialogGrid*()> open;
        int row;
        int column;
        const char* refused;
        const char* corrected;
        Leave leave;
    } cases[] = {
        {"price, Return", articles, 2, 3, "7,405", "7,40", Leave::Return},
        {"price, Tab", articles, 2, 3, "7,405", "7,40", Leave::Tab},
        {"VAT rate, click", articles, 2, 4, "17", "7", Leave::Click},
        {"initials, Return", technicianList, 0, 4, "xyz", "ABf", Leave::Return},
        {"phone, Tab", technicianList, 0, 1, "xyz", "030 1234", Leave::Tab},
        {"contact's phone, click", contactDialog, 0, 1, "xyz", "030 1234", Leave::Click},
        {"contact's mobile, Return", contactDialog, 0, 2, "xyz", "0170 1", Leave::Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        show(c.open());
        dialog_->Raise();
        wxGrid* grid = dialog_->grdData_;
        const std::vector<std::vector<wxString>> before = cells();
        const auto leave = [&] {
            if (c.leave == Leave::Click)
                clickCell(c.row + 1, 0);
            else
                typeKey(c.leave == Leave::Tab ? WXK_TAB : WXK_RETURN);
        };
        grid->SetGridCursor(c.row, c.column);
        grid->SetFocus();
        settle(10);
        wxUIActionSimulator().Text(c.refused);
        settle(10);
        leave();

        ASSERT_EQ(messages().messages().size(), 1u);
        EXPECT_EQ(messages().messages()[0].caption, "Fehler");
        EXPECT_EQ(grid->GetGridCursorRow(), c.row);
        EXPECT_EQ(grid->GetGridCursorCol(), c.column);
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->GetValue(), c.refused);
        EXPECT_EQ(editor()->GetBackgroundColour(), *wxRED);
        EXPECT_EQ(cells(), before);
        EXPECT_TRUE(unchanged());

        for (std::size_t key = 0; key < std::strlen(c.refused); ++key)
            typeKey(WXK_BACK);
        wxUIActionSimulator().Text(c.corrected);
        settle(10);
        leave();

        EXPECT_EQ(messages().messages().size(), 1u);
        std::vector<std::vector<wxString>> corrected = before;
        corrected[c.row][c.column] = c.corrected;
        EXPECT_EQ(cells(), corrected);
        EXPECT_TRUE(edited());
        Zorvel::dropCellEdit(grid);
        dialog_->Destroy();
        wxYield();
        dialog_ = nullptr;
    }
}

// The box that explains a refused cell takes the keyboard focus, and on a desktop the list may
// learn of that only once the box is gone: the cell's editor, which lost the focus, stays with
// the refused text, and nothing explains it a second time.
TEST_F(GuiDialogGridListTest, ARefusedCellIsExplainedOnceAndStaysWhenItsBoxCloses)
{
    using Close = Zorvel::Testing::DesktopBox::Close;
    for (const Close close : {Close::Return, Close::Click}) {
        SCOPED_TRACE(close == Close::Click ? "click" : "Return");
        const Zorvel::Testing::DesktopBox box(close);
        show(new Zorvel::GuiDialogGridArticle(nullptr));
        dialog_->Raise();
        wxGrid* grid = dialog_->grdData_;
        grid->SetGridCursor(2, 3);
        grid->SetFocus();
        settle(10);
        wxUIActionSimulator().Text("7,405");
        settle(10);
        typeKey(WXK_RETURN);
        settle(30);

        ASSERT_EQ(box.texts().size(), 1u);
        EXPECT_TRUE(box.texts()[0].StartsWith("Diese Zahl hat zu viele Nachkommastellen!")) << box.texts()[0];
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->GetValue(), "7,405");
        EXPECT_EQ(wxWindow::FindFocus(), editor());
        EXPECT_EQ(cell(2, 3), "12,34");

        typeKey(WXK_BACK);
        typeKey(WXK_RETURN);
        EXPECT_EQ(cell(2, 3), "7,40");
        EXPECT_EQ(box.texts().size(), 1u);
        dialog_->Destroy();
        wxYield();
        dialog_ = nullptr;
    }
}

// A button pressed while a cell is still being edited (on a busy machine the click may come
// before the grid ends the edit that the click took the focus from): OK and Apply take the text
// first, as Return would, and a refused text stops them with its cell still in edit; Reset drops
// the text.
TEST_F(GuiDialogGridListTest, TheButtonsTakeOrDropTheOpenEdit)
{
    show(new Zorvel::GuiDialogGridArticle(nullptr));
    dialog_->Raise();
    wxGrid* grid = dialog_->grdData_;
    const auto typeInto = [grid](int row, int column, const char* text) {
        grid->SetGridCursor(row, column);
        grid->SetFocus();
        settle(10);
        wxUIActionSimulator().Text(text);
        settle(10);
        ASSERT_TRUE(grid->IsCellEditControlShown());
    };

    typeInto(2, 1, "Kabel");
    typeKey(WXK_RETURN);
    typeInto(2, 3, "12x");
    click(dialog_->btnOK_);
    EXPECT_EQ(messages().messages().size(), 1u);
    EXPECT_FALSE(closed());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->GetValue(), "12x");
    EXPECT_EQ(readFile(L"Firma/Demo/Artikel.csv"), articles);

    click(dialog_->btnReset_);
    EXPECT_FALSE(grid->IsCellEditControlShown());
    EXPECT_EQ(cell(2, 1), "Beispielartikel");
    EXPECT_EQ(cell(2, 3), "12,34");
    EXPECT_TRUE(unchanged());

    typeInto(2, 1, "Draht");
    click(dialog_->btnOK_);
    EXPECT_TRUE(closed());
    EXPECT_NE(readFile(L"Firma/Demo/Artikel.csv").find("000000;Draht;Meter;12,34;19,0\r\n"), std::string::npos);
    EXPECT_EQ(messages().messages().size(), 1u);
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
