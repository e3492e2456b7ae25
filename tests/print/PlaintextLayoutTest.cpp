// The layout beyond the written documents: the text helpers, the page grid and the column
// widths, the printer settings that move or blank out parts of the page, the printed page
// height, long documents, expanded descriptions and the closing texts of other document kinds.
#include "app/Main.h"
#include "base/Convert.h"
#include "base/Cp1252Codec.h"
#include "data/DataEntity.h"
#include "data/DataPerson.h"
#include "data/DataPrint.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "data/ProviderPrint.h"
#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"
#include "print/DocumentRecords.h"
#include "print/PlaintextLayout.h"
#include "tests/print/PrintFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Zorvel::DataOrder;
using Zorvel::DataPrint;
using Zorvel::PlaintextLayout;
using Block = PlaintextLayout::Block;

template <class String>
bool contains(const String& text, const std::type_identity_t<String>& part)
{
    return text.find(part) != String::npos;
}

class PlaintextLayoutTest : public Zorvel::Testing::PrintFixture {
protected:
    using SettingsChange = std::function<void(DataPrint::Plaintext&)>;

    // The layout of the open number with changed printer settings, for the fixture's order date.
    PlaintextLayout compose(const SettingsChange& change = {})
    {
        Zorvel::DocumentRecords records;
        EXPECT_EQ(records.gather(*order_), L"");
        DataPrint::Plaintext settings = Zorvel::Main::getPrintProvider()->oData_->oPlaintext_;
        if (change)
            change(settings);
        PlaintextLayout layout(records, settings);
        layout.compose(Zorvel::Testing::fixtureOrderDate());
        return layout;
    }

    PlaintextLayout::Pages pagesOf(std::uint32_t number, const SettingsChange& change = {},
                                   std::int32_t extraRows = 0)
    {
        openNumber(number);
        return compose(change).paginate(0, extraRows);
    }

    DataOrder& record() { return *order_->oOrder_->oData_; }

    // Twelve positions of 40 lines each: one per page.
    void addPagePositions()
    {
        for (int i = 0; i < 12; ++i) {
            DataOrder::Position& position = *record().addPosition();
            position.ArtikelNummer = L"100";
            position.Menge = Decimal<6>(1);
            position.Datum = L"2024-03-13 08:00";
            for (int line = 0; line < 39; ++line)
                position.Zusammenfassung += L"Zeile " + std::to_wstring(line) + L"\r\n";
        }
    }

    // The texts of the blocks of one kind, in their order.
    static std::vector<std::wstring> blocks(const PlaintextLayout& layout, Block::Kind kind)
    {
        std::vector<std::wstring> texts;
        for (const Block& block : layout.oBlocks_) {
            if (block.uKind_ == kind)
                texts.push_back(block.sText_);
        }
        return texts;
    }

    // Every page has `rows` lines and ends with the footer (or its blank form).
    static void expectPagesOf(const PlaintextLayout::Pages& pages, std::size_t rows)
    {
        EXPECT_TRUE(pages.oNotices_.empty());
        for (const std::wstring& page : pages.oTexts_)
            EXPECT_EQ(PlaintextLayout::splitLines(page).size(), rows);
    }
};

TEST_F(PlaintextLayoutTest, TextHelpers)
{
    openNumber(1);
    const PlaintextLayout layout = compose();
    // Cells on the page grid of 85 columns.
    EXPECT_EQ(PlaintextLayout::fitText(L"Bezeichnung", 6, L"."), L"Bezei.");
    EXPECT_EQ(PlaintextLayout::fitText(L"Bezeichnung", 11, L"."), L"Bezeichnung");
    EXPECT_EQ(PlaintextLayout::fitText(L"Bezeichnung", 1, L"."), L"");
    EXPECT_EQ(layout.repeatChar(85, L'-'), std::wstring(85, L'-'));
    EXPECT_EQ(layout.repeatChar(86, L'-'), L"");
    EXPECT_EQ(layout.repeatChar(0, L'-'), L"");
    EXPECT_EQ(layout.repeatChar(-3, L'-'), L"");
    EXPECT_EQ(layout.formatCell(L"12", 5, true, false), L"   12 ");
    EXPECT_EQ(layout.formatCell(L"12", 5, false, true), L"12   ");
    EXPECT_EQ(layout.formatCell(L"123456", 5, true, false), L"123456 ");

    const std::wstring text87(87, L'x');
    EXPECT_EQ(layout.breakLongLine(text87, L"..."), text87);
    std::wstring text88 = std::wstring(82, L'a') + std::wstring(6, L'b');
    EXPECT_EQ(layout.breakLongLine(text88, L"..."), std::wstring(82, L'a') + L"...\r\n" + std::wstring(6, L'b'));

    struct LineCount {
        const wchar_t* text;
        const wchar_t* separator;
        std::uint32_t lines;
    };
    for (const LineCount& c : {LineCount{L"", L"\r\n", 1}, LineCount{L"a\r\nb", L"\r\n", 2},
                               LineCount{L"a\r\n", L"\r\n", 2}, LineCount{L"a\r\nb", L"", 0}}) {
        EXPECT_EQ(PlaintextLayout::countLines(c.text, c.separator), c.lines) << c.text;
    }
}

TEST_F(PlaintextLayoutTest, PageGridAndColumnWidths)
{
    openNumber(3);
    const PlaintextLayout empty = compose();
    EXPECT_EQ(empty.oPageGrid_.columns, 85u);
    EXPECT_EQ(empty.oPageGrid_.rows, 74u);
    EXPECT_EQ(empty.oWindowGrid_.columns, 40u);
    EXPECT_EQ(empty.oWindowGrid_.rows, 10u);
    EXPECT_EQ(empty.oWindowPos_.columns, 0u);
    EXPECT_EQ(empty.oWindowPos_.rows, 10u);
    EXPECT_EQ(empty.stKeySize_, 5u);
    EXPECT_TRUE(traced("oPageGrid_ = 85sym x 74sym"));
    // Without positions the preset stays and the description column is not computed.
    EXPECT_EQ(empty.oTablePositionMetric_, (std::array<std::uint32_t, 7>{4, 0, 5, 7, 7, 7, 1}));
    EXPECT_FALSE(traced("oTablePositionMetric_"));

    // The hidden position's unit "Pauschale" widens its column too.
    openNumber(1);
    EXPECT_EQ(compose().oTablePositionMetric_, (std::array<std::uint32_t, 7>{4, 46, 5, 9, 7, 7, 1}));
    EXPECT_TRUE(traced("oTablePositionMetric_ = 4|46|5|9|7|7|1 +6 -> 85"));

    // A unit so wide that nothing is left for the description: it gets one column and the
    // document still lays out.
    record().getPosition(0)->ArtikelNummer = L"500";
    const PlaintextLayout crowded = compose();
    EXPECT_EQ(crowded.oTablePositionMetric_[1], 1u);
    const PlaintextLayout::Pages pages = crowded.paginate(0, 0);
    ASSERT_FALSE(pages.oTexts_.empty());
    EXPECT_TRUE(contains(pages.oTexts_.back(), L"Summe"));
}

TEST_F(PlaintextLayoutTest, ExtraLinesAboveFooterAndBelowPageTop)
{
    const PlaintextLayout::Pages plain = pagesOf(5);
    const PlaintextLayout::Pages moved = pagesOf(5, [](DataPrint::Plaintext& settings) {
        settings.ZeilenOben = 2;
        settings.ZeilenUnten = 3;
    });
    expectPagesOf(moved, 74);
    // Two rows less room on every page: one position less on the first.
    const auto rowsOnFirstPage = [](const PlaintextLayout::Pages& pages) {
        std::size_t rows = 0;
        for (const std::wstring& line : PlaintextLayout::splitLines(pages.oTexts_[0]))
            rows += contains(line, L"Kontrolle Heizkörper") ? 1 : 0;
        return rows;
    };
    EXPECT_EQ(rowsOnFirstPage(plain), 14u);
    EXPECT_EQ(rowsOnFirstPage(moved), 13u);
    for (std::size_t i = 0; i < moved.oTexts_.size(); ++i) {
        const std::vector<std::wstring> lines = PlaintextLayout::splitLines(moved.oTexts_[i]);
        // The footer stays at the bottom, two more blank lines above it.
        EXPECT_EQ(lines[69], std::wstring(85, L'-'));
        EXPECT_EQ(lines[67], L"");
        EXPECT_EQ(lines[68], L"");
        if (i == 0) {
            EXPECT_TRUE(contains(lines[0], L"MUSTER HAUSTECHNIK"));
            continue;
        }
        // Pages 2 to n: their own empty first line, then three more before the heading.
        for (std::size_t blank = 0; blank < 4; ++blank)
            EXPECT_EQ(lines[blank], L"") << "page " << i + 1 << ", line " << blank + 1;
        EXPECT_TRUE(Tuvrin::startsWith(lines[4], L"Rechnung: K-17-05 vom"));
    }
}

TEST_F(PlaintextLayoutTest, HiddenPartsKeepTheirLines)
{
    struct Case {
        const char* name;
        SettingsChange change;
        const wchar_t* gone;
    };
    const Case cases[] = {
        {"logo", [](DataPrint::Plaintext& s) { s.VersteckeLogo = true; }, L"                MUSTER HAUSTECHNIK"},
        {"head", [](DataPrint::Plaintext& s) { s.VersteckeKopf = true; }, L"c.dorn@muster-haustechnik.de"},
        {"return address", [](DataPrint::Plaintext& s) { s.VersteckeSend = true; }, L"Hauptstraße 12, 12345"},
        {"footer", [](DataPrint::Plaintext& s) { s.VersteckeFusz = true; }, L"Volksbank"},
    };
    const PlaintextLayout::Pages plain = pagesOf(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaintextLayout::Pages hidden = pagesOf(4, c.change);
        expectPagesOf(hidden, 74);
        ASSERT_EQ(hidden.oTexts_.size(), plain.oTexts_.size());
        EXPECT_TRUE(contains(plain.oTexts_[0], c.gone));
        EXPECT_FALSE(contains(hidden.oTexts_[0], c.gone));
        // Everything from the heading on stands where it stood.
        const std::vector<std::wstring> plainLines = PlaintextLayout::splitLines(plain.oTexts_[0]);
        const std::vector<std::wstring> hiddenLines = PlaintextLayout::splitLines(hidden.oTexts_[0]);
        EXPECT_EQ(hiddenLines[22], plainLines[22]);
        EXPECT_EQ(hiddenLines[30], plainLines[30]);
    }
}

TEST_F(PlaintextLayoutTest, PrintedPagesAreFiveRowsShorter)
{
    const PlaintextLayout::Pages exported = pagesOf(5);
    const PlaintextLayout::Pages printed = pagesOf(5, {}, PlaintextLayout::printExtraRows);
    expectPagesOf(printed, 69);
    EXPECT_GE(printed.oTexts_.size(), exported.oTexts_.size());
    // The same positions, only broken differently.
    const auto positionRows = [](const PlaintextLayout::Pages& pages) {
        std::size_t rows = 0;
        for (const std::wstring& page : pages.oTexts_) {
            for (const std::wstring& line : PlaintextLayout::splitLines(page))
                rows += contains(line, L"Kontrolle Heizkörper") ? 1 : 0;
        }
        return rows;
    };
    EXPECT_EQ(positionRows(printed), 30u);
    EXPECT_EQ(positionRows(exported), 30u);
}

TEST_F(PlaintextLayoutTest, PageLabelsOfLongDocumentsAlign)
{
    openNumber(3);
    addPagePositions();
    const PlaintextLayout::Pages pages = compose().paginate(0, 0);
    expectPagesOf(pages, 74);
    ASSERT_EQ(pages.oTexts_.size(), 12u);
    for (std::size_t i = 0; i < pages.oTexts_.size(); ++i) {
        const std::vector<std::wstring> lines = PlaintextLayout::splitLines(pages.oTexts_[i]);
        const std::wstring& heading = lines[i == 0 ? 22 : 1];
        EXPECT_EQ(heading.size(), 85u);
        const std::wstring number = (i < 9 ? L" " : L"") + std::to_wstring(i + 1);
        EXPECT_TRUE(Tuvrin::endsWith(heading, L"Seite " + number + L" von 12")) << heading;
    }
}

TEST_F(PlaintextLayoutTest, ExpandedDescriptionsUseTheWholeWidth)
{
    openNumber(1);
    const auto expanded = [](DataPrint::Plaintext& settings) { settings.PositionsbezeichnungAusdehnen = true; };
    // Every line but the last runs to the right edge; the last carries the amounts.
    std::vector<std::wstring> rows = blocks(compose(expanded), Block::Position);
    ASSERT_EQ(rows.size(), 5u);
    std::vector<std::wstring> lines = PlaintextLayout::splitLines(rows[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"   0 100 Arbeitszeit Techniker" + std::wstring(55, L' '));
    EXPECT_EQ(lines[1], L"     2024-03-11, Mo./CDo: 08:00 Uhr" + std::wstring(17, L' ') +
                            L"  2,5 Stunde     58,50€ 146,25€ A");
    // Row 3: its last line is wider than the description column, so the amounts get a line of
    // their own and stay in their columns.
    lines = PlaintextLayout::splitLines(rows[3]);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"   3 100 Notdienst: Austausch der Umwälzpumpe im Heizungskeller mit Entlüftung" +
                            std::wstring(7, L' '));
    EXPECT_EQ(lines[4], std::wstring(52, L' ') + L" 2,75 Stunde     58,50€ 160,88€ A");
    for (const std::wstring& line : lines)
        EXPECT_EQ(line.size(), 85u) << line;
}
TEST_F(PlaintextLayoutTest, PositionRowsOfUnusualDescriptions)
{
    openNumber(1);
    DataOrder::Position& position = *record().getPosition(2);
    // A description that wraps into nothing keeps its number and amounts.
    position.ArtikelText.clear();
    position.Zusammenfassung = L" ";
    std::vector<std::wstring> rows = blocks(compose(), Block::Position);
    EXPECT_EQ(rows[2], L"   2 " + std::wstring(47, L' ') + L"  1,0            15,00€  15,00€ Z");

    // A tab is four blanks; a blank line stays, empty lines go.
    position.ArtikelText = L"Entsorgung";
    position.Zusammenfassung = L"\tAltgerät\r\n\r\n  \r\nabgeholt";
    rows = blocks(compose(), Block::Position);
    const std::vector<std::wstring> lines = PlaintextLayout::splitLines(rows[2]);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(Tuvrin::startsWith(lines[1], L"         Altgerät "));
    EXPECT_EQ(lines[2], std::wstring(85, L' '));
    EXPECT_TRUE(Tuvrin::startsWith(lines[3], L"     abgeholt "));

    // A unit price column wider than 10 takes the long title.
    position.Einzelpreis = Decimal<6>(std::wstring(L"1.234,567891"));
    const std::wstring header = blocks(compose(), Block::TableHeader)[0];
    EXPECT_TRUE(contains(header, L" Einzelpreis ")) << header;
    EXPECT_FALSE(contains(header, L"E-Preis")) << header;
}

TEST_F(PlaintextLayoutTest, AllPositionsHiddenLeaveTableFrameAndClosingTexts)
{
    openNumber(1);
    for (const auto& position : record().oPositions_)
        position->Ausblenden = true;
    const PlaintextLayout layout = compose();
    EXPECT_EQ(blocks(layout, Block::TableHeader).size(), 1u);
    EXPECT_TRUE(blocks(layout, Block::Position).empty());
    EXPECT_EQ(blocks(layout, Block::TableRule).size(), 1u);
    // No line has a net amount: the summary is its header and rule.
    EXPECT_TRUE(blocks(layout, Block::SummaryLine).empty());
    EXPECT_EQ(blocks(layout, Block::SummaryRule).size(), 1u);
    EXPECT_EQ(blocks(layout, Block::ConfirmationSignature).size(), 1u);
    expectPagesOf(layout.paginate(0, 0), 74);
}

TEST_F(PlaintextLayoutTest, ClosingTextsByKindAndPayment)
{
    openNumber(1);
    // A kind the settings have no texts for.
    record().Typ = L"Lieferschein";
    PlaintextLayout layout = compose();
    EXPECT_EQ(blocks(layout, Block::Conditions), std::vector<std::wstring>{L"%PLATZHALTER_BEDINGUNGEN%"});
    EXPECT_EQ(blocks(layout, Block::Confirmation), std::vector<std::wstring>{L"%PLATZHALTER_BESTAETIGUNG%"});

    // An invoice paid electronically: its own texts, the short greeting, no signature line.
    record().Typ = L"Rechnung";
    record().Bezahlmethode = L"Elektronisch";
    layout = compose();
    EXPECT_EQ(blocks(layout, Block::Conditions),
              std::vector<std::wstring>{L"Der Betrag wird am 2024-03-28, Do. abgebucht."});
    EXPECT_EQ(blocks(layout, Block::Greeting),
              std::vector<std::wstring>{L"Mit freundlichen Grüßen\r\n   Carl Dorn, MUSTER HAUSTECHNIK"});
    EXPECT_TRUE(blocks(layout, Block::ConfirmationSignature).empty());

    // Another payment method: the general condition. A private customer signs with the name once.
    record().Bezahlmethode = L"(Unbekannt)";
    Zorvel::DataEntity& customer = *order_->oCustomer_->getData();
    customer.oIdentity_.LogoASCII = L"Sonnenschein";
    layout = compose();
    EXPECT_EQ(blocks(layout, Block::Conditions),
              std::vector<std::wstring>{L"Zahlbar bis zum 2024-03-28, Do. ohne Abzug."});
    const std::wstring signature = blocks(layout, Block::ConfirmationSignature).at(0);
    EXPECT_TRUE(Tuvrin::endsWith(signature, L"(Sabine Sonnenschein) ")) << signature;
}

TEST_F(PlaintextLayoutTest, OversizedContentIsReported)
{
    openNumber(4);
    // A position taller than a page: a warning, the text all the same.
    DataOrder::Position& tall = *record().getPosition(0);
    tall.Zusammenfassung.clear();
    for (int line = 0; line < 80; ++line)
        tall.Zusammenfassung += L"Zeile\r\n";
    PlaintextLayout::Pages pages = compose().paginate(0, 0);
    ASSERT_FALSE(pages.oNotices_.empty());
    EXPECT_EQ(pages.oNotices_[0].sText_,
              L"Position 0 ist zu groß!\n\nDadurch könnten Seitenumbrüche und Seitennummern fehlerhaft sein.");
    EXPECT_FALSE(pages.oNotices_[0].bError_);
    EXPECT_TRUE(contains(pages.oTexts_.back(), L"Summe"));

    // A page too short for its own head and footer: an error, that page without footer.
    openNumber(3);
    pages = compose().paginate(0, -50);
    ASSERT_EQ(pages.oNotices_.size(), 1u);
    EXPECT_TRUE(pages.oNotices_[0].bError_);
    EXPECT_TRUE(Tuvrin::startsWith(pages.oNotices_[0].sText_, L"Nicht genug Platz für Seitenumbruch verfügbar!"));
    EXPECT_FALSE(contains(pages.oTexts_[0], L"Volksbank"));
}

TEST_F(PlaintextLayoutTest, ExportBytesAreTheJoinedPagesEncoded)
{
    // The export lays the pages straight into the file's bytes; it must give what the page texts
    // joined and encoded give, with the same notices, wherever the two could part: page breaks
    // moved by the settings, labels of two digits, labels wider than the room on their line, the
    // page-count marker typed into texts of the page and characters Windows-1252 lacks.
    const auto markerAndForeignCharacters = [this] {
        record().getPosition(0)->ArtikelText = L"Ventil {PAGE_COUNT} Ωmega → 5 €";
        order_->oCustomer_->getData()->oIdentity_.Name = L"Bäckerei Ωmega";
        Zorvel::Main::getCompanyData()->oBank_.Bank = L"Volksbank {PAGE_COUNT}";
    };
    struct Case {
        const char* name;
        std::uint32_t number;
        std::function<void()> changeRecords;
        SettingsChange changeSettings;
        // Bytes the export must hold, so that the case shows what it is about.
        std::string shows;
    };
    const Case cases[] = {
        {"hidden parts, blank lines above the footer and at the page top", 5, {},
         [](DataPrint::Plaintext& s) {
             s.VersteckeLogo = s.VersteckeKopf = s.VersteckeSend = s.VersteckeFusz = true;
             s.ZeilenOben = 2;
             s.ZeilenUnten = 3;
         },
         "\r\n\r\n\r\n\r\nRechnung: K-17-05"},
        {"twelve pages", 3, [this] { addPagePositions(); }, {}, "Seite  9 von 12\r\n"},
        {"heading wider than the page", 5, [this] { record().Typ = std::wstring(80, L'X'); }, {},
         std::string(80, 'X') + ": K-17-05 vom 2024-03-14, Do.Seite 1 von 3\r\n"},
        {"footer without room", 3, {}, [](DataPrint::Plaintext& s) { s.ZeilenOben = 70; }, "Seite 1 von 1"},
        {"position taller than a page", 4,
         [this] {
             for (int line = 0; line < 80; ++line)
                 record().getPosition(0)->Zusammenfassung += L"Zeile\r\n";
         },
         {}, "Zeile"},
        // Last: the company's bank stays changed for the rest of the test.
        {"marker and foreign characters in the texts", 5, markerAndForeignCharacters, {},
         "Seite 1 von 3 ?mega ? 5 \x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openNumber(c.number);
        if (c.changeRecords)
            c.changeRecords();
        const PlaintextLayout layout = compose(c.changeSettings);
        const PlaintextLayout::Pages pages = layout.paginate(0, 0);
        const PlaintextLayout::Export exported = layout.exportBytes();
        expectSameDocument(exported.sBytes_, Tuvrin::encodeCp1252(Zorvel::Testing::joinedPages(pages.oTexts_)));
        EXPECT_TRUE(contains(exported.sBytes_, c.shows));
        ASSERT_EQ(exported.oNotices_.size(), pages.oNotices_.size());
        for (std::size_t i = 0; i < pages.oNotices_.size(); ++i) {
            EXPECT_EQ(exported.oNotices_[i].sText_, pages.oNotices_[i].sText_);
            EXPECT_EQ(exported.oNotices_[i].bError_, pages.oNotices_[i].bError_);
        }
    }
}

} // namespace
