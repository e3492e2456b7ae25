// The article chooser: the filter narrows the article lines (the letters A to Z in either case),
// the cursor keys typed into the filter move the selection, only an article line can be
// confirmed, and selectArticle hands back its list index, or false and 0.
#include "dialogs/GuiDialogSelectArticle.h"

#include "tests/data/AppFixture.h"
#include "tests/data/ModalRun.h"
#include "tests/data/SimulatedInput.h"

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

using Zorvel::GuiDialogSelectArticle;
using Zorvel::Testing::settle;

class GuiDialogSelectArticleTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        writeProgramSettings("./Firma");
        writeFile(L"Firma/Rechnung.cfg", "[Abrechnung]\r\nWaehrungssymbol=EUR\r\n");
        writeFile(L"Firma/Artikel.csv", "Artikelliste der Firma;;;;\r\n"
                                        "Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                        "000000;Beispielartikel;Meter;12,34;19\r\n"
                                        "100;Arbeitszeit;Stunde;50,00;19,0\r\n"
                                        ";;;;\r\n"
                                        "300;\xDC" "bergabe;Pauschal;20,00;19,0\r\n");
    }
    void TearDown() override
    {
        wxYield(); // closed choosers are deleted when the toolkit is idle
        GuiAppFixture::TearDown();
    }

    // The user types into the filter: the text is there when the key goes up.
    static void typeFilter(GuiDialogSelectArticle& dialog, const wxString& text)
    {
        dialog.edtFilter_->ChangeValue(text);
        releaseKey(dialog, text.empty() ? WXK_BACK : static_cast<int>(text.Last().GetValue()));
    }
    static void releaseKey(GuiDialogSelectArticle& dialog, int key)
    {
        wxKeyEvent event(wxEVT_KEY_UP);
        event.m_keyCode = key;
        event.SetEventObject(dialog.edtFilter_);
        dialog.edtFilter_->ProcessWindowEvent(event);
    }
    static std::vector<std::wstring> rows(const GuiDialogSelectArticle& dialog)
    {
        std::vector<std::wstring> texts;
        for (long row = 0; row < dialog.lstArticle_->GetItemCount(); ++row)
            texts.push_back(dialog.lstArticle_->GetItemText(row).ToStdWstring());
        return texts;
    }
    static long selectedRow(const GuiDialogSelectArticle& dialog)
    {
        return dialog.lstArticle_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }
    // selectArticle with the chooser worked by `work`; the returned index and result.
    std::pair<bool, std::uint32_t> choose(const std::function<void(GuiDialogSelectArticle&)>& work)
    {
        std::uint32_t index = 99;
        bool chosen = false;
        // The chooser shown by selectArticle: the test works it, then leaves it as the user would.
        wxTEST_DIALOG(chosen = GuiDialogSelectArticle::selectArticle(&index, nullptr),
                      Zorvel::Testing::ModalRun<GuiDialogSelectArticle>([&](GuiDialogSelectArticle& dialog) {
                          work(dialog);
                          return wxID_OK;
                      }));
        return {chosen, index};
    }
};

TEST_F(GuiDialogSelectArticleTest, FilterNarrowsTheLinesAndSelectsTheFirst)
{
    auto* dialog = new GuiDialogSelectArticle(nullptr);
    EXPECT_EQ(dialog->GetTitle(), L"Artikel auswählen");
    EXPECT_EQ(rows(*dialog), (std::vector<std::wstring>{L"", L"", L"000000 = Beispielartikel", L"100 = Arbeitszeit",
                                                        L"", L"300 = Übergabe"}));
    EXPECT_EQ(selectedRow(*dialog), -1);
    EXPECT_FALSE(dialog->btnOK_->IsEnabled());

    const struct {
        const wchar_t* filter;
        std::vector<std::wstring> rows;
        std::uint32_t selected; // the first row's line, 0 when it is no article
    } cases[] = {
        {L"ARBEIT", {L"100 = Arbeitszeit"}, 3},
        {L"0 = ", {L"000000 = Beispielartikel", L"100 = Arbeitszeit", L"300 = Übergabe"}, 2},
        // Only A to Z are matched in either case.
        {L"übergabe", {}, 0},
        {L"Übergabe", {L"300 = Übergabe"}, 5},
        {L"gibt es nicht", {}, 0},
        // Typed and deleted again: every line, the title line highlighted but no choice.
        {L"", {L"", L"", L"000000 = Beispielartikel", L"100 = Arbeitszeit", L"", L"300 = Übergabe"}, 0},
    };
    for (const auto& c : cases) {
        typeFilter(*dialog, c.filter);
        EXPECT_EQ(rows(*dialog), c.rows) << c.filter;
        EXPECT_EQ(dialog->stArticle_, c.selected) << c.filter;
        EXPECT_EQ(dialog->bSelected_, c.selected != 0) << c.filter;
        EXPECT_EQ(dialog->btnOK_->IsEnabled(), c.selected != 0) << c.filter;
        EXPECT_EQ(selectedRow(*dialog), c.rows.empty() ? -1 : 0) << c.filter;
    }
    dialog->Destroy();
}

TEST_F(GuiDialogSelectArticleTest, CursorKeysMoveTheSelection)
{
    auto* dialog = new GuiDialogSelectArticle(nullptr);
    const struct {
        int key;
        long row; // selected afterwards
        std::uint32_t line;
    } steps[] = {
        {WXK_UP, -1, 0},          // nothing selected: nothing above
        {WXK_DOWN, 0, 0},         // the first row, the title line: no choice
        {WXK_NUMPAD_END, 5, 5},   //
        {WXK_DOWN, 5, 5},         // the last row stays
        {WXK_UP, 4, 4},           // an empty row beyond the first two counts as an article
        {WXK_HOME, 0, 0},         //
        {WXK_UP, 0, 0},           // the first row stays
        {WXK_NUMPAD_DOWN, 1, 0},  //
        {WXK_DOWN, 2, 2},         //
        {WXK_LEFT, 2, 2},         // keys that leave the text as it is keep the selection
        {WXK_SHIFT, 2, 2},
    };
    for (const auto& step : steps) {
        releaseKey(*dialog, step.key);
        EXPECT_EQ(selectedRow(*dialog), step.row) << step.key;
        EXPECT_EQ(dialog->stArticle_, step.line) << step.key;
        EXPECT_EQ(dialog->btnOK_->IsEnabled(), step.line >= 2) << step.key;
    }
    // Home and End on an empty list do nothing.
    typeFilter(*dialog, "nichts");
    releaseKey(*dialog, WXK_HOME);
    releaseKey(*dialog, WXK_END);
    EXPECT_EQ(selectedRow(*dialog), -1);
    EXPECT_FALSE(dialog->bSelected_);
    dialog->Destroy();
}

TEST_F(GuiDialogSelectArticleTest, OnlyAConfirmedArticleIsHandedBack)
{
    const auto pressOK = [](GuiDialogSelectArticle& dialog) {
        wxCommandEvent event(wxEVT_BUTTON, dialog.btnOK_->GetId());
        dialog.btnOK_->ProcessWindowEvent(event);
    };
    const auto pressCancel = [](GuiDialogSelectArticle& dialog) {
        wxCommandEvent event(wxEVT_BUTTON, dialog.btnCancel_->GetId());
        dialog.btnCancel_->ProcessWindowEvent(event);
    };
    // Enter with an article selected confirms it.
    EXPECT_EQ(choose([](GuiDialogSelectArticle& dialog) {
                  typeFilter(dialog, "beispiel");
                  releaseKey(dialog, WXK_RETURN);
              }),
              std::make_pair(true, std::uint32_t{2}));
    EXPECT_EQ(choose([&](GuiDialogSelectArticle& dialog) {
                  typeFilter(dialog, "arbeit");
                  pressOK(dialog);
              }),
              std::make_pair(true, std::uint32_t{3}));
    // Cancel and the close box hand back nothing, also with an article selected.
    EXPECT_EQ(choose([&](GuiDialogSelectArticle& dialog) {
                  typeFilter(dialog, "arbeit");
                  pressCancel(dialog);
              }),
              std::make_pair(false, std::uint32_t{0}));
    EXPECT_EQ(choose([](GuiDialogSelectArticle& dialog) {
                  typeFilter(dialog, "arbeit");
                  dialog.Close();
              }),
              std::make_pair(false, std::uint32_t{0}));
    // Enter on the title line does nothing: the chooser is then left with its close box.
    EXPECT_EQ(choose([](GuiDialogSelectArticle& dialog) {
                  typeFilter(dialog, "x");
                  typeFilter(dialog, "");
                  releaseKey(dialog, WXK_NUMPAD_ENTER);
                  EXPECT_FALSE(dialog.IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(&dialog));
                  dialog.Close();
              }),
              std::make_pair(false, std::uint32_t{0}));
}

TEST_F(GuiDialogSelectArticleTest, TypedCursorKeysKeepTheFocusInTheFilter)
{
    // Real key presses: GTK would move the focus from a single-line field to the next control
    // on Down.
    auto* dialog = new GuiDialogSelectArticle(nullptr);
    dialog->Show();
    for (int wait = 0; wait < 200 && !dialog->IsShownOnScreen(); ++wait)
        settle(1);
    dialog->Raise();
    dialog->edtFilter_->SetFocus();
    settle(50);
    wxUIActionSimulator keyboard;
    for (int press = 0; press < 3; ++press) {
        keyboard.Char(WXK_DOWN);
        settle(20);
    }
    EXPECT_EQ(wxWindow::FindFocus(), dialog->edtFilter_);
    EXPECT_EQ(selectedRow(*dialog), 2);
    EXPECT_EQ(dialog->stArticle_, 2u);
    dialog->Destroy();
}

TEST_F(GuiDialogSelectArticleTest, ARealModalRunHandsTheChoiceBack)
{
    auto* owner = new wxFrame(nullptr, wxID_ANY, "Besitzer");
    // The user types while the chooser runs modally.
    owner->CallAfter([] {
        auto* dialog = static_cast<GuiDialogSelectArticle*>(wxWindow::FindWindowByName("dlgSelectArticle"));
        ASSERT_NE(dialog, nullptr);
        typeFilter(*dialog, "zeit");
        releaseKey(*dialog, WXK_RETURN);
    });
    std::uint32_t index = 0;
    EXPECT_TRUE(GuiDialogSelectArticle::selectArticle(&index, owner));
    EXPECT_EQ(index, 3u);
    wxYield();
    EXPECT_EQ(countTraces("-GuiDialogSelectArticle"), 1u);
    owner->Destroy();
}

} // namespace
