// The text dialog: its button presets and result codes, modal and modeless runs, the close box,
// the message lines and the automatic size.
#include "guilib/DialogTextPlain.h"

#include "tests/guilib/gui/GuilibFixture.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using GuilibTesting::click;
using Ondari::DialogTextPlain;

// What the test does while the dialog runs modally: checks the buttons and presses one.
class PressButton : public wxExpectModalBase<DialogTextPlain> {
public:
    // An empty labelB means that btnB is expected to be hidden. The caller must then pass pressB
    // as false, because the click goes to the button whether it is shown or not.
    PressButton(bool pressB, const wxString& labelA, const wxString& labelB)
        : pressB_(pressB)
        , labelA_(labelA)
        , labelB_(labelB)
    {
    }

protected:
    // The testing hook calls this when ShowModal starts and hands the returned value back as
    // ShowModal's result, so no real modal loop runs here. Loops that do run are covered by
    // ModalRunEndsByButtonOrCloseBox.
    int OnInvoked(DialogTextPlain* dialog) const override
    {
        EXPECT_TRUE(dialog->btnA->IsShown());
        EXPECT_TRUE(dialog->btnA->IsEnabled());
        // GetLabel keeps the mnemonic's ampersand, so the expected labels must carry it too, as in
        // "A&blehnen".
        EXPECT_EQ(dialog->btnA->GetLabel(), labelA_);
        EXPECT_TRUE(dialog->btnA->GetBitmap().IsOk());
        EXPECT_EQ(dialog->btnB->IsShown(), !labelB_.empty());
        if (!labelB_.empty()) {
            EXPECT_EQ(dialog->btnB->GetLabel(), labelB_);
            EXPECT_TRUE(dialog->btnB->GetBitmap().IsOk());
            // The affirmative button stands left of the negative one.
            EXPECT_LT(dialog->btnB->GetPosition().x, dialog->btnA->GetPosition().x);
        }
        // The third button stays hidden under each preset the cases try.
        EXPECT_FALSE(dialog->btnC->IsShown());
        click(pressB_ ? dialog->btnB : dialog->btnA);
        return pressB_ ? 1 : 0;
    }

private:
    bool pressB_;
    wxString labelA_;
    wxString labelB_;
};

class DialogTextPlainTest : public GuilibTesting::GuilibFixture {
protected:
    // The dialog has no parent, so it belongs to the fixture's window list and goes in TearDown.
    DialogTextPlain* makeDialog() { return make<DialogTextPlain>(nullptr); }
};

TEST_F(DialogTextPlainTest, Construction)
{
    DialogTextPlain* dialog = makeDialog();
    EXPECT_EQ(dialog->GetTitle(), "dlgTextPlain");
    EXPECT_EQ(dialog->GetName(), "");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog->Buttons, 0u);
    EXPECT_EQ(dialog->Result, 0);
    EXPECT_FALSE(dialog->IsShown());
    // Head, foot and both extra buttons start hidden. Later tests rely on this to prove that a
    // setter or a preset made them visible.
    EXPECT_FALSE(dialog->lblMessageHead->IsShown());
    EXPECT_FALSE(dialog->lblMessageFoot->IsShown());
    EXPECT_FALSE(dialog->btnB->IsShown());
    EXPECT_FALSE(dialog->btnC->IsShown());
    EXPECT_FALSE(dialog->edtText->IsEditable());
    EXPECT_TRUE(dialog->edtText->IsMultiLine());
    EXPECT_EQ(dialog->edtText->GetMinSize(), wxSize(320, 240));
    EXPECT_EQ(dialog->edtText->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
    EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize()); // fitted, and that is the minimum
}

TEST_F(DialogTextPlainTest, PresetsGiveButtonsAndResults)
{
    struct Case {
        // resultB is a mere filler when labelB is empty, since btnB is then never pressed.
        std::uint32_t preset;
        const char* labelA;
        const char* labelB; // "": hidden
        std::int32_t resultA;
        std::int32_t resultB;
    };
    // Under preset 1, btnA reads "&Abbrechen" and leaves 2, while btnB reads "&OK" and leaves 1.
    // Presets 5 and 0xFFFFFFFF stand for the values without a meaning of their own: they show the
    // same close button as 4 but leave the result at 0.
    const Case cases[] = {
        {0, "&OK", "", 1, 0},
        {1, "&Abbrechen", "&OK", 2, 1},
        {2, "A&blehnen", "&Annehmen", 6, 5},
        {3, "&Nein", "&Ja", 4, 3},
        {4, "&Schließen", "", 7, 0},
        {5, "&Schließen", "", 0, 0},
        {0xFFFFFFFF, "&Schließen", "", 0, 0},
    };
    for (const Case& c : cases) {
        for (bool pressB : {false, true}) {
            if (pressB && c.labelB[0] == '\0')
                continue;
            SCOPED_TRACE(testing::Message() << "preset " << c.preset << (pressB ? " btnB" : " btnA"));
            // Each press gets a fresh dialog, because neither the result nor a label once set is
            // reset by a later run.
            DialogTextPlain* dialog = makeDialog();
            dialog->Buttons = c.preset;
            // A value no button gives, so a ShowModal that was never reached would show.
            int code = -1;
            // The labels are narrow UTF-8 literals and "&Schließen" is not plain ASCII, hence the
            // explicit conversion.
            wxTEST_DIALOG(code = dialog->ShowModal(),
                          PressButton(pressB, wxString::FromUTF8(c.labelA), wxString::FromUTF8(c.labelB)));
            EXPECT_EQ(code, pressB ? 1 : 0);
            EXPECT_EQ(dialog->Result, pressB ? c.resultB : c.resultA);
        }
    }
}

TEST_F(DialogTextPlainTest, ModalRunEndsByButtonOrCloseBox)
{
    DialogTextPlain* dialog = makeDialog();
    dialog->Buttons = 1;
    // btnB is the affirmative button of preset 1: the run ends with code 1 and Result is 1 as
    // well. The two numbers agree only by this choice of preset.
    EXPECT_EQ(runModal(dialog, [dialog] { click(dialog->btnB); }), 1);
    EXPECT_EQ(dialog->Result, 1);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(wxPendingDelete.Member(dialog)); // a button does not destroy the dialog

    // Shown again: the result is not reset, a close request leaves it and destroys the dialog.
    runModal(dialog, [dialog] { dialog->Close(); });
    EXPECT_EQ(dialog->Result, 1);
    EXPECT_TRUE(wxPendingDelete.Member(dialog));

    DialogTextPlain* closed = makeDialog();
    closed->Buttons = 0;
    runModal(closed, [closed] { closed->Close(); });
    // No button was pressed, so the initial 0 is still there.
    EXPECT_EQ(closed->Result, 0);
    // Destroying it once more, as callers do, deletes it only once (TearDown destroys both
    // again and lets the toolkit delete them).
    closed->Destroy();
    EXPECT_EQ(std::count(wxPendingDelete.begin(), wxPendingDelete.end(), closed), 1);
}

TEST_F(DialogTextPlainTest, ModelessButtonSetsResultAndStaysOpen)
{
    DialogTextPlain* dialog = makeDialog();
    dialog->Buttons = 3;
    dialog->Show();
    // Showing applies the preset: btnB was hidden after construction and is visible now without a
    // call of applyButtons.
    EXPECT_TRUE(dialog->btnB->IsShown());
    click(dialog->btnB);
    EXPECT_EQ(dialog->Result, 3);
    EXPECT_TRUE(dialog->IsShown());
    // A second click overwrites the first result, 3 becoming 4, as the last button counts.
    click(dialog->btnA);
    EXPECT_EQ(dialog->Result, 4);
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(DialogTextPlainTest, WhatTheCallerSetBeforeShowingStays)
{
    DialogTextPlain* dialog = makeDialog();
    dialog->Buttons = 1;
    dialog->btnA->SetLabel("&Verwerfen");
    // An image that differs from the preset's, to prove that a bitmap set beforehand is kept. Only
    // its size is compared further down.
    const wxBitmap own = wxArtProvider::GetBitmap(wxART_PRINT, wxART_BUTTON);
    dialog->btnB->SetBitmap(own);
    dialog->btnB->Disable();
    // Called directly, so the effect of the preset is seen without showing the dialog. Only what
    // is still unset is filled in: btnB gets its label but keeps its image and its disabled state.
    dialog->applyButtons();
    EXPECT_EQ(dialog->btnA->GetLabel(), "&Verwerfen");
    EXPECT_EQ(dialog->btnB->GetLabel(), "&OK");
    EXPECT_TRUE(dialog->btnB->IsShown());
    EXPECT_FALSE(dialog->btnB->IsEnabled());
    EXPECT_EQ(dialog->btnB->GetBitmap().GetSize(), own.GetSize());

    // Another preset changes only which buttons are visible.
    dialog->Buttons = 4;
    dialog->applyButtons();
    EXPECT_EQ(dialog->btnA->GetLabel(), "&Verwerfen");
    EXPECT_FALSE(dialog->btnB->IsShown());
}

TEST_F(DialogTextPlainTest, MessageLinesShowAboveAndBelowTheText)
{
    DialogTextPlain* dialog = makeDialog();
    dialog->setHead(L"Kopf & Zeile");
    dialog->setFoot(L"Fuß");
    dialog->Show();
    EXPECT_TRUE(dialog->lblMessageHead->IsShown());
    // GetLabelText strips mnemonics, so the ampersand survives only if setHead passed it on as a
    // literal character.
    EXPECT_EQ(dialog->lblMessageHead->GetLabelText(), "Kopf & Zeile");
    EXPECT_LT(dialog->lblMessageHead->GetPosition().y, dialog->edtText->GetPosition().y);
    EXPECT_TRUE(dialog->lblMessageFoot->IsShown());
    EXPECT_GT(dialog->lblMessageFoot->GetPosition().y, dialog->edtText->GetPosition().y);
    dialog->setHead(L"");
    dialog->setFoot(L"");
    EXPECT_FALSE(dialog->lblMessageHead->IsShown());
    EXPECT_FALSE(dialog->lblMessageFoot->IsShown());
}

TEST_F(DialogTextPlainTest, TextIsSetWithoutNotificationAndEditableOnRequest)
{
    DialogTextPlain* dialog = makeDialog();
    int changes = 0;
    // Bound before setText, so that a notification sent while the text is being set would be
    // counted.
    dialog->edtText->Bind(wxEVT_TEXT, [&changes](wxCommandEvent&) { ++changes; });
    dialog->setText(L"Zeile 1\r\nZeile 2 € ä");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dialog->getText(), L"Zeile 1\r\nZeile 2 € ä");
    dialog->setEditable(true);
    EXPECT_TRUE(dialog->edtText->IsEditable());
    EXPECT_EQ(dialog->edtText->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    dialog->setEditable(false);
    EXPECT_FALSE(dialog->edtText->IsEditable());
    EXPECT_EQ(dialog->edtText->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
}

TEST_F(DialogTextPlainTest, AutoSizeFitsTheTextUnlessItIsTooLarge)
{
    DialogTextPlain* small = makeDialog();
    // The tail holds an empty line, a line of blanks and a last line end. Automatic sizing cuts
    // all of it, so that it does not add height.
    small->setText(L"Eine Zeile\r\nund noch eine, etwas l\u00e4nger\r\n\r\n  \r\n");
    small->setAutoSize(true);
    EXPECT_EQ(small->getText(), L"Eine Zeile\r\nund noch eine, etwas l\u00e4nger");
    EXPECT_FALSE(small->HasFlag(wxRESIZE_BORDER));
    const wxSize fitted = small->edtText->GetMinSize();
    // Strictly wider than the longest line, so there is room for the control's own borders as
    // well.
    EXPECT_GT(fitted.x, small->edtText->GetTextExtent(L"und noch eine, etwas l\u00e4nger").x);
    EXPECT_LT(fitted.x, 320);
    EXPECT_LT(fitted.y, 240);
    EXPECT_EQ(small->GetMinSize(), small->GetMaxSize()); // fixed frame

    // Switching off brings back the resizable border and the default text size, and lifts the
    // upper limit. The text that was cut stays cut.
    small->setAutoSize(false);
    EXPECT_TRUE(small->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(small->edtText->GetMinSize(), wxSize(320, 240));
    EXPECT_EQ(small->GetMaxSize(), wxDefaultSize);

    // Taller than any display: only the trailing white space goes.
    DialogTextPlain* tall = makeDialog();
    std::wstring text;
    for (int line = 0; line < 5000; ++line)
        text += L"Zeile\r\n";
    tall->setText(text + L"\t \r\n");
    tall->setAutoSize(true);
    // The expected text loses two characters more than the added tail: the \r\n of the last of the
    // 5000 lines is trailing white space too.
    EXPECT_EQ(tall->getText(), text.substr(0, text.size() - 2));
    EXPECT_TRUE(tall->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(tall->edtText->GetMinSize(), wxSize(320, 240));

    // Wider than any display, as a pasted text of one long line is.
    DialogTextPlain* wide = makeDialog();
    // One line without a break, so that only the width can exceed the display.
    wide->setText(std::wstring(100000, L'x') + L"\n");
    wide->setAutoSize(true);
    EXPECT_EQ(wide->getText().size(), 100000u);
    EXPECT_TRUE(wide->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(wide->edtText->GetMinSize(), wxSize(320, 240));
}

} // namespace
