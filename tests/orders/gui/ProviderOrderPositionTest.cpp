// The position editor's binding: a position into the editor and back, the marker colour of
// values taken over from the article list or the generated summary, applying an article, and
// the technicians' check list.
#include "app/GuiPanelPosition.h"
#include "app/Main.h"
#include "bench/AllocationCounter.h"
#include "data/ProviderPersonTechnician.h"
#include "data/SystemColours.h"
#include "orders/PositionEdit.h"
#include "orders/ProviderOrder.h"
#include "tests/orders/gui/PositionEditorFixture.h"

#include <string>
#include <vector>

#include <wx/calctrl.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/timectrl.h>

namespace {

using Zorvel::Decimal;
using Zorvel::GuiPanelPosition;
using Zorvel::ProviderOrder;

class ProviderOrderPositionTest : public Zorvel::Testing::PositionEditorFixture {
protected:
    static bool marked(wxWindow* field) { return ProviderOrder::isAutoValue(field); }
    // Every message text shown so far, then forgotten.
    std::vector<std::wstring> takeMessages()
    {
        std::vector<std::wstring> texts = messageTexts();
        messages().clear();
        return texts;
    }
};

TEST_F(ProviderOrderPositionTest, ArticleValuesTakenOverAreMarkedAndNotStoredAsOwn)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    const struct {
        wxTextCtrl* field;
        const char* text;
        bool marked;
    } fields[] = {
        {panel.edtArticleNumber_, "100", false},   {panel.edtArticleText_, "Arbeitszeit", true},
        {panel.edtArticleAmount_, "2", false},     {panel.edtArticleUnit_, "Stunde", false},
        {panel.edtArticlePriceUnit_, "50,00", true}, {panel.edtArticlePriceNet_, "100,00", false},
        {panel.edtArticleVat_, "19,0", true},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(f.field->GetValue(), f.text) << f.field->GetName();
        EXPECT_EQ(marked(f.field), f.marked) << f.field->GetName();
    }
    EXPECT_EQ(panel.cmbArticle_->GetSelection(), 3);
    EXPECT_EQ(panel.cmbArticle_->GetString(3), "100 = Arbeitszeit");
    // Filling the panel is no edit.
    EXPECT_FALSE(panel.btnApply_->IsEnabled());

    // Saving without edits keeps following the article list.
    ASSERT_TRUE(store().savePosition(&panel, 0).isSaved());
    EXPECT_EQ(position(0).ArtikelText, L"");
    EXPECT_EQ(position(0).Einzelpreis, Decimal<6>());
    EXPECT_EQ(position(0).ArtikelMwSt, Decimal<1>());

    // A typed price is an own value; text and rate stay taken over.
    type(panel.edtArticlePriceUnit_, "1.234,5");
    EXPECT_FALSE(marked(panel.edtArticlePriceUnit_));
    EXPECT_EQ(panel.edtArticlePriceUnit_->GetBackgroundColour(), Zorvel::systemWindowColour);
    EXPECT_TRUE(panel.btnApply_->IsEnabled());
    type(panel.edtArticleAmount_, "zwei");
    ASSERT_TRUE(store().savePosition(&panel, 0).isSaved());
    EXPECT_EQ(position(0).Einzelpreis, Decimal<6>(1234.5));
    EXPECT_EQ(position(0).ArtikelText, L"");
    EXPECT_EQ(position(0).Menge, Decimal<6>()); // no number
    EXPECT_TRUE(takeMessages().empty());

    // A stored value equal to the article list's shows as taken over again.
    position(0).Einzelpreis = Decimal<6>(50);
    position(0).ArtikelText = L"Arbeitszeit vor Ort";
    ASSERT_TRUE(store().loadPosition(&panel, 0));
    EXPECT_TRUE(marked(panel.edtArticlePriceUnit_));
    EXPECT_FALSE(marked(panel.edtArticleText_));
}

TEST_F(ProviderOrderPositionTest, AnArticleMissingFromTheListMustBeChosenBeforeSaving)
{
    ASSERT_TRUE(openFixtureOrder());
    position(1).ArtikelNummer = L"fehlt";
    position(1).Einzelpreis = Decimal<6>(7);
    GuiPanelPosition& panel = openEditor(1);
    EXPECT_EQ(panel.cmbArticle_->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel.edtArticleNumber_->GetValue(), "");
    EXPECT_EQ(panel.edtArticlePriceUnit_->GetValue(), "7,00");
    for (wxWindow* field : {panel.edtArticleText_, panel.edtArticlePriceUnit_, panel.edtArticleVat_})
        EXPECT_FALSE(marked(field)) << field->GetName();

    EXPECT_FALSE(store().savePosition(&panel, 1).isSaved());
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], L"Der ausgewählte Artikel ist ungültig oder wurde nicht gefunden!",
                  "Fehler", wxOK | wxICON_ERROR);
    EXPECT_EQ(messages().messages()[0].parent, dialog_);
    messages().clear();

    // Choosing an article: its values are taken over; the price as plain fixed-point text.
    ASSERT_TRUE(ProviderOrder::applyArticle(&panel, 4));
    panel.cmbArticle_->SetSelection(4);
    EXPECT_EQ(panel.edtArticleNumber_->GetValue(), "200");
    EXPECT_EQ(panel.edtArticleText_->GetValue(), "Buch");
    EXPECT_EQ(panel.edtArticleUnit_->GetValue(), L"Stück");
    EXPECT_EQ(panel.edtArticlePriceUnit_->GetValue(), "10,00");
    EXPECT_EQ(panel.edtArticleVat_->GetValue(), "7,0");
    for (wxWindow* field : {panel.edtArticleText_, panel.edtArticlePriceUnit_, panel.edtArticleVat_})
        EXPECT_TRUE(marked(field)) << field->GetName();
    // The price is set as the user's choice: an edit is pending.
    EXPECT_TRUE(panel.btnApply_->IsEnabled());
    ASSERT_TRUE(store().savePosition(&panel, 1).isSaved());
    EXPECT_EQ(position(1).ArtikelNummer, L"200");
    EXPECT_EQ(position(1).Einzelpreis, Decimal<6>());
    ASSERT_TRUE(store().save() && store().load() && store().loadPosition(&panel, 1));
    EXPECT_EQ(storedValue("01", "Einzelpreis"), "10,000000");
    EXPECT_TRUE(marked(panel.edtArticlePriceUnit_));

    // Articles that cannot be applied change nothing.
    const struct {
        GuiPanelPosition* panel;
        std::uint32_t index;
        const wchar_t* text;
    } refused[] = {{&panel, 99, L"Artikel wurde nicht gefunden!"},
                   {&panel, 0, L"Ungültiger Artikel!"},
                   {nullptr, 2, L"Keine aktive Position!"}};
    for (const auto& r : refused) {
        messages().clear();
        EXPECT_FALSE(ProviderOrder::applyArticle(r.panel, r.index));
        ASSERT_EQ(messages().messages().size(), 1u) << r.index;
        EXPECT_EQ(messages().messages()[0].message, r.text);
    }
    EXPECT_EQ(panel.edtArticleNumber_->GetValue(), "200");
}

TEST_F(ProviderOrderPositionTest, ProtocolAndSummaryAreMarkedWhileAutomatic)
{
    writeFile(L"Auftraege/K-1/0101.txt", "Fenster gereinigt\r\nEOT\r\nintern\r\n");
    ASSERT_TRUE(openFixtureOrder());
    position(1).Datum = L"2024-03-05 14:30";
    position(1).Techniker = {L"ABe"};

    GuiPanelPosition& empty = openEditor(0);
    EXPECT_EQ(empty.edtProtocol_->GetValue(), "");
    EXPECT_TRUE(marked(empty.edtProtocol_));
    type(empty.edtProtocol_, "neu");
    EXPECT_FALSE(marked(empty.edtProtocol_));

    GuiPanelPosition& panel = openEditor(1);
    EXPECT_EQ(panel.edtProtocol_->GetValue(), "Fenster gereinigt\nEOT\nintern");
    EXPECT_FALSE(marked(panel.edtProtocol_));
    EXPECT_EQ(panel.edtCapture_->GetValue(), L"2024-03-05, Di./ABe: 14:30 Uhr");
    EXPECT_TRUE(marked(panel.edtCapture_));

    // An edited summary is the position's own and survives saving and loading.
    type(panel.edtCapture_, "Sonderfahrt");
    ASSERT_TRUE(store().savePosition(&panel, 1).isSaved());
    ASSERT_TRUE(store().save() && store().load() && store().loadPosition(&panel, 1));
    EXPECT_EQ(panel.edtCapture_->GetValue(), "Sonderfahrt");
    EXPECT_FALSE(marked(panel.edtCapture_));
    // The protocol file keeps its text with Windows line ends.
    EXPECT_EQ(protocolFile(1), "Fenster gereinigt\r\nEOT\r\nintern\r\n");
}

// A protocol of megabytes is held at most twice at once while the editor takes it (the text
// control's own copy is the toolkit's): once read, it is neither copied to drop its carriage
// returns nor kept while the control gets it.
TEST_F(ProviderOrderPositionTest, ALongProtocolIsHeldAtMostTwiceWhileShown)
{
    std::string protocol;
    for (int line = 0; protocol.size() < 1024 * 1024; ++line)
        protocol += "08:15 Messwerte " + std::to_string(line) + " \xFC" "bernommen\r\n";
    writeFile(L"Auftraege/K-1/0100.txt", protocol);
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    const ZorvelBench::AllocationProfile profile =
        ZorvelBench::profileAllocations([&] { EXPECT_TRUE(store().loadPosition(&panel, 0)); });
    const wxString shown = panel.edtProtocol_->GetValue();
    EXPECT_TRUE(shown.StartsWith("08:15 Messwerte 0 \u00fcbernommen\n08:15 Messwerte 1 "));
    EXPECT_EQ(shown.Find('\r'), wxNOT_FOUND);
    const auto protocolBytes = static_cast<std::int64_t>(protocol.size() * sizeof(wchar_t));
    EXPECT_LT(profile.peakBytes, protocolBytes * 5 / 2);
}

TEST_F(ProviderOrderPositionTest, PeriodsAndDateAreSavedFromTheControls)
{
    ASSERT_TRUE(openFixtureOrder());
    position(0).Zeitraeume = {{L"08:00", L"09:30"}};
    GuiPanelPosition& panel = openEditor(0);
    wxGrid* grid = panel.grdPeriods_;
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetRowLabelValue(1), "S");

    // Rows other than the sum row are saved as they stand, also when they hold no times.
    ASSERT_TRUE(panel.addPeriodRow(2, "frueh", "spaet", "", "", false));
    const wxDateTime day(5, wxDateTime::Mar, 2024, 9, 0);
    panel.calDateTime_->SetDate(day);
    panel.tpcDateTime_->SetValue(wxDateTime(1, wxDateTime::Jan, 2000, 14, 30));
    ASSERT_TRUE(store().savePosition(&panel, 0).isSaved());
    const Zorvel::DataOrder::Position::Periods expected = {{L"08:00", L"09:30"}, {L"frueh", L"spaet"}};
    EXPECT_EQ(position(0).Zeitraeume, expected);
    EXPECT_EQ(position(0).Datum, L"2024-03-05 14:30");

    // A position without date shows the current day.
    GuiPanelPosition& fresh = openEditor(1);
    EXPECT_TRUE(fresh.calDateTime_->GetDate().IsSameDate(wxDateTime::Now()));
    EXPECT_EQ(fresh.grdPeriods_->GetNumberRows(), 0);
}

TEST_F(ProviderOrderPositionTest, TechniciansAreTickedByTheirSlot)
{
    // Slot 01 is empty: the check list shows an empty item for it, and the technician of slot
    // 02 is ticked and saved through item 2.
    writeFile(L"Firma/Technik.cfg", "[00]\r\nKuerzel=ABe\r\nName=Anna Berg\r\n\r\n"
                                    "[02]\r\nKuerzel=EFi\r\nName=Eva Fink\r\n");
    ASSERT_TRUE(openFixtureOrder());
    position(0).Techniker = {L"EFi", L"XYz"};
    GuiPanelPosition& panel = openEditor(0);
    wxCheckListBox* list = panel.clbTechnicians_;
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(1), "");
    EXPECT_EQ(list->GetString(2), "EFi (Eva Fink)");
    EXPECT_FALSE(list->IsChecked(0));
    EXPECT_FALSE(list->IsChecked(1));
    EXPECT_TRUE(list->IsChecked(2));

    // The unknown "XYz" is dropped; an empty slot ticked by the user names nobody.
    list->Check(0);
    list->Check(1);
    ASSERT_TRUE(store().savePosition(&panel, 0).isSaved());
    EXPECT_EQ(position(0).Techniker, (std::vector<std::wstring>{L"ABe", L"EFi"}));
}

TEST_F(ProviderOrderPositionTest, APositionThatDoesNotExistIsReported)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    const struct {
        std::uint32_t index;
        const wchar_t* text;
    } cases[] = {{3, L"Position #3 existiert nicht!"}, {100, L"Position #100 existiert nicht!"}};
    for (const auto& c : cases) {
        messages().clear();
        EXPECT_FALSE(store().loadPosition(&panel, c.index));
        EXPECT_FALSE(store().savePosition(&panel, c.index).isSaved());
        EXPECT_EQ(takeMessages(), (std::vector<std::wstring>{c.text, c.text}));
    }
    // The panel still shows position 0.
    EXPECT_EQ(panel.edtArticleNumber_->GetValue(), "100");
}

TEST_F(ProviderOrderPositionTest, MarkingFollowsTheFieldsStyle)
{
    ASSERT_TRUE(openFixtureOrder(true));
    GuiPanelPosition& panel = openEditor(0);
    // A read-only field shows the menu colour and never counts as taken over.
    ProviderOrder::markField(panel.edtArticleText_, true);
    EXPECT_EQ(panel.edtArticleText_->GetBackgroundColour(), Zorvel::systemMenuColour);
    EXPECT_FALSE(marked(panel.edtArticleText_));
    ProviderOrder::markField(nullptr, true);
    EXPECT_FALSE(marked(nullptr));

    auto* field = new wxTextCtrl(&panel, wxID_ANY, "19,0");
    ProviderOrder::markFieldByText(field, L"19,0");
    EXPECT_EQ(field->GetBackgroundColour(), Zorvel::markerColour);
    ProviderOrder::markFieldByText(field, L"19");
    EXPECT_EQ(field->GetBackgroundColour(), Zorvel::systemWindowColour);
}

} // namespace
