// The grids of the article list and the person lists: layout, filling, taking back, the cell
// checks with their messages, the read-only look and the cursor after a refill.
#include "app/GuiPanelOrder.h"
#include "app/Main.h"
#include "data/Provider.h"
#include "data/ProviderArticle.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "data/ProviderPersonTechnician.h"
#include "data/SystemColours.h"
#include "data/ValidationPatterns.h"
#include "guilib/GlobalFonts.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"
#include "tests/data/AppFixture.h"
#include "tests/data/TypedNumberTexts.h"

#include <filesystem>
#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::ProviderArticle;
using Zorvel::ProviderPersonContact;
using Zorvel::ProviderPersonTechnician;

// Puts the article list and the person lists on a real wxGrid and takes them through one cycle:
// setupGrid prepares the grid, toGrid fills it from the store, fromGrid takes the cells back and
// save writes the file. Between filling and taking back, validateCell decides on single edits,
// which the tests feed in as hand-made events and judge by the veto and the recorded messages.
// Article stores are made by the test and read a CSV file, whereas the technicians' store is
// obtained from Zorvel::Main. The surrounding dialog takes part as well: it receives the article
// list's title and is the parent of the messages.
const std::string defaultArticles = "Artikelliste der Firma;;;;\r\n"
                                    "Nummer;Beschreibung;Einheit;\"Einzelpreis\r\n in Euro\";\"MWSt.\r\n in %\"\r\n"
                                    "000000;Beispielartikel;Meter;12,34;19\r\n";

// A dialog holding one grid, as the list dialogs do.
class ListGridTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, and the settings are written before a test makes its store,
        // so that the store finds them.
        GuiAppFixture::SetUp();
        writeSettings(false);
        // Byte 0x80 is the euro sign in Windows-1252; it turns up as U+20AC in the price column's
        // label.
        writeFile(L"Firma/Demo/Rechnung.cfg", "[Abrechnung]\r\nWaehrungssymbol=\x80\r\n");
        dialog_ = new wxDialog(nullptr, wxID_ANY, "Liste");
        grid_ = new wxGrid(dialog_, wxID_ANY);
    }

    void TearDown() override
    {
        // Deleting the dialog deletes the grid inside it, so grid_ needs no delete of its own.
        // This happens before the base class takes down the application, because windows need a
        // running toolkit.
        delete dialog_;
        GuiAppFixture::TearDown();
    }

    // Writes the complete settings text, so the company directory is repeated here and is not lost
    // when a test switches the write protection.
    void writeSettings(bool readOnly)
    {
        writeFile(L"Zorvel.cfg", "[Artikelliste]\r\nSchreibschutz=" + std::string(readOnly ? "true" : "false") +
                                     "\r\n[Verzeichnisse]\r\nFirma=./Firma/Demo\r\n");
    }

    // Lets the store check a change of the cell to the text; true when the change may go through.
    template <typename Store>
    bool change(Store& store, int row, int column, const wxString& text)
    {
        // The event goes straight to the store and not through the grid, so an accepted text does
        // not reach the cell. Tests that need it there call SetCellValue afterwards.
        wxGridEvent event(grid_->GetId(), wxEVT_GRID_CELL_CHANGING, grid_, row, column);
        event.SetString(text);
        store.validateCell(event, grid_);
        return event.IsAllowed();
    }

    // The message of a refused cell: its text, the cell and the new text, and the filter.
    static wxString refusal(const wxString& message, int row, int column, const wxString& text,
                            const wxString& filter = wxString())
    {
        // The position is given as row x column: row 2 and column 3 read "2x3".
        wxString expected = message + "\n\nTechnische Informationen:" + wxString::Format("\n    Grid @ %dx%d", row, column) +
                            "\n    Value = \"" + text + "\"";
        // The filter is left out when empty, because number checks report no pattern while phone,
        // e-mail and initials do.
        if (!filter.empty())
            expected += "\n    Filter = " + filter;
        return expected;
    }

    bool hasMonospaceFont(int row, int column) const
    {
        // Compares face names because GetCellFont returns a font by value, which has no identity
        // to compare with the global one.
        return grid_->GetCellFont(row, column).GetFaceName() == Zorvel::monospaceFont->GetFaceName();
    }

    wxDialog* dialog_ = nullptr;
    // A child of dialog_. A test may delete it and put a new one here, since change() works on
    // whatever this points to.
    wxGrid* grid_ = nullptr;
};

// ---- Article list

TEST_F(ListGridTest, ArticleGridShowsTheListAndTakesItBack)
{
    ProviderArticle store;
    store.setupGrid(grid_);
    EXPECT_EQ(grid_->GetNumberCols(), 5);
    // Before loading, the label is built with the currency symbol from the invoice settings; after
    // toGrid the file's own column title replaces it.
    EXPECT_EQ(grid_->GetColLabelValue(3), L"Einzelpreis\r\nin \u20ac");
    EXPECT_EQ(grid_->GetColLabelValue(4), "MWSt.\r\nin %");
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_));

    // Title, column titles, one article and an empty trailing row for new entries.
    ASSERT_EQ(grid_->GetNumberRows(), 4);
    EXPECT_EQ(grid_->GetRowLabelValue(0), "Kopfzeile");
    EXPECT_EQ(grid_->GetRowLabelValue(1), "Spalten");
    // Labels follow the grid row, so the first article is "2" and not "1".
    EXPECT_EQ(grid_->GetRowLabelValue(2), "2");
    EXPECT_EQ(grid_->GetRowLabelValue(3), "3");
    EXPECT_EQ(dialog_->GetTitle(), "Artikelliste der Firma");
    EXPECT_EQ(grid_->GetColLabelValue(1), "Beschreibung"); // the file's column titles
    EXPECT_EQ(grid_->GetColLabelValue(3), "Einzelpreis\r\n in Euro");
    EXPECT_EQ(grid_->GetCellValue(2, 3), "12,34");
    // The rate is shown with one decimal and the price with two, whatever the file had: 19 becomes
    // 19,0.
    EXPECT_EQ(grid_->GetCellValue(2, 4), "19,0");
    EXPECT_EQ(grid_->GetCellValue(3, 0), "");
    EXPECT_EQ(grid_->GetCellValue(3, 3), "0,00");
    EXPECT_EQ(grid_->GetCellValue(3, 4), "0,0");
    // In the title row the first cell alone holds the title; its neighbour is locked.
    EXPECT_FALSE(grid_->IsReadOnly(0, 0));
    EXPECT_TRUE(grid_->IsReadOnly(0, 1));
    EXPECT_FALSE(grid_->IsReadOnly(2, 3));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid_->GetCellBackgroundColour(row, 4), Zorvel::getCellColour(row)) << row;
    EXPECT_TRUE(hasMonospaceFont(2, 3));
    int horizontal = 0;
    int vertical = 0;
    grid_->GetCellAlignment(2, 3, &horizontal, &vertical);
    EXPECT_EQ(horizontal, wxALIGN_RIGHT);

    // The semicolon separates the fields in the file, so this text must be saved in quotes to be
    // read back as one field.
    grid_->SetCellValue(2, 1, "Kabel; 3-adrig");
    grid_->SetCellValue(3, 0, "A-1");
    grid_->SetCellValue(3, 3, "1,5");
    grid_->SetCellValue(3, 4, "");
    ASSERT_TRUE(store.fromGrid(grid_));
    // The former trailing row now counts as an article. Indexes in oArticles_ equal grid rows,
    // with the title at 0 and the column titles at 1.
    ASSERT_EQ(store.oArticles_.size(), 4u);
    EXPECT_EQ(store.oArticles_[3]->Nummer, L"A-1");
    // The raw number is in millionths: 1,5 is held as 1500000.
    EXPECT_EQ(store.oArticles_[3]->Einzelpreis.getUnbiased(), 1500000);
    EXPECT_EQ(store.oArticles_[3]->MWSt.getUnbiased(), 0); // an empty rate is 0
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFile(L"Firma/Demo/Artikel.csv"),
              "Artikelliste der Firma;;;;\r\n"
              "Nummer;Beschreibung;Einheit;\"Einzelpreis\r\n in Euro\";\"MWSt.\r\n in %\"\r\n"
              "000000;\"Kabel; 3-adrig\";Meter;12,34;19,0\r\n"
              "A-1;;;1,50;0,0\r\n");
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_));
    // Reloading puts a new empty row after A-1, so four stored lines become five rows.
    EXPECT_EQ(grid_->GetNumberRows(), 5);
    EXPECT_EQ(grid_->GetCellValue(3, 3), "1,50");
}

TEST_F(ListGridTest, EmptyArticleTitleBecomesArtikelliste)
{
    // The title line is present, but its fields are empty.
    writeFile(L"Firma/Demo/Artikel.csv", ";;;;\r\nNummer;Beschreibung;Einheit;Preis;MWSt\r\nA;B;C;1;2\r\n");
    ProviderArticle store;
    store.setupGrid(grid_);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_));
    EXPECT_EQ(grid_->GetCellValue(0, 0), "Artikelliste");
    EXPECT_EQ(dialog_->GetTitle(), "Artikelliste");
    ASSERT_TRUE(store.fromGrid(grid_));
    ASSERT_TRUE(store.save());
    // The substitute title is written to the file as well, and the numbers take their fixed
    // decimals: 1 becomes 1,00 and 2 becomes 2,0.
    EXPECT_EQ(readFile(L"Firma/Demo/Artikel.csv"),
              "Artikelliste;;;;\r\nNummer;Beschreibung;Einheit;Preis;MWSt\r\nA;B;C;1,00;2,0\r\n");
}

TEST_F(ListGridTest, ListWithoutTitleLineLosesNoArticleThroughTheGrid)
{
    // The file starts directly with the column titles. The literal is split after \xfc because a
    // hex escape runs on as long as hex digits follow, and the "c" of "ck" would be taken into it.
    writeFile(L"Firma/Demo/Artikel.csv",
              "Nummer;Beschreibung;Einheit;Preis;MWSt\r\nA-1;Schraube;St\xfc" "ck;0,10;19\r\nA-2;Mutter;St\xfc" "ck;0,05;7\r\n");
    ProviderArticle store;
    store.setupGrid(grid_);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_));
    // A title row is added in front, so both articles move down one place: title, column titles,
    // two articles and the trailing row. Without it the column titles would land in the title row
    // and A-1 in theirs.
    ASSERT_EQ(grid_->GetNumberRows(), 5);
    EXPECT_EQ(grid_->GetCellValue(0, 0), "Artikelliste");
    EXPECT_EQ(grid_->GetCellValue(1, 3), "Preis");
    EXPECT_EQ(grid_->GetCellValue(2, 0), "A-1");
    EXPECT_EQ(grid_->GetCellValue(3, 0), "A-2");

    ASSERT_TRUE(store.fromGrid(grid_));
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFile(L"Firma/Demo/Artikel.csv"),
              "Artikelliste;;;;\r\nNummer;Beschreibung;Einheit;Preis;MWSt\r\n"
              "A-1;Schraube;St\xfc" "ck;0,10;19,0\r\nA-2;Mutter;St\xfc" "ck;0,05;7,0\r\n");
}

TEST_F(ListGridTest, ReadOnlyArticleGridChangesNothing)
{
    writeFile(L"Firma/Demo/Artikel.csv", defaultArticles);
    // The protection is switched on before the store is made, so its grid comes up locked.
    writeSettings(true);
    ProviderArticle store;
    store.setupGrid(grid_);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_));
    for (int row = 0; row < grid_->GetNumberRows(); ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_TRUE(grid_->IsReadOnly(row, column)) << row << "x" << column;
            EXPECT_EQ(grid_->GetCellBackgroundColour(row, column), Zorvel::systemMenuColour) << row << "x" << column;
        }
    }
    // SetCellValue ignores the read-only attribute, which binds the user's editing alone. That
    // makes it possible to show that fromGrid itself leaves the record as it was and still reports
    // success.
    grid_->SetCellValue(2, 1, "anders");
    EXPECT_TRUE(store.fromGrid(grid_));
    EXPECT_EQ(store.oArticles_[2]->Beschreibung, L"Beispielartikel");
    EXPECT_TRUE(store.save());
    // The sample has the rate as 19, and a rewrite would turn it into 19,0, so equality shows that
    // save left the file untouched.
    EXPECT_EQ(readFile(L"Firma/Demo/Artikel.csv"), defaultArticles);
}

TEST_F(ListGridTest, ArticleCellsAreChecked)
{
    ProviderArticle store;
    store.setupGrid(grid_);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_));
    // Drops whatever was reported so far, so that the counts below cover the checks alone.
    messages().clear();

    EXPECT_FALSE(change(store, 2, 3, "abc"));
    EXPECT_FALSE(change(store, 2, 3, "1e3"));
    EXPECT_FALSE(change(store, 2, 4, "19%"));
    ASSERT_EQ(messages().messages().size(), 3u);
    expectMessage(messages().messages()[0],
                  refusal(L"Dies ist keine gültige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE", 2, 3, "abc"),
                  "Fehler", wxOK | wxICON_ERROR);
    EXPECT_EQ(messages().messages()[0].parent, dialog_);
    EXPECT_TRUE(messages().messages()[2].message.StartsWith(L"Dies ist keine gültige Mehrwertsteuerprozentangabe.\n"));
    EXPECT_TRUE(messages().messages()[2].message.EndsWith("Grid @ 2x4\n    Value = \"19%\""));

    messages().clear();
    // An empty number cell is accepted and is later stored as 0.
    EXPECT_TRUE(change(store, 2, 3, ""));
    EXPECT_TRUE(change(store, 2, 4, "7,0"));
    EXPECT_TRUE(hasMonospaceFont(2, 4));
    EXPECT_TRUE(change(store, 0, 0, "Titel 1e3")); // title and column titles are free text
    EXPECT_TRUE(change(store, 1, 3, "abc"));
    EXPECT_TRUE(messages().messages().empty());

    // A text in the trailing row adds a new one.
    EXPECT_TRUE(change(store, 3, 1, "Neu"));
    EXPECT_EQ(grid_->GetNumberRows(), 5);
    EXPECT_EQ(grid_->GetRowLabelValue(4), "4");
    // The check has added the row, but the text itself has to be put into the cell by hand.
    grid_->SetCellValue(3, 1, "Neu");

    // Emptying an earlier row asks nothing.
    grid_->SetCellValue(2, 1, "");
    grid_->SetCellValue(2, 2, "");
    EXPECT_TRUE(change(store, 2, 0, ""));
    EXPECT_TRUE(messages().messages().empty());

    // Emptying the last article asks: No keeps it, Yes removes the trailing row.
    grid_->SetCellValue(3, 0, "");
    grid_->SetCellValue(3, 2, "");
    messages().setAnswer(wxNO);
    // No vetoes the change, and the row count stays at 5.
    EXPECT_FALSE(change(store, 3, 1, ""));
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0],
                  L"Durch das Leeren der ersten 3 Spalten wird die komplette Zeile gelöscht.\nSind Sie sicher das "
                  L"Sie diese Zeile löschen wollen?",
                  "Warnung", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    EXPECT_EQ(grid_->GetNumberRows(), 5);
    messages().setAnswer(wxYES);
    EXPECT_TRUE(change(store, 3, 1, ""));
    // Row 3, now empty, takes over as the trailing row, so one empty row remains at the end and
    // not two.
    EXPECT_EQ(grid_->GetNumberRows(), 4);
}

TEST_F(ListGridTest, PriceCellsTakeTypedNumbersOnlyInTheGermanForm)
{
    ProviderArticle store;
    store.setupGrid(grid_);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_));
    const wxString noDecimal = L"Dies ist keine gültige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE";
    // A case fills either stored or refusal. A point is accepted as a thousands separator, so
    // 1.234,5 gives 1234,50 while 12.50 is refused. Extra decimals pass if they are zeros: 12,3400
    // is 12,34, but 12,345 would lose a digit. The upper limit is the largest signed 64-bit number
    // in millionths, 9223372036854775807 / 1000000, cut to two decimals.
    const struct {
        const char* typed;
        const char* stored;  // the price of the sample article in the file when taken
        wxString refusal;    // the message when refused
    } cases[] = {
        {"12,50", "12,50", ""},
        {"12.50", "", Zorvel::Testing::pointMisplaced},
        {"1.234,5", "1234,50", ""},
        {"12,345", "", Zorvel::Testing::tooManyDecimals(2)}, // the file keeps two
        {"12,3400", "12,34", ""},
        {"abc", "", noDecimal},
        {"", "0,00", ""},
        {"10000000000000", "", L"Der Betrag ist zu groß!\nErlaubt sind Beträge bis 9.223.372.036.854,77."},
    };
    for (const auto& c : cases) {
        messages().clear();
        // Read again for each case, because an accepted price is saved and remains for the cases
        // after it.
        const std::string before = readFile(L"Firma/Demo/Artikel.csv");
        // The check runs before the cell is written, so a refused text reaches neither the grid
        // nor the file.
        if (!change(store, 2, 3, c.typed)) {
            ASSERT_EQ(messages().messages().size(), 1u) << c.typed;
            EXPECT_EQ(messages().messages()[0].message, refusal(c.refusal, 2, 3, c.typed));
            EXPECT_EQ(readFile(L"Firma/Demo/Artikel.csv"), before);
            EXPECT_FALSE(c.refusal.empty()) << c.typed;
            continue;
        }
        EXPECT_TRUE(c.refusal.empty()) << c.typed;
        grid_->SetCellValue(2, 3, c.typed);
        // The cells must be in the record before it is saved; the && skips the save if taking them
        // back fails.
        ASSERT_TRUE(store.fromGrid(grid_) && store.save());
        // The closing semicolon ends the price field, so a stored price with further digits would
        // not match.
        const std::string article = std::string("000000;Beispielartikel;Meter;") + c.stored + ";";
        EXPECT_NE(readFile(L"Firma/Demo/Artikel.csv").find(article), std::string::npos) << c.typed;
    }
}

TEST_F(ListGridTest, CellsRefuseCharactersTheFilesCannotStore)
{
    // Every cell of both kinds of list, the title included: the file would hold "?" instead.
    ProviderArticle articles;
    articles.setupGrid(grid_);
    ASSERT_TRUE(articles.load());
    ASSERT_TRUE(articles.toGrid(grid_));
    messages().clear();
    // Contains two characters that Windows-1252 lacks, U+0141 and U+017A. The message names the
    // first of them; the U+00F3 in between can be stored.
    const wxString lodz = L"Lager \u0141\u00f3d\u017a";
    EXPECT_FALSE(change(articles, 0, 0, lodz));
    EXPECT_FALSE(change(articles, 2, 1, L"Kabel \u2300 3 mm"));
    // The umlaut, the accented a and the euro sign have a place in Windows-1252, so the text is
    // accepted.
    EXPECT_TRUE(change(articles, 2, 1, L"St\u00fcck \u00e0 5 \u20ac"));
    EXPECT_EQ(grid_->GetNumberRows(), 4); // a refused text in the trailing row adds no row
    EXPECT_FALSE(change(articles, 3, 0, L"\u0141-1"));
    EXPECT_EQ(grid_->GetNumberRows(), 4);
    ASSERT_EQ(messages().messages().size(), 3u);
    expectMessage(messages().messages()[0],
                  refusal(L"Das Zeichen \"\u0141\" (U+0141) kann nicht gespeichert werden!", 0, 0, lodz), "Fehler",
                  wxOK | wxICON_ERROR);
    EXPECT_EQ(messages().messages()[0].parent, dialog_);
    EXPECT_TRUE(messages().messages()[1].message.StartsWith(L"Das Zeichen \"\u2300\" (U+2300) "));

    // The old grid is laid out for articles, so the person list gets a new one. grid_ has to point
    // to it because change() uses that member.
    delete grid_;
    grid_ = new wxGrid(dialog_, wxID_ANY);
    ProviderPersonTechnician* technicians = Zorvel::Main::getTechnicianProvider();
    technicians->setupGrid(grid_);
    ASSERT_TRUE(technicians->toGrid(grid_));
    messages().clear();
    // Row 1 is an empty slot, so names are checked in unused rows too.
    EXPECT_FALSE(change(*technicians, 1, 0, L"\u0141ukasz Nowak"));
    EXPECT_FALSE(change(*technicians, 0, 4, L"\u0141Na"));
    EXPECT_TRUE(change(*technicians, 1, 0, L"J\u00fcrgen M\u00fcller"));
    ASSERT_EQ(messages().messages().size(), 2u);
    // The initials are refused for the character, not for their form.
    EXPECT_TRUE(messages().messages()[1].message.StartsWith(L"Das Zeichen \"\u0141\" (U+0141) "));
}

TEST_F(ListGridTest, ArticleGridCursorStaysInsideARefilledGrid)
{
    // Three articles, two heading rows and the trailing row make six.
    writeFile(L"Firma/Demo/Artikel.csv", defaultArticles + "A;B;C;1;2\r\nD;E;F;3;4\r\n");
    ProviderArticle store;
    store.setupGrid(grid_);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_));
    ASSERT_EQ(grid_->GetNumberRows(), 6);
    // The very last cell, which will no longer exist after the shorter list is loaded.
    grid_->SetGridCursor(5, 4);

    writeFile(L"Firma/Demo/Artikel.csv", defaultArticles);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.toGrid(grid_)); // an unclamped cursor would make the grid assert
    ASSERT_EQ(grid_->GetNumberRows(), 4);
    // Row 5 is pulled back to 3, the last row of four; column 4 still exists and is kept.
    EXPECT_EQ(grid_->GetGridCursorRow(), 3);
    EXPECT_EQ(grid_->GetGridCursorCol(), 4);
    EXPECT_TRUE(grid_->IsInSelection(3, 4));

    // A position that still exists after the refill has to stay exactly where it was.
    grid_->SetGridCursor(2, 1);
    ASSERT_TRUE(store.toGrid(grid_));
    EXPECT_EQ(grid_->GetGridCursorRow(), 2);
    EXPECT_EQ(grid_->GetGridCursorCol(), 1);
}

// ---- Person lists

TEST_F(ListGridTest, TechnicianGridShowsTheListAndTakesItBack)
{
    ProviderPersonTechnician* technicians = Zorvel::Main::getTechnicianProvider();
    ASSERT_NE(technicians, nullptr);
    technicians->setupGrid(grid_);
    // Person lists have a fixed 100 slots, labelled 00 to 99, instead of growing by a trailing
    // row. The rows are there right after setupGrid, before the list is filled in.
    ASSERT_EQ(grid_->GetNumberRows(), 100);
    ASSERT_EQ(grid_->GetNumberCols(), 5);
    EXPECT_EQ(grid_->GetRowLabelValue(0), "00");
    EXPECT_EQ(grid_->GetRowLabelValue(7), "07");
    EXPECT_EQ(grid_->GetRowLabelValue(99), "99");
    EXPECT_EQ(grid_->GetColLabelValue(0), "Name");
    EXPECT_EQ(grid_->GetColLabelValue(1), "Telefon");
    EXPECT_EQ(grid_->GetColLabelValue(2), "Handy");
    EXPECT_EQ(grid_->GetColLabelValue(3), "E-Mail");
    EXPECT_EQ(grid_->GetColLabelValue(4), L"Kürzel");
    ASSERT_TRUE(technicians->toGrid(grid_));
    for (int row : {0, 1, 2, 99}) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(grid_->GetCellBackgroundColour(row, column), Zorvel::getCellColour(row)) << row << "x" << column;
            EXPECT_FALSE(grid_->IsReadOnly(row, column));
        }
    }
    EXPECT_EQ(grid_->GetCellValue(0, 0), "Herr Vorname Nachname");
    EXPECT_EQ(grid_->GetCellValue(0, 2), "+49 123 456 789");
    EXPECT_EQ(grid_->GetCellValue(0, 4), "VNa");
    EXPECT_EQ(grid_->GetCellValue(1, 0), "");

    grid_->SetCellValue(1, 0, "Anna von Berg");
    grid_->SetCellValue(1, 1, "030 1");
    // Cleared initials stay empty when the grid is taken back and are made anew by the time the
    // list has been saved and reloaded.
    grid_->SetCellValue(0, 4, "");
    grid_->SetCellValue(2, 1, "ohne Namen"); // a slot without name stays empty
    ASSERT_TRUE(technicians->fromGrid(grid_));
    // Pairs of initials and name. Empty slots are left out, so two entries come from 100 rows.
    EXPECT_EQ(technicians->getTechnicianList(), (std::vector<std::pair<std::wstring, std::wstring>>{
                                                    {L"", L"Herr Vorname Nachname"}, {L"", L"Anna von Berg"}}));
    // The phone number typed into the nameless slot is already dropped by fromGrid, not first by
    // the save.
    EXPECT_TRUE((*technicians->getPersons())[2]->Tel.empty());
    ASSERT_TRUE(technicians->save());
    ASSERT_TRUE(technicians->load());
    ASSERT_TRUE(technicians->toGrid(grid_));
    // The initials are the first letter of the first name and two letters of the surname. "Herr
    // Vorname Nachname" gives VNa and "Anna von Berg" gives ABe; "Herr" and "von" are passed over.
    EXPECT_EQ(grid_->GetCellValue(0, 4), "VNa");
    EXPECT_EQ(grid_->GetCellValue(1, 4), "ABe");
    EXPECT_EQ(grid_->GetCellValue(1, 1), "030 1");
    EXPECT_EQ(grid_->GetCellValue(2, 1), "");
}

TEST_F(ListGridTest, PersonCellsAreChecked)
{
    ProviderPersonTechnician* technicians = Zorvel::Main::getTechnicianProvider();
    technicians->setupGrid(grid_);
    ASSERT_TRUE(technicians->toGrid(grid_));
    messages().clear();

    EXPECT_FALSE(change(*technicians, 0, 1, "030 12345a"));
    EXPECT_FALSE(change(*technicians, 0, 3, "anna@example"));
    // Refused in lower case, whereas "VN1" further down is accepted with a digit in third place.
    EXPECT_FALSE(change(*technicians, 0, 4, "vna"));
    ASSERT_EQ(messages().messages().size(), 3u);
    EXPECT_EQ(messages().messages()[0].message,
              refusal(L"Dies ist keine gültige Telefonnummer.\nErlaubte Zeichen: +0123456789()-./ und Leerzeichen", 0,
                      1, "030 12345a", Zorvel::patternPhone));
    EXPECT_EQ(messages().messages()[0].parent, dialog_);
    EXPECT_TRUE(messages().messages()[1].message.EndsWith(wxString("Filter = ") + Zorvel::patternEmail));
    EXPECT_TRUE(messages().messages()[2].message.StartsWith(L"Dies ist kein gültiges Techniker-Kürzel.\n"));
    EXPECT_TRUE(messages().messages()[2].message.EndsWith(wxString("Filter = ") + Zorvel::patternInitials));

    messages().clear();
    EXPECT_TRUE(change(*technicians, 0, 1, "(030) 123456"));
    EXPECT_TRUE(change(*technicians, 0, 4, "VN1"));
    EXPECT_TRUE(change(*technicians, 0, 0, "Frau Erika Muster"));
    EXPECT_TRUE(messages().messages().empty());

    // Emptying a name asks: No keeps the row, Yes empties all of it.
    messages().setAnswer(wxNO);
    // The answer No vetoes the change and leaves the other cells of the row alone, as the phone
    // number shows.
    EXPECT_FALSE(change(*technicians, 0, 0, ""));
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0],
                  L"Durch das Leeren des Namens wird die komplette Zeile gelöscht.\n"
                  L"Sind Sie sicher das Sie diese Zeile löschen wollen?",
                  "Warnung", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    EXPECT_EQ(grid_->GetCellValue(0, 1), "+49 123 456 789");
    messages().setAnswer(wxYES);
    EXPECT_TRUE(change(*technicians, 0, 0, ""));
    // On Yes the check itself clears the remaining columns. The loop starts at 1 because the name
    // cell is left to the grid, which takes no part in this hand-made event.
    for (int column = 1; column < 5; ++column)
        EXPECT_EQ(grid_->GetCellValue(0, column), "") << column;
}

TEST_F(ListGridTest, ReadOnlyPersonGridsChangeNothing)
{
    ProviderPersonContact contacts(dir());
    ASSERT_TRUE(contacts.load());
    // Set after loading but before setupGrid and toGrid, so that the cells are locked and grey
    // when they are filled.
    contacts.setReadOnly(true);
    contacts.setupGrid(grid_);
    ASSERT_TRUE(contacts.toGrid(grid_));
    for (int row : {0, 1, 50}) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_TRUE(grid_->IsReadOnly(row, column));
            EXPECT_EQ(grid_->GetCellBackgroundColour(row, column), Zorvel::systemMenuColour);
        }
    }
    // An emptied name would normally clear the slot; here the record has to keep it although
    // fromGrid returns true.
    grid_->SetCellValue(0, 0, "");
    EXPECT_TRUE(contacts.fromGrid(grid_));
    EXPECT_EQ((*contacts.getPersons())[0]->Name, L"Herr Vorname Nachname");

    // The technicians' initials keep the alternating colour.
    auto* techGrid = new wxGrid(dialog_, wxID_ANY);
    ProviderPersonTechnician* technicians = Zorvel::Main::getTechnicianProvider();
    technicians->setReadOnly(true);
    technicians->setupGrid(techGrid);
    ASSERT_TRUE(technicians->toGrid(techGrid));
    // The initials cell is as locked as the others, so its colour alone does not tell whether it
    // can be edited.
    EXPECT_TRUE(techGrid->IsReadOnly(1, 4));
    EXPECT_EQ(techGrid->GetCellBackgroundColour(1, 0), Zorvel::systemMenuColour);
    EXPECT_EQ(techGrid->GetCellBackgroundColour(1, 4), Zorvel::getCellColour(1));
    techGrid->SetCellValue(0, 4, "XYz");
    EXPECT_TRUE(technicians->fromGrid(techGrid));
    EXPECT_EQ(technicians->getTechnicianList()[0].first, L"VNa");
}

TEST_F(ListGridTest, TakingBackContactsRefreshesTheOpenOrder)
{
    // AP=3 in the customer file belongs to section [03] of the contact file and to row 3 of the
    // grid, where the phone number is changed below.
    writeFile(L"Auftrag/Kunde.cfg", "[Identitaet]\r\nAP=3\r\nName=Kunde GmbH\r\n");
    writeFile(L"Auftrag/AP.cfg", "[03]\r\nName=Bert\r\nTel=030 1\r\n");
    // The open order owns its stores and its panel.
    Zorvel::Order order;
    order.oCustomer_ = new Zorvel::ProviderEntityCustomer(dir() + L"/Auftrag");
    ASSERT_TRUE(order.oCustomer_->load());
    order.oContact_ = new ProviderPersonContact(dir() + L"/Auftrag");
    ProviderPersonContact& contacts = *order.oContact_;
    ASSERT_TRUE(contacts.load());
    order.panOrder_ = new Zorvel::GuiPanelOrder(dialog_, false);
    Zorvel::GuiPanelOrder& panel = *order.panOrder_;
    // contacts is not handed the panel; it can find it through the current order, so this must be
    // set before the cells are taken back.
    Zorvel::Order::oCurrent_ = &order;

    contacts.setupGrid(grid_);
    ASSERT_TRUE(contacts.toGrid(grid_));
    grid_->SetCellValue(3, 1, "030 2");
    // Before the order's data file is loaded, nothing is refreshed.
    EXPECT_TRUE(contacts.fromGrid(grid_));
    EXPECT_EQ(panel.edtContactPhone->GetValue(), "");

    // The one thing that changes between the two calls, so the refresh below depends on oOrder_
    // being set.
    order.oOrder_ = new Zorvel::ProviderOrder(dir() + L"/Auftrag", 1);
    EXPECT_TRUE(contacts.fromGrid(grid_));
    EXPECT_EQ(panel.edtContactCustomer->GetValue(), "Kunde GmbH");
    EXPECT_EQ(panel.edtContactPerson->GetValue(), "Bert");
    // The number typed into the grid, not the 030 1 from the file, so the panel is refreshed after
    // the record has been updated.
    EXPECT_EQ(panel.edtContactPhone->GetValue(), "030 2");
    // The order is a local object and is destroyed at the end of the test; the static pointer
    // would otherwise go on pointing to it.
    Zorvel::Order::oCurrent_ = nullptr;
}

} // namespace
