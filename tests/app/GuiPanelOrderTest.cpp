// The order panel: its controls for a writable and a read-only order, the position and summary
// rows it draws from the record, the selection of a position, and its handlers: a choice in one
// of the three lists saves the order at once (and, when that fails, shows the stored choice
// again), typing a limit marks the order modified.
#include "app/GuiPanelOrder.h"

#include "app/Main.h"
#include "app/PositionCellRenderer.h"
#include "bench/AllocationCounter.h"
#include "data/Provider.h"
#include "data/SystemColours.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"
#include "tests/app/GridFigures.h"
#include "tests/data/SimulatedInput.h"
#include "tests/data/TypedNumberTexts.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiPanelOrder;
using Zorvel::Order;
using Zorvel::Testing::cutTexts;
using Zorvel::Testing::gridTextSize;
using Zorvel::Testing::showsAllColumns;

// The position buttons that change the order, the one that only opens a position, and the
// commands on the order as a whole, which work for a read-only order too.
const char* const editingButtonNames[] = {"btnPositionNew", "btnControlPositionToggle", "btnControlPositionDelete",
                                          "btnControlPositionMoveUp", "btnControlPositionMoveDown"};
const char* const orderButtonNames[] = {"btnControlSettingsCustomer", "btnControlSettingsContact_",
                                          "btnControlOrderDiamond", "btnControlOrderDirectory"};

// The three lists of the order's settings: an item other than the fixture order's, the key it is
// saved as, and the status texts of its save and of a failed one.
const struct {
    wxComboBox* GuiPanelOrder::*choice;
    int item;
    const char* saved;
    const char* done;
    const char* failed;
} orderChoices[] = {
    {&GuiPanelOrder::cmbOrderType, 1, "Typ=Rechnung", "Auftragsstyp wurde geändert.",
     "Auftragstyp konnte nicht geändert werden!"},
    {&GuiPanelOrder::cmbOrderPayment, 1, "Bezahlmethode=Bar", "Bezahlmethode wurde geändert.",
     "Bezahlmethode konnte nicht geändert werden"},
    {&GuiPanelOrder::cmbOrderIssuer, 0, "Aussteller=0", "Aussteller wurde geändert.",
     "Aussteller konnte nicht geändert werden!"},
};

class GuiPanelOrderTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    // The first lines of the huge protocol, wider than any of the rest.
    const std::string wideLine = std::string(300, 'W') + "\r\n";

    // A protocol of two megabytes for the dated first position of the order.
    void writeHugeProtocol()
    {
        std::string protocol;
        for (int line = 0; line < 20; ++line)
            protocol += wideLine;
        for (int line = 0; protocol.size() < 2 * 1024 * 1024; ++line)
            protocol += "08:15 Messwerte " + std::to_string(line) + " \xFC" "bernommen\r\n";
        writeFile(L"Auftraege/K-1/0100.txt", protocol);
        writeFile(L"Auftraege/K-1/01.cfg", datedOrderFile());
    }

    // Opens the order with the huge protocol and waits until the position grid has been painted.
    bool openOrderWithHugeProtocol()
    {
        writeHugeProtocol();
        if (!openFixtureOrder())
            return false;
        panel().grdPosition->GetGridWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            bPainted_ = true;
            event.Skip();
        });
        for (int wait = 0; wait < 500 && !bPainted_; ++wait)
            wxYield();
        return bPainted_;
    }
    // The position grid was painted since the order was opened or the flag was cleared.
    bool bPainted_ = false;

    GuiPanelOrder& panel() const { return *Order::oCurrent_->panOrder_; }
    Zorvel::DataOrder& record() const { return *Order::oCurrent_->oOrder_->oData_; }

    std::vector<std::wstring> rowTexts(int row) const
    {
        std::vector<std::wstring> texts;
        for (int column = 1; column < panel().grdPosition->GetNumberCols(); ++column)
            texts.push_back(panel().grdPosition->GetCellValue(row, column).ToStdWstring());
        return texts;
    }
    // The user picks an item of one of the order's lists.
    static void choose(wxComboBox* choice, int item)
    {
        choice->SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(item);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    void selectRow(int row) const { panel().grdPosition->SetGridCursor(row, 0); }
    static void press(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    // The user types or pastes a text into the limit field.
    void typeLimit(const wxString& text) const
    {
        wxTextCtrl* field = panel().edtOrderLimit;
        field->ChangeValue(text);
        field->MarkDirty();
        wxCommandEvent changed(wxEVT_TEXT, field->GetId());
        changed.SetEventObject(field);
        changed.SetString(text);
        field->ProcessWindowEvent(changed);
    }
    // The value of the key "Limit" in the order data file.
    std::string storedLimit() const
    {
        const std::string data = readFile(L"Auftraege/K-1/01.cfg");
        const std::size_t at = data.find("\r\nLimit=");
        return at == std::string::npos ? std::string() : data.substr(at + 8, data.find("\r\n", at + 2) - at - 8);
    }
    // Whether delete, up and down are enabled.
    std::vector<bool> moveButtons() const
    {
        return {panel().btnControlPositionDelete->IsEnabled(), panel().btnControlPositionMoveUp->IsEnabled(),
                panel().btnControlPositionMoveDown->IsEnabled()};
    }
};

TEST_F(GuiPanelOrderTest, ControlsFollowTheReadOnlyFlag)
{
    for (const bool readOnly : {false, true}) {
        auto* panel = new GuiPanelOrder(app()->frmMain_, readOnly);
        EXPECT_EQ(panel->cmbOrderType->IsEnabled(), !readOnly);
        EXPECT_EQ(panel->cmbOrderPayment->IsEnabled(), !readOnly);
        EXPECT_EQ(panel->cmbOrderIssuer->IsEnabled(), !readOnly);
        EXPECT_EQ(panel->edtOrderLimit->IsEditable(), !readOnly);
        EXPECT_FALSE(panel->edtContactCustomer->IsEditable());
        const auto button = [panel](const char* name) { return panel->FindWindowByName(name, panel); };
        for (const char* name : editingButtonNames) {
            ASSERT_NE(button(name), nullptr) << name;
            EXPECT_EQ(button(name)->IsEnabled(), !readOnly) << name;
        }
        EXPECT_TRUE(button("btnControlPositionOpen")->IsEnabled());
        for (const char* name : orderButtonNames) {
            ASSERT_NE(button(name), nullptr) << name;
            EXPECT_TRUE(button(name)->IsEnabled()) << name;
        }
        EXPECT_EQ(panel->btnControlPositionDelete->GetLabel(), L"L&öschen...");
        // Red only while it can be pressed: disabled it has the theme's colour.
        EXPECT_EQ(panel->btnControlPositionDelete->UseForegroundColour(), !readOnly);
        if (!readOnly) {
            EXPECT_EQ(panel->btnControlPositionDelete->GetForegroundColour(), *wxRED);
        }
        EXPECT_EQ(panel->lblControlPosition->GetLabel(), "Position ?:");
        EXPECT_EQ(panel->grdPosition->GetNumberRows(), 0);
        EXPECT_EQ(panel->grdSummary->GetNumberRows(), 0);
        panel->Destroy();
    }
}

TEST_F(GuiPanelOrderTest, OpenedPanelShowsAndFillsTheWindow)
{
    ASSERT_TRUE(openFixtureOrder());
    EXPECT_TRUE(panel().IsShown());
    EXPECT_EQ(panel().GetSize(), app()->frmMain_->GetClientSize());
    for (wxWindow* control : {static_cast<wxWindow*>(panel().grdPosition), static_cast<wxWindow*>(panel().grdSummary),
                              static_cast<wxWindow*>(panel().btnPositionNew)}) {
        EXPECT_TRUE(control->IsShownOnScreen()) << control->GetName();
        EXPECT_GT(control->GetSize().x, 0) << control->GetName();
    }
    // In the smallest window the summary shows all its columns beside the contact block.
    ASSERT_EQ(app()->frmMain_->GetSize(), wxSize(800, 600));
    wxGrid* summary = panel().grdSummary;
    int width = summary->GetRowLabelSize();
    for (int column = 0; column < summary->GetNumberCols(); ++column)
        width += summary->GetColSize(column);
    EXPECT_LE(width, summary->GetClientSize().x);
    EXPECT_LE(summary->GetRect().GetRight(), panel().grdPosition->GetRect().GetRight());
}

TEST_F(GuiPanelOrderTest, CaptionsCarryTheCurrency)
{
    auto* panel = new GuiPanelOrder(app()->frmMain_, false);
    const wxString positionCaptions[] = {"Bezeichnung",       "Menge",        "Einheit",       L"Einzelpreis\nin €",
                                         "MwSt.\n-Typ",      L"Gesamtpreis\nin €", L"Saldo\nin €"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(panel->grdPosition->GetColLabelValue(column), positionCaptions[column]);
    const wxString summaryCaptions[] = {"Steuer\nin %", L"Netto\nin €", L"Steuerbetrag\nin €", L"Brutto\nin €"};
    // The summary's columns keep their designed widths and are as wide as their captions in the
    // label font, with the 2 pixels the grid leaves on either side of a caption.
    const int summaryWidths[] = {50, 80, 80, 80};
    wxGrid* summary = panel->grdSummary;
    wxClientDC dc(summary->GetGridColLabelWindow());
    dc.SetFont(summary->GetLabelFont());
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(summary->GetColLabelValue(column), summaryCaptions[column]);
        wxArrayString lines;
        summary->StringToLines(summaryCaptions[column], lines);
        long width = 0;
        long height = 0;
        summary->GetTextBoxSize(dc, lines, &width, &height);
        EXPECT_GE(summary->GetColSize(column), width + 4) << column;
        EXPECT_GE(summary->GetColSize(column), summaryWidths[column]) << column;
    }
    EXPECT_EQ(panel->lblOrderLimit2->GetLabel(), L"€");
    panel->Destroy();
    wxYield();
    EXPECT_EQ(countTraces("+GuiPanelOrder"), 1u);
    EXPECT_EQ(countTraces("-GuiPanelOrder"), 1u);
}

TEST_F(GuiPanelOrderTest, PositionRowsShowTheRecord)
{
    ASSERT_TRUE(openFixtureOrder());
    wxGrid* grid = panel().grdPosition;
    EXPECT_TRUE(grid->GetCellValue(0, 0).StartsWith("100 Arbeitszeit\r\n"));
    EXPECT_EQ(rowTexts(0), (std::vector<std::wstring>{L"2,0", L"Stunde", L"50,00", L"A", L"100,00", L"100,00"}));
    EXPECT_EQ(rowTexts(1), (std::vector<std::wstring>{L"3,0", L"Stück", L"10,00", L"B", L"30,00", L"130,00"}));
    // A hidden position is grey and adds nothing to the balance.
    EXPECT_EQ(rowTexts(2), (std::vector<std::wstring>{L"1,0", L"Meter", L"12,34", L"A", L"12,34", L"130,00"}));
    EXPECT_EQ(grid->GetCellTextColour(2, 0), wxColour(192, 192, 192));
    EXPECT_EQ(grid->GetCellTextColour(1, 0), *wxBLACK);
    EXPECT_EQ(grid->GetRowLabelValue(1), "1 ");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 3), Zorvel::systemWindowColour);
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 3), Zorvel::getCellColour(1));
    EXPECT_TRUE(grid->IsReadOnly(0, 1));

    // Zero shows as a blank, large numbers in groups of three.
    Zorvel::DataOrder::Position& first = *record().oPositions_[0];
    first.Menge = Zorvel::Decimal<6>(2.5);
    first.Einzelpreis = Zorvel::Decimal<6>(1234.5);
    ASSERT_TRUE(panel().fillPositionRow(&first));
    EXPECT_EQ(rowTexts(0)[0], L"2,5");
    EXPECT_EQ(rowTexts(0)[2], L"1.234,50");
    first.Menge = Zorvel::Decimal<6>();
    first.ArtikelNummer = L"fehlt";
    first.Einzelpreis = Zorvel::Decimal<6>();
    ASSERT_TRUE(panel().fillPositionRow(&first));
    EXPECT_EQ(rowTexts(0), (std::vector<std::wstring>{L" ", L"", L" ", L" ", L" ", L" "}));

    // A quantity shows the decimals it has: a captured quarter hour is not rounded.
    first.Menge = Zorvel::Decimal<6>(1.25);
    ASSERT_TRUE(panel().fillPositionRow(&first));
    EXPECT_EQ(rowTexts(0)[0], L"1,25");

    // A position whose index names no row changes nothing.
    Zorvel::DataOrder::Position beyond(3, &record());
    EXPECT_FALSE(panel().fillPositionRow(&beyond));
    EXPECT_FALSE(panel().fillPositionRow(nullptr));
    EXPECT_FALSE(panel().addPositionRow(nullptr));
    EXPECT_EQ(grid->GetNumberRows(), 3);
}

TEST_F(GuiPanelOrderTest, RowsAndColumnsTakeTheSizeOfTheirTexts)
{
    ASSERT_TRUE(openFixtureOrder());
    // Texts of one line and of several (also empty ones, as a file edited elsewhere may hold),
    // numbers in both fonts of the grid, blanks, an empty unit, and signs that another face
    // draws.
    Zorvel::DataOrder& order = record();
    order.oPositions_[0]->ArtikelText = L"Arbeitszeit \u2713 \u2211";
    order.oPositions_[0]->Zusammenfassung = L"erste Zeile\r\nzweite Zeile\r\ndritte Zeile";
    order.oPositions_[1]->Einzelpreis = Zorvel::Decimal<6>(-98765.43);
    order.oPositions_[1]->Zusammenfassung = L"\u2713\n\nC:\\Daten\\neu\n";
    order.oPositions_[2]->ArtikelNummer = L"fehlt";
    order.oPositions_[2]->Menge = Zorvel::Decimal<6>();
    for (int i = 3; i < 6; ++i) {
        Zorvel::DataOrder::Position* added = order.addPosition();
        added->ArtikelNummer = i == 4 ? L"200" : L"100";
        added->Menge = Zorvel::Decimal<6>(1000.5 * i);
    }
    // Seven lines with Windows line ends and the same with Linux ones.
    for (const wchar_t* lineEnd : {L"\r\n", L"\n"}) {
        std::wstring lines = L"1";
        for (int line = 2; line <= 7; ++line)
            lines += lineEnd + std::to_wstring(line);
        order.addPosition()->Zusammenfassung = lines;
    }
    ASSERT_TRUE(Order::oCurrent_->oOrder_->showPositions(&panel()));
    wxGrid* grid = panel().grdPosition;
    panel().fitGridColumn(grid, 0);
    std::vector<int> heights, widths;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        heights.push_back(grid->GetRowSize(row));
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        widths.push_back(grid->GetColSize(column));
    ASSERT_GT(heights[0], 3 * heights[2] / 2); // the tall row is taller
    EXPECT_EQ(heights[6], heights[7]);         // a line end counts once

    // Each row as high as the grid draws its texts and its label, one line below the other,
    // with the 6 pixels of margin of the grid's own sizing.
    wxClientDC dc(grid->GetGridWindow());
    const auto textHeight = [grid, &dc](const wxFont& font, const wxString& text) {
        return gridTextSize(grid, dc, font, text).y;
    };
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        int tallest = textHeight(grid->GetLabelFont(), grid->GetRowLabelValue(row));
        for (int column = 0; column < grid->GetNumberCols(); ++column)
            tallest = std::max(tallest, textHeight(grid->GetCellFont(row, column), grid->GetCellValue(row, column)));
        EXPECT_EQ(heights[row], std::max(tallest + 6, grid->GetRowMinimalAcceptableHeight())) << row;
    }

    // The same widths as the toolkit's own text measuring gives.
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        for (int column = 0; column < grid->GetNumberCols(); ++column)
            grid->SetCellRenderer(row, column, new wxGridCellStringRenderer());
    }
    panel().fitGridColumn(grid, 0);
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        EXPECT_EQ(grid->GetColSize(column), widths[column]) << column;
}

// A cell's text measured as the grid cuts and draws it, whatever line ends it has or lacks: a
// text of one line takes a shorter way than one with line ends, an empty text has no line.
TEST_F(GuiPanelOrderTest, CellTextsMeasureAsTheGridCutsThem)
{
    ASSERT_TRUE(openFixtureOrder());
    wxGrid* grid = panel().grdPosition;
    const wxGridCellRendererPtr renderer(grid->GetDefaultRendererForType(wxGRID_VALUE_STRING));
    wxClientDC dc(grid->GetGridWindow());
    const wxString texts[] = {"", "Stunde", "-98.765,43", L"St\u00fcck \u2713", "a\rb", "a\r\nb", "a\nb",
                              "\r", "\n", "a\n", "\nb", "a\n\nb\r\r\nc"};
    // The description in the default font, the quantity in the numbers' font.
    for (const int column : {0, 1}) {
        for (const wxString& text : texts) {
            grid->SetCellValue(0, column, text);
            const wxGridCellAttrPtr attr(new wxGridCellAttr());
            attr->SetFont(grid->GetCellFont(0, column));
            const wxSize expected = gridTextSize(grid, dc, attr->GetFont(), text);
            EXPECT_EQ(renderer->GetBestSize(*grid, *attr, dc, 0, column), expected) << column << " " << text;
            EXPECT_EQ(renderer->GetBestHeight(*grid, *attr, dc, 0, column, 0), expected.y) << column << " " << text;
        }
    }
}

// A protocol of megabytes in a description (the grid's own cutting of it took minutes): the
// row is as tall as a row gets and shows the description's last lines, measured as the grid
// measures them; the cell holds the whole text.
TEST_F(GuiPanelOrderTest, AHugeProtocolShowsItsLastLinesInTheTallestRow)
{
    ASSERT_TRUE(openOrderWithHugeProtocol());
    wxGrid* grid = panel().grdPosition;
    const wxString value = grid->GetCellValue(0, 0);
    EXPECT_EQ(value, record().oPositions_[0]->getDescription());
    EXPECT_TRUE(value.StartsWith("100 Arbeitszeit\r\n" + wideLine));
    EXPECT_EQ(grid->GetRowSize(0), Zorvel::PositionCellRenderer::tallestRow);
    EXPECT_LT(grid->GetRowSize(1), 100);

    // The lines the grid itself cuts from the text's end, from the last one up until they fill
    // the row without its margin.
    wxClientDC dc(grid->GetGridWindow());
    const wxFont font = grid->GetCellFont(0, 0);
    wxArrayString tail;
    grid->StringToLines(value.Right(200000), tail);
    const int textHeight = Zorvel::PositionCellRenderer::tallestRow - 6;
    wxString shown;
    for (int height = 0; height < textHeight; tail.RemoveAt(tail.size() - 1)) {
        height += gridTextSize(grid, dc, font, tail.Last()).y;
        shown = tail.Last() + "\n" + shown;
    }
    const wxGridCellRendererPtr renderer(grid->GetDefaultRendererForType(wxGRID_VALUE_STRING));
    const wxGridCellAttrPtr attr(new wxGridCellAttr());
    attr->SetFont(font);
    const wxSize best = renderer->GetBestSize(*grid, *attr, dc, 0, 0);
    EXPECT_EQ(best, wxSize(gridTextSize(grid, dc, font, shown).x, textHeight));
    EXPECT_LT(best.x, gridTextSize(grid, dc, font, wideLine).x);
}

// The position grid's table lends its cells' texts: measuring a row and painting the grid copy
// no description, however large (the toolkit's own table hands out a copy for every question).
TEST_F(GuiPanelOrderTest, AHugeDescriptionIsMeasuredAndPaintedWithoutACopy)
{
    ASSERT_TRUE(openOrderWithHugeProtocol());
    wxGrid* grid = panel().grdPosition;
    const auto descriptionBytes = static_cast<std::int64_t>(grid->GetCellValue(0, 0).length() * sizeof(wchar_t));
    const wxGridCellRendererPtr renderer(grid->GetDefaultRendererForType(wxGRID_VALUE_STRING));
    bPainted_ = false;
    const ZorvelBench::AllocationProfile profile = ZorvelBench::profileAllocations([&] {
        static_cast<Zorvel::PositionCellRenderer&>(*renderer).rowHeight(*grid, 0);
        grid->GetGridWindow()->Refresh();
        grid->GetGridWindow()->Update();
    });
    EXPECT_TRUE(bPainted_);
    EXPECT_LT(profile.peakBytes, descriptionBytes);
}

// Opening the order holds a huge description at most twice at once: the grid keeps one copy, and
// the text it was made from is gone before the grid takes its copy.
TEST_F(GuiPanelOrderTest, AHugeDescriptionIsHeldAtMostTwiceWhileTheOrderOpens)
{
    writeHugeProtocol();
    bool opened = false;
    const ZorvelBench::AllocationProfile profile =
        ZorvelBench::profileAllocations([&] { opened = openFixtureOrder(); });
    ASSERT_TRUE(opened);
    const auto descriptionBytes =
        static_cast<std::int64_t>(panel().grdPosition->GetCellValue(0, 0).length() * sizeof(wchar_t));
    EXPECT_LT(profile.peakBytes, descriptionBytes * 5 / 2);
}

// Every amount shows whole after every change of the order, also in the smallest window: the
// position grid and the summary give each column the width its widest figure needs (a balance
// of thousands after a price edit, totals of hundreds of millions, a figure beyond the range),
// and the summary keeps all its columns in view beside the contact block, whose limit is not
// cut either, and which takes no room from the position grid.
TEST_F(GuiPanelOrderTest, EveryFigureShowsWhole)
{
    ASSERT_TRUE(openFixtureOrder());
    ASSERT_EQ(app()->frmMain_->GetSize(), wxSize(800, 600));
    // More positions than the grid shows: its scroll bar stays whatever the rows hold.
    for (int added = 0; added < 10; ++added)
        record().addPosition()->ArtikelNummer = L"200";
    ASSERT_TRUE(Order::oCurrent_->oOrder_->showPositions(&panel()));
    Zorvel::Testing::settle(10);
    // The position grid keeps its room: the fields beside the summary give width, never height.
    const int gridHeight = panel().grdPosition->GetSize().y;
    const struct {
        const char* what;
        double quantity; // of position 0
        double price;
        const wchar_t* balance; // of position 1
    } cases[] = {
        {"thousands", 2, 575, L"1.180,00"},
        {"hundreds of millions", 2, 95000672.6, L"190.001.375,20"},
        {"beyond the range", 1000000, 10000000, L"zu gro\u00df"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Zorvel::DataOrder::Position& first = *record().oPositions_[0];
        first.Menge = Zorvel::Decimal<6>(c.quantity);
        first.Einzelpreis = Zorvel::Decimal<6>(c.price);
        // As the order controller shows changed positions: the rows refilled in place (after
        // a position was hidden or shown), the whole grid anew (after the position dialog).
        for (const auto& position : record().oPositions_)
            ASSERT_TRUE(panel().fillPositionRow(position.get()));
        Zorvel::Testing::settle(10);
        EXPECT_EQ(cutTexts(panel().grdPosition, {1, 3, 5, 6}), std::vector<std::string>());
        ASSERT_TRUE(Order::oCurrent_->oOrder_->showPositions(&panel()));
        ASSERT_TRUE(Order::oCurrent_->oOrder_->showSummary(&panel()));
        Zorvel::Testing::settle(10);

        EXPECT_EQ(panel().grdPosition->GetCellValue(1, 6), c.balance);
        EXPECT_EQ(cutTexts(panel().grdPosition, {1, 3, 5, 6}), std::vector<std::string>());
        EXPECT_EQ(cutTexts(panel().grdSummary, {0, 1, 2, 3}), std::vector<std::string>());
        EXPECT_TRUE(showsAllColumns(panel().grdSummary));
        EXPECT_LE(panel().grdSummary->GetRect().GetRight(), panel().grdPosition->GetRect().GetRight());
        EXPECT_EQ(panel().grdPosition->GetSize().y, gridHeight);
        // The text field's frame and padding take 2 x (1 + 8) pixels.
        wxTextCtrl* limit = panel().edtOrderLimit;
        EXPECT_GE(limit->GetSize().x, limit->GetTextExtent(limit->GetValue()).x + 18);
    }
}

TEST_F(GuiPanelOrderTest, ReadOnlyRowsHaveTheMenuColour)
{
    ASSERT_TRUE(openFixtureOrder(true));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(panel().grdPosition->GetCellBackgroundColour(row, 0), Zorvel::systemMenuColour) << row;
    EXPECT_EQ(panel().grdSummary->GetCellBackgroundColour(1, 1), Zorvel::systemMenuColour);
}

TEST_F(GuiPanelOrderTest, SummaryRowsShowRateAndAmounts)
{
    ASSERT_TRUE(openFixtureOrder());
    wxGrid* grid = panel().grdSummary;
    const std::vector<std::vector<wxString>> rows = {{"19,0", "100,00", "19,00", "119,00"},
                                                     {"7,0", "30,00", "2,10", "32,10"},
                                                     {"", "130,00", "21,10", "151,10"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(grid->GetCellValue(row, column), rows[row][column]) << row << "," << column;
    }
    EXPECT_EQ(grid->GetRowLabelValue(2), "Summe");
    EXPECT_EQ(grid->GetCellFont(2, 1).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(grid->GetCellFont(0, 1).GetWeight(), wxFONTWEIGHT_BOLD);

    // A tax-free line shows its zeros as numbers, not as blanks.
    Zorvel::DataOrder::Summary taxFree(6);
    taxFree.cLetter_ = L'Z';
    taxFree.oNet_ = taxFree.oGross_ = Zorvel::Decimal<6>(10);
    ASSERT_TRUE(panel().fillSummaryRow(0, &taxFree));
    EXPECT_EQ(grid->GetRowLabelValue(0), "Z");
    EXPECT_EQ(grid->GetCellValue(0, 0), "0,0");
    EXPECT_EQ(grid->GetCellValue(0, 2), "0,00");
    EXPECT_FALSE(panel().fillSummaryRow(3, &taxFree));
    EXPECT_FALSE(panel().addSummaryRow(3, nullptr));
}

TEST_F(GuiPanelOrderTest, SelectingARowShowsItsNumberAndHiddenState)
{
    ASSERT_TRUE(openFixtureOrder());
    const struct {
        int row;
        const char* label;
        const char* toggle;
    } cases[] = {{2, "Position 2:", "Einb&lenden"}, {0, "Position 0:", "Ausb&lenden"}};
    for (const auto& c : cases) {
        selectRow(c.row);
        EXPECT_EQ(panel().iPosition_, c.row);
        EXPECT_EQ(panel().lblControlPosition->GetLabel(), c.label);
        EXPECT_EQ(panel().btnControlPositionToggle->GetLabel(), c.toggle);
        EXPECT_EQ(statusText(), wxString::Format(L"Position %d ausgewählt.", c.row));
        EXPECT_TRUE(panel().grdPosition->IsInSelection(c.row, 3));
    }
}

TEST_F(GuiPanelOrderTest, ChoosingAListItemSavesTheOrderAtOnce)
{
    ASSERT_TRUE(openFixtureOrder());
    int limit = 300;
    for (const auto& c : orderChoices) {
        // A pending change of the limit is saved with the choice, typed as the field shows it.
        typeLimit(wxString::Format("1.%d,50", ++limit));
        ASSERT_TRUE(saveEnabled());
        choose(panel().*c.choice, c.item);
        const std::string data = readFile(L"Auftraege/K-1/01.cfg");
        EXPECT_NE(data.find(c.saved), std::string::npos) << c.saved;
        EXPECT_NE(data.find("Limit=1" + std::to_string(limit) + ",50"), std::string::npos) << c.saved;
        EXPECT_EQ(statusText(), wxString::FromUTF8(c.done));
        EXPECT_FALSE(saveEnabled());
    }
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(GuiPanelOrderTest, AChoiceThatIsNotSavedIsNotShown)
{
    ASSERT_TRUE(openFixtureOrder());
    const auto texts = [this] {
        return std::vector<wxString>{panel().cmbOrderType->GetValue(), panel().cmbOrderPayment->GetValue(),
                                     panel().cmbOrderIssuer->GetValue()};
    };
    const std::vector<wxString> stored = texts();
    const auto breakDataFile = [this](bool broken) {
        std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
        if (broken)
            std::filesystem::create_directory(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
        else
            writeFile(L"Auftraege/K-1/01.cfg", orderFile);
    };
    // A limit the save refuses, and a data file that cannot be written.
    for (const bool unwritable : {false, true}) {
        typeLimit(unwritable ? "160,00" : "160.00");
        breakDataFile(unwritable);
        for (const auto& c : orderChoices) {
            messages().clear();
            choose(panel().*c.choice, c.item);
            EXPECT_EQ(texts(), stored) << c.failed;
            EXPECT_EQ(statusText(), wxString::FromUTF8(c.failed));
            // The save's message names what stopped it.
            if (unwritable) {
                EXPECT_EQ(messages().messages().back().message,
                          L"Der Auftrag konnte nicht geschrieben werden!\n\nAn Stelle der Datei steht ein Verzeichnis.");
            }
        }
        breakDataFile(false);
        EXPECT_EQ(record().Typ, L"Angebot");
        EXPECT_EQ(record().Aussteller, 1);
    }
}

TEST_F(GuiPanelOrderTest, TypingTheLimitMarksTheOrderModified)
{
    ASSERT_TRUE(openFixtureOrder());
    panel().edtOrderLimit->ChangeValue("999"); // set by the program: no change
    EXPECT_FALSE(saveEnabled());
    panel().edtOrderLimit->SetValue("2000");
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(statusText(), L"Auftragslimit wurde geändert.");
    EXPECT_EQ(panel().grdSummary->GetCellBackgroundColour(2, 3), Zorvel::limitGreenColour);
}

TEST_F(GuiPanelOrderTest, LimitIsTakenOnlyInTheGermanForm)
{
    // The limit as the panel shows it, grouped, is saved as it was.
    std::string grouped = orderFile;
    grouped.replace(grouped.find("Limit=150,00"), 12, "Limit=1234,50");
    writeFile(L"Auftraege/K-1/01.cfg", grouped);
    ASSERT_TRUE(openFixtureOrder());
    wxTextCtrl* field = panel().edtOrderLimit;
    ASSERT_EQ(field->GetValue(), "1.234,50");
    ASSERT_TRUE(Order::save());
    EXPECT_EQ(storedLimit(), "1234,50");

    // Typed (or pasted) texts, against the gross total 151,10 and a tolerance of 10 %.
    const std::wstring noDecimal = L"Dies ist keine g\u00fcltige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE";
    const std::wstring tooLarge = L"Der Betrag ist zu gro\u00df!\nErlaubt sind Betr\u00e4ge bis 9.223.372.036.854,77.";
    struct Case {
        std::wstring typed;
        std::string stored;   // the limit in the file when taken
        std::wstring refusal; // the message when refused
        wxColour gross;       // the colour of the gross total meanwhile
    };
    std::vector<Case> cases = {
        {L"140,50", "140,50", L"", Zorvel::limitYellowColour},
        {L"350.50", "", Zorvel::Testing::pointMisplaced, Zorvel::systemWindowColour}, // no limit of 35.050
        {L"abc", "", noDecimal, Zorvel::systemWindowColour},
        {L"", "0,00", L"", Zorvel::systemWindowColour},
        {L"99999999999999", "", tooLarge, Zorvel::systemWindowColour},
        {L"140,505", "", Zorvel::Testing::tooManyDecimals(2), Zorvel::systemWindowColour}, // the file keeps 2
        {L"140,5000", "140,50", L"", Zorvel::limitYellowColour},
    };
    // A limit shown grouped and edited in place is stored as the number meant.
    for (const auto& [typed, value] : Zorvel::Testing::groupedNumberTexts) {
        if (value)
            cases.push_back({typed, wxString(Decimal<6>(value).formatFixedPoint(L"%0.2f")).ToStdString(), L"",
                             Zorvel::limitGreenColour});
        else
            cases.push_back({typed, "", Zorvel::Testing::pointMisplaced, Zorvel::systemWindowColour});
    }
    for (const auto& c : cases) {
        const wxString typed(c.typed);
        const std::string before = readFile(L"Auftraege/K-1/01.cfg");
        messages().clear();
        typeLimit(typed);
        EXPECT_EQ(panel().grdSummary->GetCellBackgroundColour(2, 3), c.gross) << typed;
        if (c.refusal.empty()) {
            EXPECT_TRUE(Order::save()) << typed;
            EXPECT_TRUE(messages().messages().empty()) << typed;
            EXPECT_EQ(storedLimit(), c.stored) << typed;
        } else {
            EXPECT_FALSE(Order::save()) << typed;
            EXPECT_EQ(messageTexts(), std::vector<std::wstring>{c.refusal}) << typed;
            EXPECT_EQ(readFile(L"Auftraege/K-1/01.cfg"), before) << typed;
            EXPECT_TRUE(saveEnabled()) << typed; // still modified
        }
    }
}

TEST_F(GuiPanelOrderTest, ReadOnlyPanelIgnoresItsHandlers)
{
    ASSERT_TRUE(openFixtureOrder(true));
    Zorvel::Main::setStatusText(L"Bereit.");
    panel().edtOrderLimit->SetValue("2000");
    choose(panel().cmbOrderPayment, 1);
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(statusText(), L"Bereit.");
    EXPECT_EQ(readFile(L"Auftraege/K-1/01.cfg"), orderFile);
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(GuiPanelOrderTest, SelectingARowEnablesWhatCanBeDoneWithIt)
{
    ASSERT_TRUE(openFixtureOrder());
    // The grid selects its first row when the order is shown, while it holds that row alone.
    EXPECT_EQ(panel().iPosition_, 0);
    EXPECT_EQ(moveButtons(), (std::vector<bool>{true, false, true}));
    const struct {
        int row;
        std::vector<bool> enabled; // delete, up, down
    } cases[] = {{0, {true, false, true}}, {1, {true, true, true}}, {2, {true, true, false}}};
    for (const auto& c : cases) {
        selectRow(c.row);
        EXPECT_EQ(moveButtons(), c.enabled) << c.row;
    }

    // A read-only order: the selection shows, but nothing can be changed.
    ASSERT_TRUE(Order::close());
    ASSERT_TRUE(openFixtureOrder(true));
    selectRow(1);
    EXPECT_EQ(panel().lblControlPosition->GetLabel(), "Position 1:");
    EXPECT_EQ(moveButtons(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(panel().btnControlPositionOpen->IsEnabled());
}

TEST_F(GuiPanelOrderTest, PositionButtonsWithoutSelectionDoNothing)
{
    // An order without positions: nothing is selected.
    const std::string empty = "Typ=Rechnung\r\n";
    writeFile(L"Auftraege/K-1/01.cfg", empty);
    ASSERT_TRUE(openFixtureOrder());
    ASSERT_EQ(panel().iPosition_, -1);
    Zorvel::Main::setStatusText(L"Bereit.");
    for (wxButton* button : {panel().btnControlPositionOpen, panel().btnControlPositionToggle,
                             panel().btnControlPositionDelete, panel().btnControlPositionMoveUp,
                             panel().btnControlPositionMoveDown})
        press(button);
    EXPECT_EQ(statusText(), L"Bereit.");
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(readFile(L"Auftraege/K-1/01.cfg"), empty);
}

TEST_F(GuiPanelOrderTest, TheSelectionFollowsMovedAndDeletedPositions)
{
    ASSERT_TRUE(openFixtureOrder());
    selectRow(0);
    press(panel().btnControlPositionMoveDown);
    EXPECT_EQ(statusText(), L"Position 0 wurde um eins nach unten verschoben!");
    EXPECT_EQ(panel().iPosition_, 1);
    EXPECT_EQ(panel().lblControlPosition->GetLabel(), "Position 1:");
    press(panel().btnControlPositionMoveUp);
    EXPECT_EQ(statusText(), L"Position 1 wurde um eins nach oben verschoben!");
    EXPECT_EQ(panel().iPosition_, 0);
    EXPECT_TRUE(panel().grdPosition->GetCellValue(0, 0).StartsWith("100 Arbeitszeit"));

    // A declined delete is a failure of the command.
    messages().setAnswer(wxNO);
    press(panel().btnControlPositionDelete);
    EXPECT_EQ(statusText(), L"Position 0 konnte nicht gelöscht werden!");

    // Deleting the first position selects the first row again, without announcing it; deleting
    // the last one leaves nothing to select.
    messages().setAnswer(wxYES);
    for (int remaining = 2; remaining >= 0; --remaining) {
        press(panel().btnControlPositionDelete);
        EXPECT_EQ(statusText(), L"Position 0 wurde gelöscht!");
        EXPECT_EQ(panel().grdPosition->GetNumberRows(), remaining);
        EXPECT_EQ(panel().iPosition_, 0);
    }
    EXPECT_EQ(moveButtons(), (std::vector<bool>{false, false, false}));
    // Disabled, the delete button shows the theme's colour, not its red.
    EXPECT_FALSE(panel().btnControlPositionDelete->UseForegroundColour());
    EXPECT_EQ(readFile(L"Auftraege/K-1/01.cfg").find("[00]"), std::string::npos);
}

} // namespace
