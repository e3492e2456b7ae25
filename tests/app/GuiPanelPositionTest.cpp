// The position editor panel: its controls for a writable and a read-only order, the dialog's
// title, the period rows, and its handlers: apply, OK, cancel and reset, the pending-edit
// buttons, the keys, the protocol buttons, the article chooser, the date and time controls and
// the buttons that bring an automatic value back.
#include "app/GuiPanelPosition.h"

#include "app/Main.h"
#include "base/FilesTesting.h"
#include "data/Provider.h"
#include "data/ProviderArticle.h"
#include "data/SystemColours.h"
#include "dialogs/GuiDialogSelectArticle.h"
#include "orders/ProviderOrder.h"
#include "tests/app/GridFigures.h"
#include "tests/data/ModalRun.h"
#include "tests/data/SimulatedInput.h"
#include "tests/data/TypedNumberTexts.h"
#include "tests/orders/gui/PositionEditorFixture.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/calctrl.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

using Zorvel::GuiPanelPosition;
using Zorvel::ProviderOrder;
using Zorvel::Testing::cutTexts;
using Zorvel::Testing::focusInside;
using Zorvel::Testing::pointMisplaced;
using Zorvel::Testing::settle;
using Zorvel::Testing::showsAllColumns;
using Zorvel::Testing::tooManyDecimals;
using Zorvel::Testing::typeKey;

const std::wstring noDecimal = L"Dies ist keine g\u00fcltige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE";
const std::wstring amountTooLarge =
    L"Der Betrag ist zu gro\u00df!\nErlaubt sind Betr\u00e4ge bis 9.223.372.036.854,77.";

// The article chooser opened from the editor: the test picks the line of an article.
Zorvel::Testing::ModalRun<Zorvel::GuiDialogSelectArticle> ChooseArticle(long row)
{
    return Zorvel::Testing::ModalRun<Zorvel::GuiDialogSelectArticle>([row](Zorvel::GuiDialogSelectArticle& dialog) {
        dialog.lstArticle_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog.syncSelection();
        wxCommandEvent event(wxEVT_BUTTON, dialog.btnOK_->GetId());
        dialog.btnOK_->ProcessWindowEvent(event);
        return wxID_OK;
    });
}

class GuiPanelPositionTest : public Zorvel::Testing::PositionEditorFixture {
protected:
    // A key pressed anywhere in the panel; true when the panel handled it, false when it went
    // on to the focused control and the dialog.
    static bool pressKey(GuiPanelPosition& panel, int key, bool control)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.m_uniChar = static_cast<wxChar>(key);
        event.SetControlDown(control);
        event.SetEventObject(&panel);
        return panel.ProcessWindowEvent(event);
    }
    // A key going up in the protocol.
    static void releaseInProtocol(GuiPanelPosition& panel, int key)
    {
        wxKeyEvent event(wxEVT_KEY_UP);
        event.m_keyCode = key;
        event.SetEventObject(panel.edtProtocol_);
        panel.edtProtocol_->ProcessWindowEvent(event);
    }
    static bool pending(const GuiPanelPosition& panel)
    {
        EXPECT_EQ(panel.btnApply_->IsEnabled(), panel.btnReset_->IsEnabled());
        return panel.btnApply_->IsEnabled();
    }
};

TEST_F(GuiPanelPositionTest, ControlsFollowTheReadOnlyFlag)
{
    ASSERT_TRUE(openFixtureOrder());
    for (const bool readOnly : {false, true}) {
        order().bReadOnly_ = readOnly;
        GuiPanelPosition& panel = openEditor(0);
        for (wxWindow* control :
             {static_cast<wxWindow*>(panel.cmbArticle_), static_cast<wxWindow*>(panel.btnArticleSelect_),
              static_cast<wxWindow*>(panel.btnArticleText_), static_cast<wxWindow*>(panel.btnArticlePriceUnit_),
              static_cast<wxWindow*>(panel.btnArticleVat_), static_cast<wxWindow*>(panel.btnProtocolEmpty_),
              static_cast<wxWindow*>(panel.btnProtocolImport_), static_cast<wxWindow*>(panel.btnProtocolDelete_),
              static_cast<wxWindow*>(panel.btnProtocolTime_), static_cast<wxWindow*>(panel.btnProtocolEndOfText_),
              static_cast<wxWindow*>(panel.clbTechnicians_), static_cast<wxWindow*>(panel.calDateTime_),
              static_cast<wxWindow*>(panel.btnDateTimeNow_), static_cast<wxWindow*>(panel.dpcDateTime_),
              static_cast<wxWindow*>(panel.tpcDateTime_), static_cast<wxWindow*>(panel.btnCapture_),
              static_cast<wxWindow*>(panel.btnOK_), static_cast<wxWindow*>(panel.btnPeriods_)})
            EXPECT_EQ(control->IsEnabled(), !readOnly) << control->GetName() << " " << readOnly;
        for (wxTextCtrl* field : {panel.edtArticleText_, panel.edtArticleAmount_, panel.edtArticlePriceUnit_,
                                  panel.edtArticleVat_, panel.edtCapture_, panel.edtProtocol_})
            EXPECT_EQ(field->IsEditable(), !readOnly) << field->GetName();
        for (wxWindow* field :
             {static_cast<wxWindow*>(panel.edtArticleAmount_), static_cast<wxWindow*>(panel.calDateTime_)})
            EXPECT_EQ(field->GetBackgroundColour(), readOnly ? Zorvel::systemMenuColour : Zorvel::systemWindowColour)
                << field->GetName();
        // A background of its own would hide the ticks of the technician list on GTK.
        EXPECT_FALSE(panel.clbTechnicians_->UseBgCol()) << readOnly;
        // The empty protocol is marked, unless the field is read-only.
        EXPECT_EQ(panel.edtProtocol_->GetBackgroundColour(),
                  readOnly ? Zorvel::systemMenuColour : Zorvel::markerColour);
        // Shown only, even for a writable order.
        for (wxTextCtrl* field : {panel.edtArticleNumber_, panel.edtArticleUnit_, panel.edtArticlePriceNet_})
            EXPECT_FALSE(field->IsEditable()) << field->GetName();
        EXPECT_TRUE(panel.btnCancel_->IsEnabled());
        EXPECT_FALSE(pending(panel));
    }
    order().bReadOnly_ = false;
    const GuiPanelPosition& panel = *dialog_->panPosition_;
    EXPECT_EQ(panel.btnApply_->GetLabel(), L"Ü&bernehmen");
    EXPECT_EQ(panel.FindWindow("lblArticlePriceUnit")->GetLabel(), L"Einzelpreis in €");
    EXPECT_EQ(panel.FindWindow("lblDateTime")->GetLabel(), L"Datum && Uhrzeit");
    EXPECT_NE(panel.btnProtocolTime_->GetName(), panel.btnDateTimeNow_->GetName());
    const char* const captions[] = {"Beginn", "Ende", "Dauer", "AE"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(panel.grdPeriods_->GetColLabelValue(column), captions[column]);
}

TEST_F(GuiPanelPositionTest, TitleNamesOrderNumberAndPosition)
{
    const std::wregex dateAndTime(LR"(\d{4}-\d{2}-\d{2}, (Mo|Di|Mi|Do|Fr|Sa|So)\. \d{2}:\d{2} Uhr)");
    const auto title = [](wxDialog& dialog) { return dialog.GetTitle().ToStdWstring(); };
    // Without an open order: the date and time alone.
    auto* alone = new Zorvel::GuiDialogPosition(app()->frmMain_, 2, false);
    EXPECT_TRUE(std::regex_match(title(*alone), dateAndTime)) << title(*alone);
    alone->Destroy();

    ASSERT_TRUE(openFixtureOrder());
    openEditor(2);
    const std::wstring text = title(*dialog_);
    EXPECT_EQ(text.substr(0, 21), L"K-1-01    Position 2 ");
    EXPECT_TRUE(std::regex_match(text.substr(24), dateAndTime)) << text;
    order().sId_.clear();
    openEditor(0);
    order().sId_ = L"K-1";
    EXPECT_EQ(title(*dialog_).substr(0, 16), L"    Position 0  ");

    // A panel in another window sets no title.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Rahmen");
    new GuiPanelPosition(frame, 0, false);
    EXPECT_EQ(frame->GetTitle(), "Rahmen");
    frame->Destroy();
}

TEST_F(GuiPanelPositionTest, PeriodRowsAreNumberedAndTheSumRowIsBold)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    ASSERT_TRUE(panel.addPeriodRow(0, "08:00", "09:00", "01:00", "1,0", false));
    ASSERT_TRUE(panel.addPeriodRow(1, "10:00", "11:00", "01:00", "1,0", false));
    ASSERT_TRUE(panel.addPeriodRow(2, "08:00", "11:00", "02:00", "2,0", true));
    wxGrid* grid = panel.grdPeriods_;
    EXPECT_EQ(grid->GetRowLabelValue(0), "1");
    EXPECT_EQ(grid->GetRowLabelValue(1), "2");
    EXPECT_EQ(grid->GetRowLabelValue(2), "S");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), Zorvel::getCellColour(0));
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 0), Zorvel::getCellColour(1));
    EXPECT_NE(Zorvel::getCellColour(0), Zorvel::getCellColour(1));
    EXPECT_EQ(grid->GetCellFont(2, 3).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(grid->IsReadOnly(1, 2));
    // A row beyond the grid changes nothing.
    EXPECT_FALSE(panel.fillPeriodRow(3, "x", "x", "x", "x", false));
    EXPECT_FALSE(panel.fillPeriodRow(-1, "x", "x", "x", "x", false));
    EXPECT_EQ(grid->GetNumberRows(), 3);
}

// The period grid shows its figures whole however long the periods add up: its columns and the
// grid itself grow with their widest text (the bold sum row of a total of 122,5 hours, totals
// beyond a thousand hours).
TEST_F(GuiPanelPositionTest, PeriodFiguresShowWhole)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    dialog_->Show();
    const auto days = [](int count, const char* day) {
        wxString protocol;
        for (int i = 0; i < count; ++i)
            protocol += day;
        return protocol;
    };
    const struct {
        wxString protocol;
        const char* total;
        const char* units;
    } cases[] = {
        {days(10, "08:00 Beginn\n20:15 Ende\n"), "122:30", "122,5"},
        {days(90, "08:00 Beginn\n20:00 Ende\n"), "1080:00", "1080,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        panel.edtProtocol_->ChangeValue(c.protocol);
        press(panel.btnPeriods_);
        settle(10);
        wxGrid* grid = panel.grdPeriods_;
        const int sum = grid->GetNumberRows() - 1;
        EXPECT_EQ(grid->GetCellValue(sum, 2), c.total);
        EXPECT_EQ(grid->GetCellValue(sum, 3), c.units);
        EXPECT_EQ(cutTexts(grid, {0, 1, 2, 3}), std::vector<std::string>());
        EXPECT_TRUE(showsAllColumns(grid));
        EXPECT_LE(grid->GetRect().GetRight(), panel.GetClientSize().x);
    }
}

TEST_F(GuiPanelPositionTest, ApplyAndResetEndAPendingEdit)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    // Ctrl+S without an edit goes on to the focused control and writes nothing.
    EXPECT_FALSE(pressKey(panel, 'S', true));
    EXPECT_EQ(dataFile(), orderFile);

    // Typing a VAT rate makes it the position's own.
    type(panel.edtArticleVat_, "7");
    EXPECT_EQ(panel.edtArticleVat_->GetBackgroundColour(), Zorvel::systemWindowColour);
    EXPECT_TRUE(pending(panel));
    type(panel.edtProtocol_, "Erste Zeile\nZweite Zeile");
    panel.edtProtocol_->SetInsertionPoint(5);
    EXPECT_TRUE(pressKey(panel, 'S', true));
    EXPECT_FALSE(pending(panel));
    EXPECT_EQ(storedValue("00", "ArtikelMwSt"), "7,0");
    EXPECT_EQ(protocolFile(0), "Erste Zeile\r\nZweite Zeile\r\n");
    EXPECT_EQ(panel.edtProtocol_->GetInsertionPoint(), 5);
    EXPECT_EQ(panel.edtArticleVat_->GetValue(), "7,0");

    // Reset fills the panel from the position again.
    type(panel.edtArticleAmount_, "12");
    EXPECT_TRUE(pending(panel));
    press(panel.btnReset_);
    EXPECT_EQ(panel.edtArticleAmount_->GetValue(), "2");
    EXPECT_FALSE(pending(panel));

    // Back to the article's rate: the field is emptied and applied, then shows it marked.
    press(panel.btnArticleVat_);
    EXPECT_EQ(panel.edtArticleVat_->GetValue(), "19,0");
    EXPECT_TRUE(ProviderOrder::isAutoValue(panel.edtArticleVat_));
    EXPECT_EQ(storedValue("00", "ArtikelMwSt"), "19,0");
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(GuiPanelPositionTest, OKSavesAPendingEditAndCancelDropsIt)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& cancelled = openEditor(0);
    type(cancelled.edtArticleAmount_, "9");
    press(cancelled.btnCancel_);
    EXPECT_TRUE(dialog_->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(dialog_));
    EXPECT_EQ(dataFile(), orderFile);

    GuiPanelPosition& confirmed = openEditor(0);
    type(confirmed.edtArticleAmount_, "9");
    tick(confirmed, 0);
    press(confirmed.btnOK_);
    EXPECT_EQ(storedValue("00", "Menge"), "9,000000");
    EXPECT_EQ(storedValue("00", "Techniker"), "ABe");
    // The record follows the file: the taken-over rate counts as 19 %, not as tax free.
    EXPECT_EQ(position(0).getVatType(), L'A');
}

TEST_F(GuiPanelPositionTest, ReadOnlyPanelPassesEveryKeyOn)
{
    ASSERT_TRUE(openFixtureOrder(true));
    GuiPanelPosition& panel = openEditor(0);
    for (const int key : {'S', 'D', 'O', 'Y'})
        EXPECT_FALSE(pressKey(panel, key, true)) << char(key);
    releaseInProtocol(panel, WXK_F6);
    EXPECT_EQ(panel.edtProtocol_->GetValue(), "");
    press(panel.btnCancel_);
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(dataFile(), orderFile);
}

TEST_F(GuiPanelPositionTest, ProtocolKeysAndButtons)
{
    writeFile(L"Firma/##00.txt", "Vorlage\r\nZeile 2\r\n");
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);

    // F6 inserts the time once per key-up, F8 the end marker; neither applies.
    releaseInProtocol(panel, WXK_F6);
    const std::wstring stamped = panel.edtProtocol_->GetValue().ToStdWstring();
    EXPECT_TRUE(std::regex_match(stamped, std::wregex(LR"(\d{2}:\d{2})"))) << stamped;
    releaseInProtocol(panel, WXK_F8);
    EXPECT_EQ(panel.edtProtocol_->GetValue(), stamped + L"\nEOT\n");
    EXPECT_TRUE(pending(panel));
    EXPECT_EQ(protocolFile(0), "");

    // The template replaces a protocol only after the question, and is applied at once.
    messages().setAnswer(wxNO);
    EXPECT_TRUE(pressKey(panel, 'Y', true));
    EXPECT_EQ(panel.edtProtocol_->GetValue(), stamped + L"\nEOT\n");
    messages().setAnswer(wxYES);
    press(panel.btnProtocolEmpty_);
    ASSERT_EQ(messages().messages().size(), 2u);
    expectMessage(messages().messages()[1],
                  L"Wenn Sie die Vorlage einfügen, wird der bisherige Inhalt entfernt. Möchten Sie fortsetzen?",
                  "Warnung", wxYES_NO | wxICON_WARNING);
    EXPECT_EQ(panel.edtProtocol_->GetValue(), "Vorlage\nZeile 2");
    EXPECT_EQ(protocolFile(0), "Vorlage\r\nZeile 2\r\n");
    EXPECT_FALSE(pending(panel));

    // Deleting asks, then empties and applies: the protocol file goes.
    messages().clear();
    EXPECT_TRUE(pressKey(panel, 'D', true));
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message, "Wollen Sie das Protokoll wirklich leeren?");
    EXPECT_EQ(panel.edtProtocol_->GetValue(), "");
    EXPECT_FALSE(exists(L"Auftraege/K-1/0100.txt"));
    EXPECT_TRUE(ProviderOrder::isAutoValue(panel.edtProtocol_));
    // An empty protocol: delete asks nothing.
    messages().clear();
    press(panel.btnProtocolDelete_);
    EXPECT_TRUE(messages().messages().empty());

    // On an empty protocol the template asks nothing; a missing one leaves it empty.
    GuiPanelPosition& second = openEditor(1);
    press(second.btnProtocolEmpty_);
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Die Positionsvorlage \"##01.txt\" existiert nicht!"});
    EXPECT_EQ(second.edtProtocol_->GetValue(), "");
    EXPECT_FALSE(pending(second));
}

TEST_F(GuiPanelPositionTest, TextPutIntoAnEmptyProtocolTakesTheFieldsColour)
{
    ASSERT_TRUE(openFixtureOrder());
    // The text of the protocol has no background of its own, or the field's.
    const auto textColour = [](wxTextCtrl* field, long at) {
        wxTextAttr style;
        EXPECT_TRUE(field->GetStyle(at, style));
        return style.HasBackgroundColour() ? style.GetBackgroundColour() : field->GetBackgroundColour();
    };

    // Inserted at the cursor (F6 writes the time of day).
    GuiPanelPosition& inserted = openEditor(1);
    ASSERT_TRUE(ProviderOrder::isAutoValue(inserted.edtProtocol_));
    releaseInProtocol(inserted, WXK_F6);
    EXPECT_EQ(inserted.edtProtocol_->GetBackgroundColour(), Zorvel::systemWindowColour);
    EXPECT_EQ(textColour(inserted.edtProtocol_, 0), Zorvel::systemWindowColour);

    // Typed by the user.
    GuiPanelPosition& typed = openEditor(1);
    ASSERT_TRUE(ProviderOrder::isAutoValue(typed.edtProtocol_));
    wxWindow* dialog = typed.GetParent();
    dialog->Show();
    for (int wait = 0; wait < 200 && !dialog->IsShownOnScreen(); ++wait) {
        wxYield();
        wxMilliSleep(10);
    }
    typed.edtProtocol_->SetFocus();
    wxYield();
    wxUIActionSimulator keyboard;
    keyboard.Text("ab");
    for (int wait = 0; wait < 100 && typed.edtProtocol_->GetValue() != "ab"; ++wait) {
        wxYield();
        wxMilliSleep(10);
    }
    ASSERT_EQ(typed.edtProtocol_->GetValue(), "ab");
    EXPECT_EQ(typed.edtProtocol_->GetBackgroundColour(), Zorvel::systemWindowColour);
    for (long at = 0; at < 2; ++at)
        EXPECT_EQ(textColour(typed.edtProtocol_, at), Zorvel::systemWindowColour) << at;
}

TEST_F(GuiPanelPositionTest, ArticleChoiceTakesOverTheArticle)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    // The chooser lists the article list's lines; line 4 is "200 = Buch".
    wxTEST_DIALOG(press(panel.btnArticleSelect_), ChooseArticle(4));
    EXPECT_EQ(panel.cmbArticle_->GetSelection(), 4);
    EXPECT_EQ(panel.edtArticleNumber_->GetValue(), "200");
    EXPECT_EQ(panel.edtArticlePriceUnit_->GetValue(), "10,00");
    EXPECT_TRUE(ProviderOrder::isAutoValue(panel.edtArticlePriceUnit_));
    EXPECT_TRUE(pending(panel));

    // Picking a line in the box does the same.
    press(panel.btnReset_);
    chooseArticle(panel, 2);
    EXPECT_EQ(panel.edtArticleNumber_->GetValue(), "000000");
    EXPECT_EQ(panel.edtArticleUnit_->GetValue(), "Meter");
    press(panel.btnApply_);
    EXPECT_EQ(storedValue("00", "ArtikelNummer"), "000000");
    EXPECT_EQ(storedValue("00", "Einzelpreis"), "12,340000");
}

TEST_F(GuiPanelPositionTest, RefusedArticleChoiceKeepsTheArticle)
{
    // An empty line in the list is no article either; the chooser offers it (line 5).
    writeFile(L"Firma/Artikel.csv", "Artikelliste der Firma;;;;\r\n"
                                    "Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                    "000000;Beispielartikel;Meter;12,34;19\r\n"
                                    "100;Arbeitszeit;Stunde;50,00;19,0\r\n"
                                    "200;Buch;St\xFC" "ck;10,00;7,0\r\n"
                                    ";;;;\r\n"
                                    "300;Kabel;Meter;2,00;19,0\r\n");
    ASSERT_TRUE(Zorvel::Main::getArticleProvider()->load());
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    const int shown = panel.cmbArticle_->GetSelection();
    // The title row at the top of the box and the empty line in the chooser are refused.
    chooseArticle(panel, 0);
    wxTEST_DIALOG(press(panel.btnArticleSelect_), ChooseArticle(5));
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>(2, L"Ung\u00fcltiger Artikel!"));
    EXPECT_EQ(panel.cmbArticle_->GetSelection(), shown);
    EXPECT_EQ(panel.edtArticleNumber_->GetValue(), "100");
    EXPECT_FALSE(pending(panel));
    press(panel.btnOK_);
    EXPECT_EQ(dataFile(), orderFile);

    // After another article was chosen, a refused choice goes back to that one.
    GuiPanelPosition& again = openEditor(0);
    chooseArticle(again, 4);
    chooseArticle(again, 0);
    EXPECT_EQ(again.cmbArticle_->GetSelection(), 4);
    EXPECT_EQ(again.edtArticleNumber_->GetValue(), "200");
    EXPECT_TRUE(pending(again));
    press(again.btnOK_);
    EXPECT_EQ(storedValue("00", "ArtikelNummer"), "200");
    EXPECT_EQ(storedValue("00", "Einzelpreis"), "10,000000");
}

TEST_F(GuiPanelPositionTest, AmountBeyondTheRangeIsRefused)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    type(panel.edtArticleAmount_, "4000000");
    type(panel.edtArticlePriceUnit_, "4000000");
    for (wxButton* button : {panel.btnApply_, panel.btnOK_}) {
        messages().clear();
        press(button);
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>{amountTooLarge});
        EXPECT_TRUE(pending(panel));
        EXPECT_FALSE(dialog_->IsBeingDeleted());
    }
    EXPECT_EQ(dataFile(), orderFile);

    // An amount inside the range is stored and shown.
    type(panel.edtArticleAmount_, "1000000");
    press(panel.btnApply_);
    EXPECT_FALSE(pending(panel));
    EXPECT_EQ(panel.edtArticlePriceNet_->GetValue(), "4.000.000.000.000,00");
    EXPECT_EQ(position(0).getPriceTotal(), Decimal<6>(L"4000000000000"));

    // A total beyond the range (the file edited outside) says so instead of a number held at
    // the limit.
    position(1).Einzelpreis = Decimal<6>(L"5000000000000");
    EXPECT_EQ(openEditor(1).edtArticlePriceNet_->GetValue(), L"zu gro\u00df");
}

TEST_F(GuiPanelPositionTest, TypedNumbersAreTakenOnlyInTheGermanForm)
{
    // Position 00: 2 x article 100 "Arbeitszeit" at 50,00 and 19 %.
    const std::wstring unknownRate = L"Der Steuersatz 12,5 % ist in den Rechnungseinstellungen nicht hinterlegt!\n"
                                     L"Bekannte Steuers\u00e4tze: A 19,0 %, B 7,0 %, C 5,0 %";
    const std::wstring tenthsTooLarge =
        L"Die Zahl ist zu gro\u00df!\nErlaubt sind Zahlen bis 922.337.203.685.477.580,7.";
    using Field = wxTextCtrl* GuiPanelPosition::*;
    const Field amount = &GuiPanelPosition::edtArticleAmount_;
    const Field price = &GuiPanelPosition::edtArticlePriceUnit_;
    const Field vat = &GuiPanelPosition::edtArticleVat_;
    const struct {
        Field field;
        const char* key;
        const wchar_t* typed;
        std::string stored;   // the value in the file when taken
        std::wstring refusal; // the message when refused
    } cases[] = {
        {amount, "Menge", L"12,50", "12,500000", L""},
        {amount, "Menge", L"12.50", "", pointMisplaced},
        {amount, "Menge", L"abc", "", noDecimal},
        {amount, "Menge", L"", "0,000000", L""},
        {amount, "Menge", L"10000000000000", "", amountTooLarge},
        {amount, "Menge", L"35,50999999999999", "", tooManyDecimals(6)},
        {price, "Einzelpreis", L"abc", "", noDecimal},
        {price, "Einzelpreis", L"", "50,000000", L""}, // the article's price again
        {price, "Einzelpreis", L"10000000000000", "", amountTooLarge},
        {price, "Einzelpreis", L"35,5000000", "35,500000", L""}, // zeros change no value
        {price, "Einzelpreis", L"35,5000001", "", tooManyDecimals(6)},
        {vat, "ArtikelMwSt", L"12,50", "", unknownRate},
        {vat, "ArtikelMwSt", L"7", "7,0", L""},
        {vat, "ArtikelMwSt", L"7,05", "", tooManyDecimals(1)},
        {vat, "ArtikelMwSt", L"1.23", "", pointMisplaced},
        {vat, "ArtikelMwSt", L"abc", "", noDecimal},
        {vat, "ArtikelMwSt", L"", "19,0", L""}, // the article's rate again
        {vat, "ArtikelMwSt", L"922337203685477581", "", tenthsTooLarge},
    };
    ASSERT_TRUE(openFixtureOrder());
    const auto apply = [this](Field field, const std::wstring& typed) -> GuiPanelPosition& {
        GuiPanelPosition& panel = openEditor(0);
        messages().clear();
        type(panel.*field, typed);
        press(panel.btnApply_);
        return panel;
    };
    const auto expectRefused = [this](GuiPanelPosition& panel, const std::string& before,
                                      const std::wstring& refusal, const std::string& label) {
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>{refusal}) << label;
        EXPECT_EQ(dataFile(), before) << label;
        EXPECT_TRUE(pending(panel)) << label;
    };
    for (const auto& c : cases) {
        const std::string before = dataFile();
        GuiPanelPosition& panel = apply(c.field, c.typed);
        const std::string label = std::string(c.key) + " \"" + wxString(c.typed).ToStdString() + "\"";
        if (!c.refusal.empty()) {
            expectRefused(panel, before, c.refusal, label);
            continue;
        }
        EXPECT_TRUE(messages().messages().empty()) << label;
        EXPECT_EQ(storedValue("00", c.key), c.stored) << label;
    }
    // A price shown grouped and edited in place is stored as the number meant.
    for (const auto& grouped : Zorvel::Testing::groupedNumberTexts) {
        const std::string before = dataFile();
        GuiPanelPosition& panel = apply(price, grouped.typed);
        const std::string label = wxString(grouped.typed).ToStdString();
        if (!grouped.value) {
            expectRefused(panel, before, pointMisplaced, label);
            continue;
        }
        const wxString meant = Decimal<6>(grouped.value).formatFixedPoint(L"%0.6f");
        EXPECT_TRUE(messages().messages().empty()) << label;
        EXPECT_EQ(storedValue("00", "Einzelpreis"), meant.ToStdString()) << label;
    }
}

TEST_F(GuiPanelPositionTest, ShownNumbersWithThousandsPointsStayAsTheyAre)
{
    // The fields show stored values grouped; untouched, they read back as shown.
    ASSERT_TRUE(openFixtureOrder());
    position(0).Menge = Decimal<6>(L"1500");
    position(0).Einzelpreis = Decimal<6>(L"1234,5");
    GuiPanelPosition& panel = openEditor(0);
    ASSERT_EQ(panel.edtArticleAmount_->GetValue(), "1.500");
    ASSERT_EQ(panel.edtArticlePriceUnit_->GetValue(), "1.234,50");
    type(panel.edtArticleText_, "Montage");
    press(panel.btnApply_);
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(storedValue("00", "Menge"), "1500,000000");
    EXPECT_EQ(storedValue("00", "Einzelpreis"), "1234,500000");
}

TEST_F(GuiPanelPositionTest, PositionsThatWouldPushTheTotalsBeyondTheRangeAreRefused)
{
    ASSERT_TRUE(openFixtureOrder());
    const std::vector<std::wstring> refusedPosition = {amountTooLarge,
                                                       L"Die Position konnte nicht gespeichert werden!"};
    // 160.000.000.000 x 50,00 at 19 %: the net fits, the gross of 9.520.000.000.000 does not.
    GuiPanelPosition& first = openEditor(0);
    type(first.edtArticleAmount_, "160000000000");
    press(first.btnApply_);
    EXPECT_EQ(messageTexts(), refusedPosition);
    EXPECT_EQ(dataFile(), orderFile);
    EXPECT_EQ(position(0).Menge, Decimal<6>(2));
    EXPECT_TRUE(pending(first));

    // 7.000.000.000.000 net fits with its tax.
    messages().clear();
    type(first.edtArticleAmount_, "140000000000");
    press(first.btnApply_);
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(storedValue("00", "Menge"), "140000000000,000000");
    EXPECT_EQ(record().getSummaries()[0].oTax_, Decimal<6>(L"1330000000000"));

    // A second position of 5.000.000.000.000 would take the net total beyond the range.
    GuiPanelPosition& second = openEditor(1);
    type(second.edtArticlePriceUnit_, "1000000000000");
    type(second.edtArticleAmount_, "5");
    press(second.btnApply_);
    EXPECT_EQ(messageTexts(), refusedPosition);
    EXPECT_EQ(storedValue("01", "Menge"), "3,000000");
}

// A save that fails says what stopped it after the step's own message: the protocol on a full disk
// or without the right to make it, the data file with a folder at its name.
TEST_F(GuiPanelPositionTest, FailedSaveNamesItsCause)
{
    using Tuvrin::FilesTesting::Call;
    ASSERT_TRUE(openFixtureOrder());
    const auto dataFileAt = [this](bool folder) {
        std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
        if (folder)
            std::filesystem::create_directory(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
        else
            writeFile(L"Auftraege/K-1/01.cfg", orderFile);
    };
    const std::wstring notSaved = L"Die Position konnte nicht gespeichert werden!\n\n";
    const std::wstring notWritten = L"Die Position konnte nicht geschrieben werden!\n\n";
    const struct {
        const char* cause;
        std::function<void()> arrange;
        std::wstring message;
    } causes[] = {
        {"full disk", [] { Tuvrin::FilesTesting::injectFault(Call::Write, ENOSPC, 5); },
         notSaved + L"Der Datentr\u00e4ger ist voll."},
        {"no right", [] { Tuvrin::FilesTesting::injectFault(Call::Create, EACCES, 5); },
         notSaved + L"Keine Berechtigung zum Schreiben."},
        {"folder at the name", [&] { dataFileAt(true); }, notWritten + L"An Stelle der Datei steht ein Verzeichnis."},
    };
    for (const auto& c : causes) {
        messages().clear();
        GuiPanelPosition& panel = openEditor(0);
        type(panel.edtProtocol_, wxString("Protokoll: ") + c.cause);
        c.arrange();
        press(panel.btnApply_);
        Tuvrin::FilesTesting::clearFaults();
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>{c.message}) << c.cause;
        EXPECT_TRUE(pending(panel)) << c.cause;
        dataFileAt(false);
    }
}

TEST_F(GuiPanelPositionTest, TabLeavesTheTimeFieldBothWays)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    dialog_->Show();
    dialog_->Raise();
    settle(10);
    panel.edtArticleAmount_->SetFocus();
    settle(10);
    ASSERT_TRUE(focusInside(panel.edtArticleAmount_));

    // Tab from the quantity reaches the time field, with the hour selected.
    for (int presses = 0; presses < 40 && !focusInside(panel.tpcDateTime_); ++presses)
        typeKey(WXK_TAB);
    ASSERT_TRUE(focusInside(panel.tpcDateTime_));
    auto* time = wxDynamicCast(wxWindow::FindFocus(), wxTextCtrl);
    ASSERT_NE(time, nullptr);
    long from = 0;
    long to = 0;
    time->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);

    // Tab goes on through the period grid, which has no rows, to the summary; Shift+Tab goes
    // back the same way and on to the date.
    const struct {
        int modifiers;
        wxWindow* reached;
    } steps[] = {
        {wxMOD_NONE, panel.grdPeriods_},      {wxMOD_NONE, panel.edtCapture_},
        {wxMOD_SHIFT, panel.grdPeriods_},     {wxMOD_SHIFT, panel.tpcDateTime_},
        {wxMOD_SHIFT, panel.dpcDateTime_},
    };
    for (const auto& step : steps) {
        typeKey(WXK_TAB, step.modifiers);
        EXPECT_TRUE(focusInside(step.reached)) << step.reached->GetName() << " " << step.modifiers;
    }
}

TEST_F(GuiPanelPositionTest, DateAndTimeControlsShowOnePointInTime)
{
    ASSERT_TRUE(openFixtureOrder());
    position(0).Datum = L"2024-03-05 14:30";
    GuiPanelPosition& panel = openEditor(0);
    EXPECT_TRUE(panel.dpcDateTime_->GetValue().IsSameDate(wxDateTime(5, wxDateTime::Mar, 2024)));
    EXPECT_EQ(panel.tpcDateTime_->GetValue().GetHour(), 14);

    // A day chosen in the calendar keeps the time of day; the date picker follows.
    const wxDateTime day(20, wxDateTime::Apr, 2024, 9, 0);
    panel.calDateTime_->SetDate(day);
    wxCalendarEvent chosen(panel.calDateTime_, day, wxEVT_CALENDAR_SEL_CHANGED);
    panel.calDateTime_->ProcessWindowEvent(chosen);
    EXPECT_TRUE(panel.dpcDateTime_->GetValue().IsSameDate(day));
    EXPECT_EQ(panel.tpcDateTime_->GetValue().GetHour(), 14);
    EXPECT_EQ(panel.tpcDateTime_->GetValue().GetMinute(), 30);
    EXPECT_TRUE(pending(panel));
    press(panel.btnApply_);
    EXPECT_EQ(storedValue("00", "Datum"), "2024-04-20 14:30");

    // "Now" sets all three to the current minute.
    press(panel.btnDateTimeNow_);
    const wxDateTime now = wxDateTime::Now();
    EXPECT_TRUE(panel.calDateTime_->GetDate().IsSameDate(now));
    EXPECT_EQ(panel.tpcDateTime_->GetValue().GetSecond(), 0);
    EXPECT_TRUE(pending(panel));
}

TEST_F(GuiPanelPositionTest, TextsTheFilesCannotKeepAreRefused)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    type(panel.edtProtocol_, L"Pumpe \u2192 Heizung");
    for (wxButton* button : {panel.btnApply_, panel.btnOK_}) {
        messages().clear();
        press(button);
        EXPECT_EQ(messageTexts(),
                  std::vector<std::wstring>{L"Das Zeichen \"\u2192\" (U+2192) kann nicht gespeichert werden!"});
        EXPECT_FALSE(exists(L"Auftraege/K-1/0100.txt"));
        EXPECT_TRUE(pending(panel));
        EXPECT_FALSE(dialog_->IsBeingDeleted());
    }
    EXPECT_EQ(dataFile(), orderFile);
    // Umlauts and the euro sign are kept.
    type(panel.edtProtocol_, L"W\u00e4rme 5 \u20ac");
    press(panel.btnApply_);
    EXPECT_EQ(protocolFile(0), "W\xe4rme 5 \x80\r\n");
}

TEST_F(GuiPanelPositionTest, ImportedProtocolIsInsertedAtTheCursorAndApplied)
{
    writeFile(L"Import.txt", "09:00 Import\r\n");
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    type(panel.edtProtocol_, "Anfang\nEnde");
    panel.edtProtocol_->SetInsertionPoint(7);
    const wxString chosen = path(L"Import.txt");
    // Ctrl+O asks for the file; the test chooses it.
    wxTEST_DIALOG(pressKey(panel, 'O', true), Zorvel::Testing::ModalRun<wxFileDialog>([&chosen](wxFileDialog& dialog) {
                      // GTK's chooser takes the new path over asynchronously.
                      dialog.SetPath(chosen);
                      for (int wait = 0; wait < 200 && dialog.GetPath() != chosen; ++wait) {
                          wxYield();
                          wxMilliSleep(10);
                      }
                      return wxID_OK;
                  }));
    EXPECT_EQ(panel.edtProtocol_->GetValue(), "Anfang\n09:00 Import\nEnde");
    EXPECT_EQ(protocolFile(0), "Anfang\r\n09:00 Import\r\nEnde\r\n");
    EXPECT_FALSE(pending(panel));
}

} // namespace
