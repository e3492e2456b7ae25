// The time capture: the protocol's stamps paired into periods, their durations and work units in
// the period grid with a sum row, the total work units in the quantity of an article billed in
// work units, and a failed capture that changes nothing.
#include "app/GuiPanelPosition.h"
#include "app/Main.h"
#include "data/DataInvoice.h"
#include "orders/ProviderOrder.h"
#include "tests/orders/gui/PositionEditorFixture.h"

#include <string>
#include <vector>

#include <wx/grid.h>

namespace {

using Zorvel::GuiPanelPosition;
using Zorvel::ProviderOrder;

class ProviderOrderCaptureTest : public Zorvel::Testing::PositionEditorFixture {
protected:
    // The four texts of every row of the period grid, each row's label first.
    static std::vector<std::vector<std::wstring>> gridRows(const GuiPanelPosition& panel)
    {
        std::vector<std::vector<std::wstring>> rows;
        const wxGrid* grid = panel.grdPeriods_;
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            std::vector<std::wstring> texts{grid->GetRowLabelValue(row).ToStdWstring()};
            for (int column = 0; column < 4; ++column)
                texts.push_back(grid->GetCellValue(row, column).ToStdWstring());
            rows.push_back(texts);
        }
        return rows;
    }
    // The protocol typed into the editor, then "Zeiten erfassen".
    static void capture(GuiPanelPosition& panel, const wxString& protocol)
    {
        panel.edtProtocol_->ChangeValue(protocol);
        press(panel.btnPeriods_);
    }
    static void setTimeUnit(const std::wstring& unit) { Zorvel::Main::getInvoiceData()->oBilling_.ZE_Taktung = unit; }
};

TEST_F(ProviderOrderCaptureTest, StampsBecomePeriodsWithWorkUnits)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0); // article unit "Stunde"
    capture(panel, "08:00 Anfahrt\n09:30 Ende\nBeginn 12:00\n13:00 Beginn\n14:15 Ende\n");
    using Row = std::vector<std::wstring>;
    EXPECT_EQ(gridRows(panel), (std::vector<Row>{{L"1", L"08:00", L"09:30", L"01:30", L"1,5"},
                                                  {L"2", L"13:00", L"14:15", L"01:15", L"1,3"},
                                                  {L"S", L"08:00", L"14:15", L"02:45", L"2,8"}}));
    EXPECT_EQ(panel.grdPeriods_->GetCellFont(2, 0).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(panel.grdPeriods_->GetCellFont(0, 0).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(panel.grdPeriods_->IsReadOnly(0, 3));
    // The total work units are the quantity of work billed in hours.
    EXPECT_EQ(panel.edtArticleAmount_->GetValue(), "2,8");
    EXPECT_TRUE(panel.btnApply_->IsEnabled());
    EXPECT_TRUE(messages().messages().empty());

    // Applying stores the periods and the quantity.
    press(panel.btnApply_);
    EXPECT_EQ(storedValue("00", "Zeitraeume"), "08:00-09:30|13:00-14:15");
    EXPECT_EQ(storedValue("00", "Menge"), "2,800000");

    // An article in another unit keeps its quantity.
    GuiPanelPosition& books = openEditor(1); // unit "Stück"
    capture(books, "10:00\n11:00\n");
    EXPECT_EQ(books.edtArticleAmount_->GetValue(), "3");
}

TEST_F(ProviderOrderCaptureTest, WorkUnitsFollowTheInvoiceSettingsTimeUnit)
{
    ASSERT_TRUE(openFixtureOrder());
    GuiPanelPosition& panel = openEditor(0);
    const struct {
        const wchar_t* unit;
        const wchar_t* units; // of the sum row, also the quantity
    } cases[] = {{L"1/10", L"1,1"}, {L"1", L"1,0"}, {L"1/4", L"1,25"}};
    for (const auto& c : cases) {
        setTimeUnit(c.unit);
        capture(panel, "08:00\n09:01\n");
        const auto rows = gridRows(panel);
        ASSERT_EQ(rows.size(), 2u) << c.unit;
        EXPECT_EQ(rows.back()[4], c.units) << c.unit;
        EXPECT_EQ(panel.edtArticleAmount_->GetValue(), c.units) << c.unit;
    }
}

TEST_F(ProviderOrderCaptureTest, AFailedCaptureKeepsThePeriods)
{
    ASSERT_TRUE(openFixtureOrder());
    position(0).Zeitraeume = {{L"07:00", L"08:00"}};
    ASSERT_TRUE(store().save());
    GuiPanelPosition& panel = openEditor(0);
    const auto before = gridRows(panel);
    ASSERT_EQ(before.size(), 2u);
    const struct {
        const char* protocol;
        const wchar_t* text;
        const char* caption;
    } cases[] = {
        {"", L"Das Protokoll ist leer und hat somit auch keine Zeiten zum erfassen!", "Info"},
        {"Fenster geputzt um 08:00\n", L"Das Protokoll hat keine Zeiten, die erfasst werden können!", "Info"},
        {"08:00\n09:00\n10:00\n",
         L"Die Zeiten im Protokoll haben eine ungerade Anzahl (3), das bedeutet es fehlt eine Anfangszeit oder "
         L"Endzeit!",
         "Fehler"},
    };
    for (const auto& c : cases) {
        messages().clear();
        capture(panel, c.protocol);
        ASSERT_EQ(messages().messages().size(), 1u) << c.protocol;
        EXPECT_EQ(messages().messages()[0].message, c.text);
        EXPECT_EQ(messages().messages()[0].caption, c.caption);
        EXPECT_EQ(messages().messages()[0].parent, dialog_);
        EXPECT_EQ(gridRows(panel), before) << c.protocol;
        EXPECT_EQ(panel.edtArticleAmount_->GetValue(), "2");
    }
    // Applying after a failed capture keeps the stored periods.
    messages().clear();
    press(panel.btnApply_);
    EXPECT_EQ(storedValue("00", "Zeitraeume"), "07:00-08:00");
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
