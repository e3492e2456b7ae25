// Escape and Return typed on the keyboard into every dialog with a cancel or a confirming
// button: Escape presses the cancel button, Return the confirming one, while the focus is where
// the dialog puts it. A control that needs the key keeps it: a focused button (Return presses
// it), a cell or a property being edited, a multi-line field. A button that disables itself
// when clicked leaves the keyboard working.
#include "app/GuiPanelPosition.h"
#include "dialogs/GuiDialogGridArticle.h"
#include "dialogs/GuiDialogGridTechnician.h"
#include "dialogs/GuiDialogOpen.h"
#include "dialogs/GuiDialogPosition.h"
#include "dialogs/GuiDialogPropertyProgram.h"
#include "dialogs/GuiDialogSelectArticle.h"
#include "dialogs/GuiDialogSelectOrderPath.h"
#include "guilib/DialogSelectDate.h"
#include "guilib/DialogTextPlain.h"
#include "tests/data/AppFixture.h"
#include "tests/data/SimulatedInput.h"

#include <functional>
#include <string>
#include <utility>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

using Zorvel::Testing::clickWithMouse;
using Zorvel::Testing::focusInside;
using Zorvel::Testing::settle;
using Zorvel::Testing::settleUntil;
using Zorvel::Testing::typeKey;

// A dialog as a test meets it: the window, its two buttons and the control the user types
// into (none: where the dialog puts the focus).
struct KeyedDialog {
    wxDialog* dialog = nullptr;
    wxButton* confirm = nullptr;
    wxButton* cancel = nullptr;
    wxWindow* focus = nullptr;
};

class DialogKeysTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        useDemoCompany();
        writeFile(L"Zorvel.cfg", "[Artikelliste]\r\nSchreibschutz=false\r\n[Verzeichnisse]\r\nFirma=./Firma/Demo\r\n");
        writeFile(L"Firma/Demo/Artikel.csv", "Artikelliste der Firma;;;;\r\nNummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                             "000000;Beispielartikel;Meter;12,34;19,0\r\n");
        writeFile(L"Firma/Demo/Technik.cfg", "[00]\r\nKuerzel=ABe\r\nName=Anna Berg\r\n");
    }

    void TearDown() override
    {
        wxYield(); // closed dialogs are deleted when the toolkit is idle
        GuiAppFixture::TearDown();
    }

    // Shows the dialog modeless, waits until it holds the keyboard focus (in `focus` when one is
    // given), types the key and names the buttons it pressed: "confirm", "cancel" or "".
    std::string pressKey(const KeyedDialog& keyed, int key)
    {
        show(keyed);
        typeKey(key);
        return pressed_;
    }

    // Shows the dialog modeless and waits until it holds the keyboard focus (in `focus` when one
    // is given); from now on pressed_ names the buttons pressed.
    void show(const KeyedDialog& keyed)
    {
        pressed_.clear();
        for (auto [button, name] : {std::pair{keyed.confirm, "confirm"}, std::pair{keyed.cancel, "cancel"}}) {
            button->Bind(wxEVT_BUTTON, [this, name = std::string(name)](wxCommandEvent& event) {
                pressed_ += name;
                event.Skip();
            });
        }
        keyed.dialog->Show();
        keyed.dialog->Raise();
        settle(20);
        if (keyed.focus)
            keyed.focus->SetFocus();
        // Keys reach the dialog only once the X server has given it the input focus.
        EXPECT_TRUE(settleUntil([&keyed] { return keyed.dialog->IsActive() && focusInside(keyed.dialog); }))
            << keyed.dialog->GetTitle();
        settle(5);
    }

    // Removes a dialog that a key left open (a closed one may be deleted already).
    static void dismiss(const wxWeakRef<wxDialog>& dialog)
    {
        if (dialog && !wxPendingDelete.Member(dialog.get()))
            dialog->Destroy();
        wxYield();
    }

    // The buttons pressed since the last key, in order.
    std::string pressed_;
};

template <typename Dialog>
KeyedDialog keyed(Dialog* dialog)
{
    return {dialog, dialog->btnOK_, dialog->btnCancel_};
}

TEST_F(DialogKeysTest, EscapeCancelsAndReturnConfirmsInEveryDialog)
{
    const struct {
        const char* name;
        std::function<KeyedDialog()> make;
    } dialogs[] = {
        {"Artikelliste", [] { return keyed(new Zorvel::GuiDialogGridArticle(nullptr)); }},
        {"Techniker", [] { return keyed(new Zorvel::GuiDialogGridTechnician(nullptr)); }},
        {"Programmeinstellungen", [] { return keyed(new Zorvel::GuiDialogPropertyProgram(nullptr)); }},
        {"Speicherort", [] { return keyed(new Zorvel::GuiDialogSelectOrderPath(nullptr, true)); }},
        {"Artikel auswählen",
         [] {
             auto* dialog = new Zorvel::GuiDialogSelectArticle(nullptr);
             dialog->selectLast(); // OK is enabled once an article is chosen
             return keyed(dialog);
         }},
        {"Assistent",
         [] {
             auto* dialog = new Zorvel::GuiDialogOpen(L"", L"", 0, false, Zorvel::GuiDialogOpen::modeCreate, nullptr);
             return KeyedDialog{dialog, dialog->btnOk_, dialog->btnCancel_};
         }},
        {"Position",
         [] {
             auto* dialog = new Zorvel::GuiDialogPosition(nullptr, 0, false);
             Zorvel::GuiPanelPosition* panel = dialog->panPosition_;
             // The protocol, where the dialog puts the focus, takes Return for its line breaks.
             return KeyedDialog{dialog, panel->btnOK_, panel->btnCancel_, panel->edtArticleText_};
         }},
        {"Datum",
         [] {
             auto* dialog = new Ondari::DialogSelectDate(nullptr);
             return KeyedDialog{dialog, dialog->btnOk, dialog->btnCancel};
         }},
        {"Text",
         [] {
             auto* dialog = new Ondari::DialogTextPlain(nullptr);
             dialog->Buttons = 1; // "&OK" and "&Abbrechen"
             // A viewer starts on "&Abbrechen", which Return would press: its read-only text.
             return KeyedDialog{dialog, dialog->btnB, dialog->btnA, dialog->edtText};
         }},
    };
    const struct {
        int key;
        const char* pressed;
    } keys[] = {{WXK_ESCAPE, "cancel"}, {WXK_RETURN, "confirm"}};
    for (const auto& d : dialogs) {
        for (const auto& k : keys) {
            SCOPED_TRACE(d.name);
            const KeyedDialog dialog = d.make();
            const wxWeakRef<wxDialog> alive(dialog.dialog);
            EXPECT_EQ(pressKey(dialog, k.key), k.pressed) << k.key;
            dismiss(alive);
        }
    }
}

TEST_F(DialogKeysTest, ADisabledButtonIsNotPressed)
{
    // Nothing chosen yet: the chooser's OK is disabled and Return leaves the chooser open.
    auto* dialog = new Zorvel::GuiDialogSelectArticle(nullptr);
    EXPECT_EQ(pressKey(keyed(dialog), WXK_RETURN), "");
    EXPECT_TRUE(dialog->IsShown());
    dismiss(wxWeakRef<wxDialog>(dialog));
}

TEST_F(DialogKeysTest, ACellBeingEditedTakesTheKeyFirst)
{
    const struct {
        int key;
        const char* kept; // Escape takes the typed text back, Return keeps it
    } cases[] = {{WXK_ESCAPE, "Beispielartikel"}, {WXK_RETURN, "k"}};
    for (const auto& c : cases) {
        auto* dialog = new Zorvel::GuiDialogGridArticle(nullptr);
        const wxWeakRef<wxDialog> alive(dialog);
        wxGrid* grid = dialog->grdData_;
        grid->SetGridCursor(2, 1);
        EXPECT_EQ(pressKey({dialog, dialog->btnOK_, dialog->btnCancel_, grid}, 'k'), ""); // starts the edit
        ASSERT_TRUE(grid->IsCellEditControlShown());
        typeKey(c.key);
        EXPECT_EQ(pressed_, "") << c.key;
        ASSERT_TRUE(alive) << c.key;
        EXPECT_FALSE(grid->IsCellEditControlShown()) << c.key; // the key ended the edit
        EXPECT_EQ(grid->GetCellValue(2, 1), c.kept);
        dismiss(alive);
    }
}

TEST_F(DialogKeysTest, AChangedPropertyIsTakenBeforeTheDialogIsConfirmed)
{
    auto* dialog = new Zorvel::GuiDialogPropertyProgram(nullptr);
    const wxWeakRef<wxDialog> alive(dialog);
    dialog->Show();
    settle(20);
    wxPropertyGrid* grid = dialog->pgdData_;
    wxPGProperty* separator = nullptr; // the first text property: the article list's separator
    for (auto it = grid->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd() && !separator; ++it) {
        if (dynamic_cast<wxStringProperty*>(*it))
            separator = *it;
    }
    ASSERT_NE(separator, nullptr);
    grid->SelectProperty(separator, true);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    editor->SetValue(",");
    ASSERT_TRUE(grid->IsEditorsValueModified());
    // The first Return takes the text into the property, the second confirms the dialog.
    EXPECT_EQ(pressKey({dialog, dialog->btnOK_, dialog->btnCancel_, editor}, WXK_RETURN), "");
    EXPECT_EQ(separator->GetValueAsString(), ",");
    EXPECT_TRUE(dialog->btnApply_->IsEnabled());
    typeKey(WXK_RETURN);
    EXPECT_EQ(pressed_, "confirm");
    dismiss(alive);
}

TEST_F(DialogKeysTest, AnEditorStartsInItsTextWhereReturnBreaksTheLine)
{
    // As the notes editor opens: nothing saved by a Return typed right away.
    auto* dialog = new Ondari::DialogTextPlain(nullptr);
    dialog->Buttons = 1;
    dialog->setEditable(true);
    EXPECT_EQ(pressKey({dialog, dialog->btnB, dialog->btnA}, WXK_RETURN), "");
    EXPECT_EQ(wxWindow::FindFocus(), dialog->edtText);
    EXPECT_EQ(dialog->getText(), L"\n");
    // Tab leads on to the buttons from the left: "&OK" first, which Return then presses.
    typeKey(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->btnB);
    typeKey(WXK_RETURN);
    EXPECT_EQ(pressed_, "confirm");
    dismiss(wxWeakRef<wxDialog>(dialog));
}

TEST_F(DialogKeysTest, ReturnPressesTheFocusedButton)
{
    const struct {
        const char* name;
        std::function<KeyedDialog()> make;
        const char* pressed;
    } cases[] = {
        {"Artikelliste, Abbrechen",
         [] {
             auto* dialog = new Zorvel::GuiDialogGridArticle(nullptr);
             return KeyedDialog{dialog, dialog->btnOK_, dialog->btnCancel_, dialog->btnCancel_};
         },
         "cancel"},
        {"Programmeinstellungen, OK",
         [] {
             auto* dialog = new Zorvel::GuiDialogPropertyProgram(nullptr);
             return KeyedDialog{dialog, dialog->btnOK_, dialog->btnCancel_, dialog->btnOK_};
         },
         "confirm"},
        {"Text viewer, where it puts the focus",
         [] {
             auto* dialog = new Ondari::DialogTextPlain(nullptr);
             dialog->Buttons = 1;
             return KeyedDialog{dialog, dialog->btnB, dialog->btnA};
         },
         "cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyedDialog dialog = c.make();
        const wxWeakRef<wxDialog> alive(dialog.dialog);
        EXPECT_EQ(pressKey(dialog, WXK_RETURN), c.pressed);
        dismiss(alive);
    }
}

TEST_F(DialogKeysTest, AButtonThatDisablesItselfHandsTheFocusToTheMainControl)
{
    const struct {
        const char* name;
        std::function<KeyedDialog()> make;
        std::function<wxButton*(wxDialog*)> apply;
        std::function<wxWindow*(wxDialog*)> home;
    } cases[] = {
        {"Artikelliste", [] { return keyed(new Zorvel::GuiDialogGridArticle(nullptr)); },
         [](wxDialog* dialog) { return static_cast<Zorvel::GuiDialogGridArticle*>(dialog)->btnApply_; },
         [](wxDialog* dialog) { return static_cast<Zorvel::GuiDialogGridArticle*>(dialog)->grdData_; }},
        {"Programmeinstellungen", [] { return keyed(new Zorvel::GuiDialogPropertyProgram(nullptr)); },
         [](wxDialog* dialog) { return static_cast<Zorvel::GuiDialogPropertyProgram*>(dialog)->btnApply_; },
         [](wxDialog* dialog) { return static_cast<Zorvel::GuiDialogPropertyProgram*>(dialog)->pgdData_; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyedDialog dialog = c.make();
        const wxWeakRef<wxDialog> alive(dialog.dialog);
        wxButton* apply = c.apply(dialog.dialog);
        apply->Enable(); // as a change leaves it
        show(dialog);
        clickWithMouse(apply);
        EXPECT_FALSE(apply->IsEnabled());
        EXPECT_TRUE(focusInside(c.home(dialog.dialog)));
        typeKey(WXK_ESCAPE);
        EXPECT_EQ(pressed_, "cancel");
        dismiss(alive);
    }
}

} // namespace
