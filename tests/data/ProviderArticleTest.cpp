// The article list store: its file "Artikel.csv" (the default file under several separators,
// reading, writing), the look-ups, the choice list and the number check of the grid.
#include "data/ProviderArticle.h"

#include "app/Main.h"
#include "data/ProviderProgram.h"
#include "tests/data/AppFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include <wx/defs.h>

namespace {

using Zorvel::PropertyCheck;
using Zorvel::ProviderArticle;

// The default file exactly as the program has always written it with ";".
const std::string defaultFile = "Artikelliste der Firma;;;;\r\n"
                                "Nummer;Beschreibung;Einheit;\"Einzelpreis\r\n in Euro\";\"MWSt.\r\n in %\"\r\n"
                                "000000;Beispielartikel;Meter;12,34;19\r\n";

// Gives a store a company directory with settings to start from. A store has its separator, write
// protection and currency sign as soon as it is constructed, while the articles come with load();
// so a test that changes the settings has to do so before it builds its ProviderArticle.
class ProviderArticleTest : public Zorvel::Testing::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        writeSettings(";", false);
        // Windows-1252 0x80 is the euro sign.
        writeFile(L"Firma/Demo/Rechnung.cfg", "[Abrechnung]\r\nWaehrungssymbol=\x80\r\n");
    }

    // "Zorvel.cfg" with the company directory ./Firma/Demo and the article list settings.
    void writeSettings(const std::string& separator, bool readOnly)
    {
        // The separator goes into the file just as passed: a tab has to be given as the two
        // characters \t, and an empty string leaves the value blank.
        writeFile(L"Zorvel.cfg", "[Artikelliste]\r\nSchreibschutz=" + std::string(readOnly ? "true" : "false") +
                                     "\r\nTrennzeichen=" + separator + "\r\n[Verzeichnisse]\r\nFirma=./Firma/Demo\r\n");
    }

    static const std::wstring listFile() { return L"Firma/Demo/Artikel.csv"; }
};

TEST_F(ProviderArticleTest, MissingListIsCreatedWithTheSampleArticle)
{
    ProviderArticle store;
    EXPECT_EQ(store.sCurrency_, L"\u20ac");
    EXPECT_FALSE(store.isReadOnly());
    // load() answers true for a missing file too: it warns, writes the default list and then reads
    // it back, which the OK trace of readFile below shows.
    ASSERT_TRUE(store.load());

    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], L"Die Artikelliste wurde nicht gefunden!\nDiese wird nun neu erstellt...",
                  "Warnung", wxOK | wxICON_WARNING);
    EXPECT_EQ(readFile(listFile()), defaultFile);
    EXPECT_TRUE(traced("CSV::readFile(\"" + std::filesystem::path(path(listFile())).string() + "\") = OK"));

    // The list counts rows, not articles: entries 0 and 1 are blank records standing for the title
    // and the column titles, so the first article is at 2, the same number as its row.
    ASSERT_EQ(store.oArticles_.size(), 3u);
    EXPECT_TRUE(ProviderArticle::isEmptyRecord(*store.oArticles_[0]));
    EXPECT_TRUE(ProviderArticle::isEmptyRecord(*store.oArticles_[1]));
    const Zorvel::DataArticle& article = *store.oArticles_[2];
    EXPECT_EQ(article.stRow_, 2u);
    EXPECT_EQ(article.Nummer, L"000000");
    EXPECT_EQ(article.Beschreibung, L"Beispielartikel");
    EXPECT_EQ(article.Einheit, L"Meter");
    // The raw values are whole numbers scaled by the decimals kept: six for a price, so 12,34
    // gives 12340000, and one for the rate, so 19 gives 190.
    EXPECT_EQ(article.Einzelpreis.getUnbiased(), 12340000);
    EXPECT_EQ(article.MWSt.getUnbiased(), 190);
    EXPECT_EQ(store.oTitleRow_.getCell(0), L"Artikelliste der Firma");
    // A line break inside quotes belongs to the cell and does not end the row, so the column
    // titles are one row although they cover three lines of the file.
    EXPECT_EQ(store.oHeaderRow_.getCell(3), L"Einzelpreis\r\n in Euro");
    EXPECT_EQ(entries(store.arrayString(L"")), (std::vector<std::wstring>{L"", L"", L"000000 = Beispielartikel"}));
    EXPECT_TRUE(traced("ProviderArticle::arrayString().size() = 3"));

    // Saving writes the VAT rate with its decimal; nothing else changes.
    ASSERT_TRUE(store.save());
    std::string saved = defaultFile;
    // The search from the end finds the article's rate; the five characters replaced are the
    // semicolon, the 19 and the line end.
    saved.replace(saved.rfind(";19\r\n"), 5, ";19,0\r\n");
    EXPECT_EQ(readFile(listFile()), saved);
    EXPECT_EQ(messages().messages().size(), 1u);
}

TEST_F(ProviderArticleTest, DefaultFileQuotesCellsHoldingTheConfiguredSeparator)
{
    struct Case {
        std::string setting; // as written in "Zorvel.cfg"
        wchar_t separator;
        std::string file;
    };
    // Quotes are expected around cells that hold the separator or a line break. With "," that
    // includes the price 12,34. With "e" the cells with words are quoted while 000000, 12,34 and
    // 19 stay bare, and the four separators after the title become "eeee".
    const std::vector<Case> cases = {
        {";", L';', defaultFile},
        {"\\t", L'\t',
         "Artikelliste der Firma\t\t\t\t\r\n"
         "Nummer\tBeschreibung\tEinheit\t\"Einzelpreis\r\n in Euro\"\t\"MWSt.\r\n in %\"\r\n"
         "000000\tBeispielartikel\tMeter\t12,34\t19\r\n"},
        {",", L',',
         "Artikelliste der Firma,,,,\r\n"
         "Nummer,Beschreibung,Einheit,\"Einzelpreis\r\n in Euro\",\"MWSt.\r\n in %\"\r\n"
         "000000,Beispielartikel,Meter,\"12,34\",19\r\n"},
        {"e", L'e',
         "\"Artikelliste der Firma\"eeee\r\n"
         "\"Nummer\"e\"Beschreibung\"e\"Einheit\"e\"Einzelpreis\r\n in Euro\"e\"MWSt.\r\n in %\"\r\n"
         "000000e\"Beispielartikel\"e\"Meter\"e12,34e19\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // The list of the previous round has to go, or load() would read it instead of writing the
        // default under the new separator.
        std::filesystem::remove(std::filesystem::path(path(listFile())));
        writeSettings(c.setting, false);
        ASSERT_TRUE(Zorvel::Main::getProgramProvider()->load()); // the store takes the separator at construction
        EXPECT_EQ(ProviderArticle::defaultFileText(c.separator), std::wstring(c.file.begin(), c.file.end()));

        ProviderArticle store;
        ASSERT_TRUE(store.load());
        EXPECT_EQ(readFile(listFile()), c.file);
        ASSERT_EQ(store.oArticles_.size(), 3u);
        EXPECT_EQ(store.oArticles_[2]->Beschreibung, L"Beispielartikel");
        EXPECT_EQ(store.oArticles_[2]->Einzelpreis.getUnbiased(), 12340000);
        EXPECT_EQ(store.oHeaderRow_.getCell(4), L"MWSt.\r\n in %");

        // What save writes under the separator reads back the same.
        ASSERT_TRUE(store.save());
        // A second store reads the saved file, so the values checked come from the disk and not
        // from the memory of the first.
        ProviderArticle again;
        ASSERT_TRUE(again.load());
        ASSERT_EQ(again.oArticles_.size(), 3u);
        EXPECT_EQ(again.oArticles_[2]->Einzelpreis.getUnbiased(), 12340000);
        EXPECT_EQ(again.oArticles_[2]->MWSt.getUnbiased(), 190);
    }
}

TEST_F(ProviderArticleTest, ReadsAndWritesAListWithGapsAndOddCells)
{
    // Windows-1252: 0xF6 "ö", 0xDF "ß", 0xFC "ü".
    writeFile(listFile(), "Meine Artikel;;;;\r\n"
                          "Nr;Text;Einheit;Preis;MWSt\r\n"
                          "A-1;\"Kabel; 3-adrig\";m;1,5;19\r\n"
                          "\r\n"
                          "B-2;Stunde Arbeit;h;1.234,567;7,0\r\n"
                          ";;;9,99;19\r\n"
                          "C-3;Gr\xf6\xdf"
                          "e;St\xfc"
                          "ck;abc;x\r\n");
    ProviderArticle store;
    ASSERT_TRUE(store.load());
    EXPECT_TRUE(messages().messages().empty());

    // Two title rows and five lines make seven: the blank line keeps its place as entry 3, so
    // index and row number stay equal.
    ASSERT_EQ(store.oArticles_.size(), 7u);
    for (std::size_t index = 0; index < store.oArticles_.size(); ++index)
        EXPECT_EQ(store.oArticles_[index]->stRow_, index);
    EXPECT_EQ(store.oArticles_[2]->Beschreibung, L"Kabel; 3-adrig");
    EXPECT_EQ(store.oArticles_[2]->Einzelpreis.getUnbiased(), 1500000);
    EXPECT_EQ(store.oArticles_[4]->Einzelpreis.getUnbiased(), 1234567000);
    EXPECT_EQ(store.oArticles_[4]->MWSt.getUnbiased(), 70);
    EXPECT_EQ(store.oArticles_[5]->Einzelpreis.getUnbiased(), 9990000); // no article all the same
    EXPECT_EQ(store.oArticles_[6]->Beschreibung, L"Gr\u00f6\u00dfe");
    EXPECT_EQ(store.oArticles_[6]->Einzelpreis.getUnbiased(), 0); // unreadable numbers give 0
    // Rows without an article number show the passed text instead: the two title rows, the blank
    // line and the row that has just a price and a rate.
    EXPECT_EQ(entries(store.arrayString(L"-")),
              (std::vector<std::wstring>{L"-", L"-", L"A-1 = Kabel; 3-adrig", L"-", L"B-2 = Stunde Arbeit", L"-",
                                         L"C-3 = Gr\u00f6\u00dfe"}));

    // Only articles are written again, prices with two decimals.
    ASSERT_TRUE(store.save());
    // The price 1.234,567 loses its point and is rounded to 1234,57; the blank line and the row
    // without a number are gone, and the unreadable abc and x have become 0,00 and 0,0. The
    // literal is broken after \xdf and \xfc because the next letters, e and c, are hex digits and
    // would be read as part of the escape.
    EXPECT_EQ(readFile(listFile()), "Meine Artikel;;;;\r\n"
                                    "Nr;Text;Einheit;Preis;MWSt\r\n"
                                    "A-1;\"Kabel; 3-adrig\";m;1,50;19,0\r\n"
                                    "B-2;Stunde Arbeit;h;1234,57;7,0\r\n"
                                    "C-3;Gr\xf6\xdf"
                                    "e;St\xfc"
                                    "ck;0,00;0,0\r\n");
}

TEST_F(ProviderArticleTest, FindsArticlesByNumberAndIndex)
{
    ProviderArticle store;
    ASSERT_TRUE(store.load());
    // The same pointer is expected: the look-ups hand out the store's own record, not a copy, and
    // the store goes on owning it.
    EXPECT_EQ(store.findArticle(L"000000"), store.oArticles_[2].get());
    EXPECT_EQ(store.findArticle(L"000001"), nullptr);
    EXPECT_EQ(store.findArticle(L"00000"), nullptr);
    EXPECT_EQ(store.findArticle(L""), store.oArticles_[0].get()); // the title line's empty record
    EXPECT_EQ(store.getArticle(2), store.oArticles_[2].get());
    EXPECT_EQ(store.getArticle(3), nullptr);

    // Without load() there are not even the title records, so the empty number, which found one
    // above, gives null here.
    ProviderArticle unread;
    EXPECT_EQ(unread.getArticle(0), nullptr);
    EXPECT_EQ(unread.findArticle(L""), nullptr);
}

TEST_F(ProviderArticleTest, ReadOnlyListWritesOnlyAMissingFile)
{
    writeSettings(";", true);
    ProviderArticle store;
    EXPECT_TRUE(store.isReadOnly());
    ASSERT_TRUE(store.load());
    EXPECT_EQ(readFile(listFile()), defaultFile);

    store.oArticles_[2]->Beschreibung = L"geändert";
    // Under write protection save() answers true although it leaves the existing file alone, so
    // true does not mean that something was written.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(readFile(listFile()), defaultFile);

    // With the file gone the same save() does write, and the change kept in memory reaches the
    // disk; "ä" is the byte 0xE4 in Windows-1252.
    std::filesystem::remove(std::filesystem::path(path(listFile())));
    EXPECT_TRUE(store.save());
    EXPECT_NE(readFile(listFile()).find("000000;ge\xe4ndert"), std::string::npos);
}

TEST_F(ProviderArticleTest, ListThatCannotBeCreatedStaysAsItWas)
{
    writeFile(L"Zorvel.cfg", "[Artikelliste]\r\nSchreibschutz=false\r\n[Verzeichnisse]\r\nFirma=./Fehlt\r\n");
    ProviderArticle store;
    store.oArticles_.push_back(std::make_unique<Zorvel::DataArticle>());
    messages().clear(); // the invoice settings cannot be created there either
    // The result is true even though nothing was created or read; the failure shows in the second
    // message, and the record put in beforehand is still there.
    EXPECT_TRUE(store.load());
    ASSERT_EQ(messages().messages().size(), 2u);
    EXPECT_EQ(messages().messages()[0].message, L"Die Artikelliste wurde nicht gefunden!\nDiese wird nun neu erstellt...");
    expectMessage(messages().messages()[1], L"Die Artikelliste konnte nicht neu erstellt werden!",
                  "Fehler", wxOK | wxICON_ERROR);
    EXPECT_EQ(store.oArticles_.size(), 1u);

    EXPECT_FALSE(store.save());
    EXPECT_TRUE(traced("Fehlt/Artikel.csv\") = FAIL"));
}

TEST_F(ProviderArticleTest, ListThatCannotBeReadIsEmptied)
{
    // An empty separator setting leaves the table without separator: nothing can be read.
    writeFile(listFile(), defaultFile);
    writeSettings("", false);
    ProviderArticle store;
    store.oArticles_.push_back(std::make_unique<Zorvel::DataArticle>());
    // Here the file exists but cannot be read, and the outcome differs from a failed creation:
    // false, an emptied list and a trace, but no message.
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.oArticles_.empty());
    EXPECT_TRUE(traced("Artikel.csv\") = FAIL"));
    EXPECT_TRUE(messages().messages().empty());

    // Nor can a missing list be created.
    std::filesystem::remove(std::filesystem::path(path(listFile())));
    // With the file missing, load() takes the creating path and ends true after a warning and an
    // error, leaving no empty file behind.
    EXPECT_TRUE(store.load());
    ASSERT_EQ(messages().messages().size(), 2u);
    EXPECT_EQ(messages().messages()[1].caption, "Fehler");
    EXPECT_FALSE(exists(listFile()));
}

TEST_F(ProviderArticleTest, ArticlesOfAListWithoutTitleLineComeAfterTheTitleEntries)
{
    // Without the title line the second line is an article; the grid shows entries 0 and 1 as
    // title and column titles, so no article may sit there.
    writeFile(listFile(), "Nummer;Beschreibung;Einheit;Preis;MWSt\r\nA-1;Schraube;St\xfc" "ck;0,10;19\r\n"
                          "A-2;Mutter;St\xfc" "ck;0,05;7\r\n");
    ProviderArticle store;
    ASSERT_TRUE(store.load());
    // The file's first line holds the column titles and its second is A-1. A blank record is put
    // ahead, so A-1 moves to entry 2, and its row number follows that place rather than the line
    // in the file.
    EXPECT_EQ(entries(store.arrayString(L"")),
              (std::vector<std::wstring>{L"", L"", L"A-1 = Schraube", L"A-2 = Mutter"}));
    ASSERT_NE(store.getArticle(2), nullptr);
    EXPECT_EQ(store.getArticle(2)->Nummer, L"A-1");
    EXPECT_EQ(store.getArticle(2)->stRow_, 2u);
    EXPECT_EQ(store.oHeaderRow_.getCell(3), L"Preis");
}

TEST_F(ProviderArticleTest, NumberCellsTakeCompleteGermanNumbersOnly)
{
    // The full table of texts is DecimalInputTest's; here the two columns and their messages.
    for (const std::wstring text : {L"", L"12,3", L"-1", L"19,0", L" 3"}) {
        // Columns count from 0: 3 is the price and 4 the VAT rate.
        for (int column : {3, 4})
            EXPECT_EQ(ProviderArticle::checkNumberCell(column, text).eVerdict_, PropertyCheck::Verdict::Accept)
                << column << " " << wxString(text);
    }
    for (const std::wstring text : {L"1e3", L"abc", L"19%"}) {
        const PropertyCheck price = ProviderArticle::checkNumberCell(3, text);
        EXPECT_EQ(price.eVerdict_, PropertyCheck::Verdict::Veto) << wxString(text);
        EXPECT_EQ(price.sMessage_, L"Dies ist keine g\u00fcltige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE");
        EXPECT_TRUE(price.sFilter_.empty());
        const PropertyCheck vat = ProviderArticle::checkNumberCell(4, text);
        EXPECT_EQ(vat.eVerdict_, PropertyCheck::Verdict::Veto);
        // A search that may match at position 0 alone tests the beginning of the message; the
        // wording after the first line is left open.
        EXPECT_EQ(vat.sMessage_.rfind(L"Dies ist keine g\u00fcltige Mehrwertsteuerprozentangabe.\n", 0), 0u);
    }
    // The text columns take any text.
    EXPECT_EQ(ProviderArticle::checkNumberCell(1, L"1e3").eVerdict_, PropertyCheck::Verdict::Accept);
}

TEST_F(ProviderArticleTest, NumberCellsRefuseValuesBeyondTheRange)
{
    // Stored, such a value would be the limit of the range, not what the user typed.
    const struct {
        int column;
        const wchar_t* text;
        bool accepted;
    } cases[] = {
        {3, L"9223372036854,77", true}, // the largest price the list keeps
        {3, L"-9223372036854,77", true},
        {3, L"9223372036854,78", false},
        {3, L"10000000000000", false},
        {3, L"-10000000000000", false},
        {4, L"10000000000000", true}, // a rate has only one fraction digit
        {4, L"922337203685477580,7", true},
        {4, L"922337203685477581", false},
    };
    // The limits are those of a signed 64-bit number holding the scaled value. With six decimals
    // the largest price is 9223372036854,775807, so ,77 fits and ,78 does not; with one decimal a
    // rate may reach 922337203685477580,7. That is why 10000000000000 is refused in column 3 and
    // taken in column 4.
    for (const auto& c : cases) {
        const PropertyCheck check = ProviderArticle::checkNumberCell(c.column, c.text);
        EXPECT_EQ(check.eVerdict_ == PropertyCheck::Verdict::Accept, c.accepted) << c.column << " " << wxString(c.text);
    }
    // Both numbers are valid: the price is refused as too large, not as no number.
    EXPECT_EQ(ProviderArticle::checkNumberCell(3, L"10000000000000").sMessage_,
              L"Der Betrag ist zu gro\u00df!\nErlaubt sind Betr\u00e4ge bis 9.223.372.036.854,77.");
}

} // namespace
