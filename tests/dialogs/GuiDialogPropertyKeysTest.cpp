// The settings dialogs driven by keyboard alone, as a person types: text typed on a selected
// property, Return, Escape and Space, the buttons' Alt letters, and a refused value corrected.
// Each case ends in the file the dialog writes.
#include "data/ProviderEntityCustomer.h"
#include "dialogs/GuiDialogPropertyCompany.h"
#include "dialogs/GuiDialogPropertyCustomer.h"
#include "dialogs/GuiDialogPropertyInvoice.h"
#include "dialogs/GuiDialogPropertyPrint.h"
#include "dialogs/GuiDialogPropertyProgram.h"
#include "tests/data/BusyMachine.h"
#include "tests/data/DesktopBox.h"
#include "tests/data/SimulatedInput.h"
#include "tests/dialogs/PropertyDialogFixture.h"
#include "tests/dialogs/SpareKey.h"

#include <cwctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/modalhook.h>
#include <wx/propgrid/props.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

namespace {

using Zorvel::GuiDialogProperty;
using Zorvel::Testing::settle;
using Zorvel::Testing::typeKey;

const char* const customerFile = "FirmaID=ACME\r\n[Identitaet]\r\nName=Kunde Eins\r\n";

// Counts the toolkit's own modal boxes, which bypass the program's message seam, and closes
// each at once instead of waiting for a person.
class ToolkitBoxes : public wxModalDialogHook {
public:
    ToolkitBoxes() { Register(); }
    int count() const { return iCount_; }

protected:
    int Enter(wxDialog*) override
    {
        ++iCount_;
        return wxID_OK;
    }

private:
    int iCount_ = 0;
};

class GuiDialogPropertyKeysTest : public Zorvel::Testing::PropertyDialogFixture {
protected:
    void SetUp() override
    {
        PropertyDialogFixture::SetUp();
        writeFile(L"Auftrag/Kunde.cfg", customerFile);
        customer_ = std::make_unique<Zorvel::ProviderEntityCustomer>(path(L"Auftrag"));
    }

    // The customer dialog of the fixture's order.
    GuiDialogProperty* openCustomer() { return open<Zorvel::GuiDialogPropertyCustomer>(customer_.get(), nullptr); }

    // Shows the dialog with the keyboard in the sheet and `name` selected, as after the arrow
    // keys have reached it.
    static void showAt(GuiDialogProperty* dialog, const wxString& name)
    {
        dialog->Show();
        dialog->Raise();
        settle(20);
        dialog->pgdData_->SetFocus();
        ASSERT_TRUE(dialog->pgdData_->SelectProperty(name));
        settle(10);
        ASSERT_EQ(wxWindow::FindFocus(), dialog->pgdData_);
    }

    // Types the text key by key; a character without a key on the test display gets one.
    static void type(const std::wstring& text)
    {
        for (const wchar_t character : text) {
            const auto lower = static_cast<wchar_t>(std::towlower(character));
            const int shift = lower == character ? wxMOD_NONE : wxMOD_SHIFT;
            if (character < 0x80) {
                wxUIActionSimulator().Char(lower, shift);
                continue;
            }
            Zorvel::Testing::SpareKey key(lower, std::towupper(character));
            ASSERT_TRUE(key);
            // The toolkit learns of the new key, and reads the key press, while the key exists.
            settle(10);
            typeKey(lower, shift);
        }
        settle(10);
    }

    // What the open editor of the selected property shows; empty without one.
    static wxString editorText(GuiDialogProperty* dialog)
    {
        const auto* editor = dynamic_cast<wxTextCtrl*>(dialog->pgdData_->GetEditorControl());
        return editor ? editor->GetValue() : wxString();
    }

    bool fileHas(const std::wstring& file, const std::string& line) const
    {
        return readFile(file).find("\r\n" + line + "\r\n") != std::string::npos;
    }

    std::unique_ptr<Zorvel::ProviderEntityCustomer> customer_;
};

TEST_F(GuiDialogPropertyKeysTest, TypedTextOpensTheEditorAndReturnTakesItBeforeConfirming)
{
    writeFile(L"Firma/Demo/Rechnung.cfg", "[Typ:Rechnung]\r\nLaufzeit=14\r\n");
    writeFile(L"Firma/Demo/Drucker.cfg", "[Klartext]\r\nZeilenOben=2\r\n");
    const struct {
        const char* dialog;
        std::function<GuiDialogProperty*()> open;
        const char* property;
        std::wstring typed;
        std::wstring file;
        std::string line; // as written, in Windows-1252
    } cases[] = {
        {"Kunde", [this] { return openCustomer(); }, "Name", L"B\u00E4ckerei", L"Auftrag/Kunde.cfg",
         "Name=B\xE4" "ckerei"},
        {"Firma", [this] { return open<Zorvel::GuiDialogPropertyCompany>(nullptr); }, "Ort", L"K\u00F6ln",
         L"Firma/Demo/Firma.cfg", "Ort=K\xF6ln"},
        {"Rechnung", [this] { return open<Zorvel::GuiDialogPropertyInvoice>(nullptr); }, "TypeInvoice_Laufzeit",
         L"21", L"Firma/Demo/Rechnung.cfg", "Laufzeit=21"},
        {"Drucker", [this] { return open<Zorvel::GuiDialogPropertyPrint>(nullptr); }, "ZeilenUnten", L"3",
         L"Firma/Demo/Drucker.cfg", "ZeilenUnten=3"},
        {"Programm", [this] { return open<Zorvel::GuiDialogPropertyProgram>(nullptr); }, "Verzoegerung", L"750",
         L"Zorvel.cfg", "Verzoegerung=750"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        GuiDialogProperty* dialog = c.open();
        const wxWeakRef<wxDialog> alive(dialog);
        showAt(dialog, c.property);
        type(c.typed);
        EXPECT_EQ(editorText(dialog), c.typed);

        typeKey(WXK_RETURN); // takes the text into the property
        ASSERT_TRUE(alive);
        EXPECT_EQ(dialog->pgdData_->GetPropertyValueAsString(c.property), c.typed);
        EXPECT_TRUE(dialog->btnApply_->IsEnabled());
        EXPECT_FALSE(fileHas(c.file, c.line));

        typeKey(WXK_RETURN); // confirms the dialog
        EXPECT_TRUE(!alive || closed(dialog));
        EXPECT_TRUE(fileHas(c.file, c.line)) << readFile(c.file);
        settle(10);
    }
}

TEST_F(GuiDialogPropertyKeysTest, AnOpenEditIsTakenOrDroppedByTheDialogsKeys)
{
    const struct {
        const char* keys;
        std::vector<std::pair<int, int>> presses; // key and modifiers
        bool written;
        bool closes;
    } cases[] = {
        {"Alt+B", {{'b', wxMOD_ALT}}, true, false},
        {"Alt+O", {{'o', wxMOD_ALT}}, true, true},
        {"Alt+A", {{'a', wxMOD_ALT}}, false, true},
        // The first Escape takes the text back, the second cancels the dialog.
        {"Escape, Escape", {{WXK_ESCAPE, wxMOD_NONE}, {WXK_ESCAPE, wxMOD_NONE}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        writeFile(L"Auftrag/Kunde.cfg", customerFile);
        GuiDialogProperty* dialog = openCustomer();
        const wxWeakRef<wxDialog> alive(dialog);
        showAt(dialog, "Ort");
        type(L"Essen");
        for (const auto& [key, modifiers] : c.presses)
            typeKey(key, modifiers);
        EXPECT_EQ(fileHas(L"Auftrag/Kunde.cfg", "Ort=Essen"), c.written) << readFile(L"Auftrag/Kunde.cfg");
        EXPECT_EQ(!alive || closed(dialog), c.closes);
        if (alive && !closed(dialog))
            expectButtons(dialog, false); // Apply wrote the edit
        settle(10);
    }
}

TEST_F(GuiDialogPropertyKeysTest, OkByItsLetterKeepsTheDialogOpenWhenTheOpenEditIsRefused)
{
    GuiDialogProperty* dialog = openCustomer();
    showAt(dialog, "AP"); // a contact's number: 0 to 99
    type(L"150");
    typeKey('o', wxMOD_ALT);
    EXPECT_EQ(messages().messages().size(), 1u);
    EXPECT_FALSE(closed(dialog));
    EXPECT_EQ(editorText(dialog), "150"); // kept for correcting
    EXPECT_EQ(readFile(L"Auftrag/Kunde.cfg"), customerFile);
}

TEST_F(GuiDialogPropertyKeysTest, ACheckBoxTurnsWithSpaceAndTheButtonLettersStillWork)
{
    writeFile(L"Firma/Demo/Drucker.cfg", "[Klartext]\r\nVersteckeLogo=false\r\n");
    GuiDialogProperty* dialog = open<Zorvel::GuiDialogPropertyPrint>(nullptr);
    const wxWeakRef<wxDialog> alive(dialog);
    showAt(dialog, "VersteckeLogo");

    typeKey(WXK_SPACE);
    EXPECT_TRUE(dialog->pgdData_->GetPropertyValue("VersteckeLogo").GetBool());
    expectButtons(dialog, true);
    typeKey('b', wxMOD_ALT);
    EXPECT_TRUE(fileHas(L"Firma/Demo/Drucker.cfg", "VersteckeLogo=true"));
    expectButtons(dialog, false);

    // Tab moves the keyboard into the check box itself, which keeps every key it gets.
    typeKey(WXK_TAB);
    ASSERT_NE(wxWindow::FindFocus(), dialog->pgdData_);
    typeKey(WXK_SPACE);
    EXPECT_FALSE(dialog->pgdData_->GetPropertyValue("VersteckeLogo").GetBool());
    typeKey('o', wxMOD_ALT);
    EXPECT_TRUE(!alive || closed(dialog));
    EXPECT_TRUE(fileHas(L"Firma/Demo/Drucker.cfg", "VersteckeLogo=false"));
}

TEST_F(GuiDialogPropertyKeysTest, TabLeadsFromTheSheetToTheButtonsAndBack)
{
    GuiDialogProperty* dialog = openCustomer();
    showAt(dialog, "Name");
    typeKey(WXK_TAB); // into the property's editor
    EXPECT_EQ(wxWindow::FindFocus(), dialog->pgdData_->GetEditorControl());
    type(L"Essen");
    typeKey(WXK_TAB); // past Reset, which is disabled until a change
    EXPECT_EQ(wxWindow::FindFocus(), dialog->btnOK_);
    // Leaving the sheet took the edit, as Return would have.
    EXPECT_EQ(dialog->pgdData_->GetPropertyValueAsString("Name"), "Essen");
    expectButtons(dialog, true);

    typeKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->btnReset_);
    typeKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->pgdData_);
    typeKey(WXK_TAB, wxMOD_SHIFT); // round the end to the last button
    EXPECT_EQ(wxWindow::FindFocus(), dialog->btnApply_);
}

TEST_F(GuiDialogPropertyKeysTest, ACorrectedValueShowsWhatIsStored)
{
    writeFile(L"Firma/Demo/Rechnung.cfg", "[Typ:Rechnung]\r\nLaufzeit=14\r\n");
    GuiDialogProperty* dialog = open<Zorvel::GuiDialogPropertyInvoice>(nullptr);
    messages().clear();
    showAt(dialog, "TypeInvoice_Laufzeit");

    type(L"-1");
    typeKey(WXK_RETURN);
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_TRUE(messages().messages()[0].message.StartsWith(L"Die Laufzeit kann nicht kleiner 0 sein!"));
    EXPECT_EQ(editorText(dialog), "-1"); // kept for correcting
    EXPECT_EQ(dialog->pgdData_->GetPropertyValue("TypeInvoice_Laufzeit").GetLong(), 14);
    expectButtons(dialog, false);

    typeKey(WXK_BACK);
    typeKey(WXK_BACK);
    type(L"21");
    typeKey(WXK_RETURN);
    EXPECT_EQ(dialog->pgdData_->GetPropertyValue("TypeInvoice_Laufzeit").GetLong(), 21);
    EXPECT_EQ(editorText(dialog), "21");

    typeKey('b', wxMOD_ALT);
    EXPECT_TRUE(fileHas(L"Firma/Demo/Rechnung.cfg", "Laufzeit=21"));
    EXPECT_EQ(editorText(dialog), "21");
    EXPECT_EQ(messages().messages().size(), 1u);
}

TEST_F(GuiDialogPropertyKeysTest, ALetterInAWholeNumberGivesOneMessageInEverySheet)
{
    writeFile(L"Firma/Demo/Rechnung.cfg", "[Typ:Rechnung]\r\nLaufzeit=14\r\n");
    const struct {
        const char* dialog;
        std::function<GuiDialogProperty*()> open;
    } cases[] = {
        {"Kunde", [this] { return openCustomer(); }},
        {"Firma", [this] { return open<Zorvel::GuiDialogPropertyCompany>(nullptr); }},
        {"Rechnung", [this] { return open<Zorvel::GuiDialogPropertyInvoice>(nullptr); }},
        {"Drucker", [this] { return open<Zorvel::GuiDialogPropertyPrint>(nullptr); }},
        {"Programm", [this] { return open<Zorvel::GuiDialogPropertyProgram>(nullptr); }},
    };
    const ToolkitBoxes toolkitBoxes;
    for (const auto& c : cases) {
        GuiDialogProperty* dialog = c.open();
        const wxWeakRef<wxDialog> alive(dialog);
        std::vector<wxPGProperty*> wholeNumbers;
        for (auto it = dialog->pgdData_->GetIterator(); !it.AtEnd(); ++it) {
            if ((*it)->IsKindOf(wxCLASSINFO(wxIntProperty)) && (*it)->IsEnabled())
                wholeNumbers.push_back(*it);
        }
        EXPECT_FALSE(wholeNumbers.empty()) << c.dialog;
        for (wxPGProperty* property : wholeNumbers) {
            SCOPED_TRACE(std::string(c.dialog) + " " + property->GetName().ToStdString());
            messages().clear();
            const long stored = property->GetValue().GetLong();
            showAt(dialog, property->GetName());
            type(L"abc");
            typeKey(WXK_RETURN);
            EXPECT_EQ(toolkitBoxes.count(), 0);
            ASSERT_EQ(messages().messages().size(), 1u);
            EXPECT_TRUE(messages().messages()[0].message.StartsWith(L"Dies ist keine g\u00fcltige ganze Zahl!\n"))
                << messages().messages()[0].message;
            EXPECT_EQ(editorText(dialog), "abc"); // kept for correcting
            EXPECT_EQ(property->GetValue().GetLong(), stored);
            typeKey(WXK_ESCAPE); // takes the text back
        }
        typeKey(WXK_RETURN); // confirms the dialog
        EXPECT_TRUE(!alive || closed(dialog)) << c.dialog;
        settle(10);
    }
    EXPECT_TRUE(fileHas(L"Firma/Demo/Rechnung.cfg", "Laufzeit=14")) << readFile(L"Firma/Demo/Rechnung.cfg");
}

// A refused value is explained once, however its box is closed: the box takes the focus from the
// sheet, and a sheet that loses the focus takes its open edit again, which still holds the
// refused text. On a desktop the sheet may learn of that only once the box is gone, mostly when
// the machine is busy or the box is closed with the mouse; here every box closes that way. When
// the focus is back, the editor shows the stored value again.
TEST_F(GuiDialogPropertyKeysTest, ARefusedValueGivesOneMessageHoweverItsBoxCloses)
{
    writeFile(L"Firma/Demo/Rechnung.cfg", "[Typ:Rechnung]\r\nLaufzeit=14\r\n");
    using Close = Zorvel::Testing::DesktopBox::Close;
    const std::function<GuiDialogProperty*()> program = [this] {
        return open<Zorvel::GuiDialogPropertyProgram>(nullptr);
    };
    const std::function<GuiDialogProperty*()> invoice = [this] {
        return open<Zorvel::GuiDialogPropertyInvoice>(nullptr);
    };
    const struct {
        const char* property;
        std::function<GuiDialogProperty*()> open;
        std::wstring typed;
        Close close;
    } cases[] = {
        {"Wechsel", program, L"2147483648", Close::Click},
        {"Wechsel", program, L"abc", Close::Return},
        {"Verzoegerung", program, L"abc", Close::Click},
        {"TypeInvoice_Laufzeit", invoice, L"abc", Close::Click},
        {"TypeInvoice_Laufzeit", invoice, L"2147483648", Close::Return},
    };
    const Zorvel::Testing::BusyMachine busy;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + wxString(c.typed).ToStdString() +
                     (c.close == Close::Click ? " click" : " Return"));
        const Zorvel::Testing::DesktopBox box(c.close);
        GuiDialogProperty* dialog = c.open();
        const wxWeakRef<wxDialog> alive(dialog);
        const wxVariant stored = dialog->pgdData_->GetPropertyValue(c.property);
        showAt(dialog, c.property);
        type(c.typed);
        typeKey(WXK_RETURN);
        settle(30);

        ASSERT_EQ(box.texts().size(), 1u);
        EXPECT_TRUE(box.texts()[0].StartsWith(L"Dies ist keine g\u00fcltige ganze Zahl!\n")) << box.texts()[0];
        EXPECT_EQ(dialog->pgdData_->GetPropertyValue(c.property), stored);
        EXPECT_EQ(editorText(dialog), dialog->pgdData_->GetPropertyValueAsString(c.property));
        typeKey(WXK_ESCAPE); // takes the text back
        typeKey(WXK_ESCAPE); // cancels the dialog
        EXPECT_TRUE(!alive || closed(dialog));
        settle(10);
    }
}

TEST_F(GuiDialogPropertyKeysTest, APropertyThatCannotBeEditedIgnoresTypedText)
{
    writeFile(L"Firma/Demo/Firma.cfg", "FirmaID=ACME\r\n");
    GuiDialogProperty* dialog = open<Zorvel::GuiDialogPropertyCompany>(nullptr);
    for (const char* property : {"FirmaID", "Identitaet"}) { // greyed out, a category
        SCOPED_TRACE(property);
        showAt(dialog, property);
        type(L"x");
        EXPECT_EQ(wxWindow::FindFocus(), dialog->pgdData_);
        EXPECT_EQ(dialog->pgdData_->GetPropertyValueAsString("FirmaID"), "ACME");
        expectButtons(dialog, false);
    }
}

} // namespace
