// The base of the settings dialogs: its controls, the buttons' states and what the buttons do
// while no settings dialog overrides them.
#include "dialogs/GuiDialogProperty.h"

#include "tests/dialogs/PropertyDialogFixture.h"

#include <wx/propgrid/props.h>
#include <wx/tooltip.h>

namespace {

using Zorvel::GuiDialogProperty;

class GuiDialogPropertyTest : public Zorvel::Testing::PropertyDialogFixture {
protected:
    // The fixture records the dialog through open and destroys it in TearDown unless it is already
    // closing, so the tests do not delete it themselves. The grid gets one string property, "Wert"
    // with the value "alt", under a category, because a change needs something to act on.
    GuiDialogProperty* openWithOneProperty()
    {
        GuiDialogProperty* dialog = open<GuiDialogProperty>(nullptr);
        wxPGProperty* category = dialog->pgdData_->Append(new wxPropertyCategory("Abschnitt", "Abschnitt"));
        dialog->pgdData_->AppendIn(category, new wxStringProperty("Wert", "Wert", "alt"));
        return dialog;
    }
};

TEST_F(GuiDialogPropertyTest, OpensWithAGridAboveFourButtons)
{
    GuiDialogProperty* dialog = openWithOneProperty();
    EXPECT_EQ(dialog->pgdData_->GetName(), "pgdData");
    EXPECT_TRUE(dialog->pgdData_->HasFlag(wxPG_BOLD_MODIFIED));
    EXPECT_TRUE(dialog->pgdData_->GetExtraStyle() & wxPG_EX_HELP_AS_TOOLTIPS);
    EXPECT_EQ(dialog->GetSize(), wxSize(800, 600));
    EXPECT_EQ(dialog->GetMinSize(), wxSize(800, 600));

    struct Button {
        wxButton* button;
        const char* name;
        const wchar_t* label;
        const wchar_t* tooltip;
    };
    const Button buttons[] = {
        {dialog->btnReset_, "btnReset", L"&Zurücksetzen", L"Alle aktuellen Änderungen zurücksetzen."},
        {dialog->btnOK_, "btnOK", L"&OK", L"Änderungen übernehmen und Fenster schließen."},
        {dialog->btnCancel_, "btnCancel", L"&Abbrechen", L"Alle Änderungen verwerfen und Fenster schließen."},
        {dialog->btnApply_, "btnApply", L"Ü&bernehmen", L"Änderungen übernehmen."},
    };
    for (const Button& b : buttons) {
        ASSERT_NE(b.button, nullptr) << b.name;
        EXPECT_EQ(b.button->GetName(), b.name);
        // GetLabel keeps the ampersand that marks the access key, so the expected text carries it
        // too: in "Ü&bernehmen" the key is b.
        EXPECT_EQ(b.button->GetLabel(), wxString(b.label));
        EXPECT_EQ(b.button->GetToolTipText(), wxString(b.tooltip));
    }
    // Reset alone at the left, the others at the right.
    EXPECT_LT(dialog->btnReset_->GetPosition().x, dialog->btnOK_->GetPosition().x);
    EXPECT_LT(dialog->btnOK_->GetPosition().x, dialog->btnCancel_->GetPosition().x);
    EXPECT_LT(dialog->btnCancel_->GetPosition().x, dialog->btnApply_->GetPosition().x);
    // Filling the grid with Append is not a user's change, so Apply and Reset must still be
    // disabled.
    expectButtons(dialog, false);
    EXPECT_TRUE(dialog->btnOK_->IsEnabled());
    EXPECT_TRUE(traced("+GuiDialogProperty"));
}

TEST_F(GuiDialogPropertyTest, AChangeEnablesApplyAndResetWhichAreNotImplementedHere)
{
    GuiDialogProperty* dialog = openWithOneProperty();
    // The ChangePropertyValue behind this call validates the value and sends the change event.
    // SetPropertyValue would send no event and so could not stand in for the user.
    ASSERT_TRUE(change(dialog, "Wert", wxString("neu")));
    expectButtons(dialog, true);

    for (wxButton* button : {dialog->btnApply_, dialog->btnOK_, dialog->btnReset_}) {
        // The recorder collects across clicks, so without clearing it index 0 would still be the
        // first button's message.
        messages().clear();
        click(button);
        ASSERT_EQ(messages().messages().size(), 1u) << button->GetName();
        expectMessage(messages().messages()[0], L"Schaltfläche nicht implementiert!", "Debug", wxOK | wxICON_WARNING);
        EXPECT_EQ(messages().messages()[0].parent, dialog);
    }
    // Even OK leaves the dialog open, and neither Apply nor Reset touches the state: the new value
    // and the enabled buttons survive all three clicks.
    EXPECT_FALSE(closed(dialog));
    expectButtons(dialog, true);
    EXPECT_EQ(shown(dialog, "Wert").GetString(), "neu");
}

TEST_F(GuiDialogPropertyTest, CancelAndTheCloseBoxDestroyTheDialog)
{
    GuiDialogProperty* cancelled = openWithOneProperty();
    click(cancelled->btnCancel_);
    EXPECT_TRUE(closed(cancelled));

    GuiDialogProperty* boxed = openWithOneProperty();
    boxed->Close();
    EXPECT_TRUE(closed(boxed));
    EXPECT_TRUE(messages().messages().empty());

    // Closing only schedules the destruction. The destructors, whose traces are counted next, run
    // when the idle processing deletes both dialogs.
    deletePending();
    EXPECT_EQ(countTraces("-GuiDialogProperty"), 2u);
}

} // namespace
