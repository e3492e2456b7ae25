// The order panel's binding to the order record: the header values into the controls and back,
// the summary lines shown, and the colour of the gross total against the price limit.
#include "orders/ProviderOrder.h"

#include "app/GuiPanelOrder.h"
#include "app/Main.h"
#include "data/DataInvoice.h"
#include "data/SystemColours.h"
#include "orders/DataOrder.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::Order;

// Each test starts with K-1 open and writable. The accessors follow Order::oCurrent_ at each call
// and need an open order.
class ProviderOrderPanelTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        ASSERT_TRUE(openFixtureOrder());
    }

    Zorvel::ProviderOrder& store() const { return *Order::oCurrent_->oOrder_; }
    Zorvel::DataOrder& record() const { return *store().oData_; }
    Zorvel::GuiPanelOrder& panel() const { return *Order::oCurrent_->panOrder_; }

    // Looks at the selected list entry, and names a missing selection with a text of its own, so a
    // failed check shows it plainly instead of an empty string.
    static std::wstring chosen(const wxComboBox* choice)
    {
        const int selected = choice->GetSelection();
        return selected == wxNOT_FOUND ? L"(keine Auswahl)" : choice->GetString(selected).ToStdWstring();
    }
    std::vector<std::wstring> rowLabels(const wxGrid* grid) const
    {
        std::vector<std::wstring> labels;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            labels.push_back(grid->GetRowLabelValue(row).ToStdWstring());
        return labels;
    }
};

TEST_F(ProviderOrderPanelTest, HeaderValuesAreShownWithTheirFallbacks)
{
    EXPECT_EQ(entries(panel().cmbOrderIssuer->GetStrings()),
              (std::vector<std::wstring>{L"ABe (Anna Berg)", L"CDo (Carl Dorn)"}));
    EXPECT_EQ(entries(panel().cmbOrderPayment->GetStrings()),
              (std::vector<std::wstring>{L"(Unbekannt)", L"Bar", L"Elektronisch", L"Unbar"}));
    EXPECT_EQ(entries(panel().cmbOrderType->GetStrings()), (std::vector<std::wstring>{L"Angebot", L"Rechnung"}));

    // An empty payment falls back to the preset, and without a preset to "Elektronisch". "Kredit"
    // is not empty but not in the list either, so nothing is selected and the preset does not step
    // in. An empty type becomes "Rechnung". With two technicians, issuers 2 and -1 select nothing.
    const struct {
        std::int32_t issuer;
        const wchar_t* payment;
        const wchar_t* presetPayment; // of the invoice settings
        const wchar_t* type;
        long long limit; // raw, six fraction digits
        const wchar_t* shownIssuer;
        const wchar_t* shownPayment;
        const wchar_t* shownType;
        const wchar_t* shownLimit;
    } cases[] = {
        {1, L"Unbar", L"Bar", L"Angebot", 150000000, L"CDo (Carl Dorn)", L"Unbar", L"Angebot", L"150,00"},
        {0, L"", L"Bar", L"", 1234500000, L"ABe (Anna Berg)", L"Bar", L"Rechnung", L"1.234,50"},
        {2, L"", L"", L"Rechnung", 0, L"(keine Auswahl)", L"Elektronisch", L"Rechnung", L"0,00"},
        {-1, L"Kredit", L"Bar", L"Rechnung", 500000, L"(keine Auswahl)", L"(keine Auswahl)", L"Rechnung", L"0,50"},
    };
    for (const auto& c : cases) {
        record().Aussteller = c.issuer;
        record().Bezahlmethode = c.payment;
        Zorvel::Main::getInvoiceData()->oBilling_.Standardbezahlmethode = c.presetPayment;
        record().Typ = c.type;
        // The raw value counts millionths: 150000000 is 150,00 and 500000 is 0,50.
        record().Limit = Zorvel::Decimal<6>::fromUnbiased(c.limit);
        ASSERT_TRUE(store().showOrder(&panel()));
        EXPECT_EQ(chosen(panel().cmbOrderIssuer), c.shownIssuer) << c.issuer;
        EXPECT_EQ(chosen(panel().cmbOrderPayment), c.shownPayment) << narrow(c.payment);
        EXPECT_EQ(chosen(panel().cmbOrderType), c.shownType) << narrow(c.type);
        EXPECT_EQ(panel().edtOrderLimit->GetValue(), c.shownLimit) << c.limit;
    }
    // "Speichern" must stay off: values set by the program while filling the controls do not mark
    // the order as changed.
    EXPECT_FALSE(saveEnabled()); // filling the panel is no change
    EXPECT_FALSE(store().showOrder(nullptr));
}

TEST_F(ProviderOrderPanelTest, ReadingThePanelTakesWhatItShows)
{
    // Neither this payment method nor issuer 7 has an entry, so the panel shows no selection for
    // them. Reading it back then replaces them with an empty text and 0; showing and reading is
    // not lossless for unknown values.
    record().Bezahlmethode = L"Kredit";
    record().Aussteller = 7;
    ASSERT_TRUE(store().showOrder(&panel()));
    // Read in German notation, with the dot grouping thousands and the comma before the fraction,
    // hence 1234.5 below.
    panel().edtOrderLimit->ChangeValue("1.234,5");
    ASSERT_TRUE(store().readOrderPanel(&panel()));
    EXPECT_EQ(record().Aussteller, 0);
    EXPECT_EQ(record().Bezahlmethode, L"");
    EXPECT_EQ(record().Typ, L"Angebot");
    EXPECT_EQ(record().Limit, Zorvel::Decimal<6>(1234.5));

    panel().cmbOrderIssuer->SetSelection(1);
    // Entry 0 is "(Unbekannt)", so index 1 is "Bar".
    panel().cmbOrderPayment->SetSelection(1);
    panel().cmbOrderType->SetSelection(1);
    // An unreadable limit becomes 0 and does not make the reading fail.
    panel().edtOrderLimit->ChangeValue("abc");
    ASSERT_TRUE(store().readOrderPanel(&panel()));
    EXPECT_EQ(record().Aussteller, 1);
    EXPECT_EQ(record().Bezahlmethode, L"Bar");
    EXPECT_EQ(record().Typ, L"Rechnung");
    EXPECT_EQ(record().Limit, Zorvel::Decimal<6>());
    EXPECT_FALSE(store().readOrderPanel(nullptr));
}

TEST_F(ProviderOrderPanelTest, SummaryShowsTheLinesWithANet)
{
    // The hidden position 02 also has rate A, but its 12,34 is left out: A stays 100,00 net and
    // 119,00 gross. With 32,10 for B the total is 151,10.
    EXPECT_EQ(rowLabels(panel().grdSummary), (std::vector<std::wstring>{L"A", L"B", L"Summe"}));
    EXPECT_EQ(panel().grdSummary->GetCellValue(2, 3), "151,10");

    // A line whose net is exactly 0 never shows, also when its rate is not 0.
    record().oPositions_[1]->Ausblenden = true;
    // Position 01 was the one item with rate B, so hiding it brings that net to 0 and the line
    // goes. Once position 00 is hidden as well, no line is left and the sum row disappears too.
    ASSERT_TRUE(store().showSummary(&panel()));
    EXPECT_EQ(rowLabels(panel().grdSummary), (std::vector<std::wstring>{L"A", L"Summe"}));
    record().oPositions_[0]->Ausblenden = true;
    ASSERT_TRUE(store().showSummary(&panel()));
    EXPECT_EQ(panel().grdSummary->GetNumberRows(), 0);
    EXPECT_EQ(panel().grdPosition->GetNumberRows(), 3); // the positions are not refilled
}

// A figure too large for the number type must be shown as a text, and so must each figure derived
// from it, while independent figures stay exact.
TEST_F(ProviderOrderPanelTest, FiguresBeyondTheRangeSaySoInsteadOfAHeldNumber)
{
    // The file edited outside: position 00 now 2 x 5.000.000.000.000.
    writeFile(L"Auftraege/K-1/01.cfg", "\r\n[00]\r\nArtikelMwSt=19,0\r\nArtikelNummer=100\r\nEinzelpreis=5000000000000\r\n"
                                       "Menge=2,000000\r\n\r\n[01]\r\nArtikelMwSt=7,0\r\nArtikelNummer=200\r\nMenge=3,000000\r\n");
    // Loading takes the edited file into the record and showOrder refills the grids from it; both
    // are needed before the cells are read.
    ASSERT_TRUE(store().load());
    ASSERT_TRUE(store().showOrder(&panel()));

    // Collects a row's cells from column `from` to the last, so that leading columns of no
    // interest here can be skipped.
    const auto rowCells = [](const wxGrid* grid, int row, int from) {
        std::vector<std::wstring> cells;
        for (int column = from; column < grid->GetNumberCols(); ++column)
            cells.push_back(grid->GetCellValue(row, column).ToStdWstring());
        return cells;
    };
    const std::wstring beyond = L"zu gro\u00df";
    // Unit price, VAT letter, total and balance.
    EXPECT_EQ(rowCells(panel().grdPosition, 0, 3),
              (std::vector<std::wstring>{L"5.000.000.000.000,00", L"A", beyond, beyond}));
    // The position's own total of 3 x 10,00 is fine, but its balance adds the total of position 00
    // and is therefore out of range as well.
    EXPECT_EQ(rowCells(panel().grdPosition, 1, 3), (std::vector<std::wstring>{L"10,00", L"B", L"30,00", beyond}));
    EXPECT_EQ(rowLabels(panel().grdSummary), (std::vector<std::wstring>{L"A", L"B", L"Summe"}));
    // Rate, net, tax and gross.
    EXPECT_EQ(rowCells(panel().grdSummary, 0, 0), (std::vector<std::wstring>{L"19,0", beyond, beyond, beyond}));
    // Untouched by the overflow in line A: 7 % of 30,00 is 2,10, together 32,10.
    EXPECT_EQ(rowCells(panel().grdSummary, 1, 0), (std::vector<std::wstring>{L"7,0", L"30,00", L"2,10", L"32,10"}));
    // Starts at column 1, leaving out the rate column, which has no single rate to show for the
    // sum.
    EXPECT_EQ(rowCells(panel().grdSummary, 2, 1), (std::vector<std::wstring>{beyond, beyond, beyond}));
}

TEST_F(ProviderOrderPanelTest, GrossTotalIsColouredAgainstTheLimitAsTyped)
{
    wxGrid* summary = panel().grdSummary;
    // Puts the limit and the gross total in place as texts and asks for the colour, so the
    // comparison runs on what the panel shows and not on the record. ChangeValue sends no event,
    // hence the explicit call of showLimitColour. Row 2 is the sum row as long as lines A and B
    // are both shown.
    const auto colourOf = [&](const wxString& limit, const wxString& gross) {
        panel().edtOrderLimit->ChangeValue(limit);
        summary->SetCellValue(2, 3, gross);
        store().showLimitColour(&panel());
        return summary->GetCellBackgroundColour(2, 3);
    };
    // With the tolerance of 10 % the yellow band around 150,00 runs from 135,00 to 165,00.
    EXPECT_EQ(summary->GetCellBackgroundColour(2, 3), Zorvel::limitYellowColour); // 151,10 against 150,00

    // For a limit of 1000 the band is 900,00 to 1.100,00 with both ends yellow: 899,99 is still
    // green and 1.100,01 already red. A limit that is 0, empty or unreadable, or a gross total of
    // 0, gives no verdict and leaves the window colour.
    const struct {
        const char* limit;
        const char* gross;
        wxColour colour;
    } cases[] = {
        {"1.000,00", "899,99", Zorvel::limitGreenColour}, {"1000", "900,00", Zorvel::limitYellowColour},
        {"1000", "1.100,00", Zorvel::limitYellowColour},   {"1000", "1.100,01", Zorvel::limitRedColour},
        {"0", "1.100,01", Zorvel::systemWindowColour},      {"", "50,00", Zorvel::systemWindowColour},
        {"abc", "50,00", Zorvel::systemWindowColour},       {"1000", "0,00", Zorvel::systemWindowColour},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourOf(c.limit, c.gross), c.colour) << c.limit << " " << c.gross;

    // A tolerance of 0 switches the colouring off altogether; it does not shrink the yellow band
    // to a point, or 1.100,01 would be red here.
    Zorvel::Main::getInvoiceData()->oBilling_.Toleranz = Zorvel::Decimal<1>();
    EXPECT_EQ(colourOf("1000", "1.100,01"), Zorvel::systemWindowColour);
}

} // namespace
