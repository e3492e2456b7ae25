// The order data file: creation, the byte-exact file written for a record, reading it back
// (defaults, the index check), an order number of 100 positions written and reread, the folder
// customisation, read-only stores and failed writes.
#include "orders/ProviderOrder.h"

#include "data/ProjectInfo.h"
#include "data/ProviderEntityCustomer.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"
#include "tests/orders/OrderFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/defs.h>

namespace {

using Zorvel::DataOrder;
using Zorvel::ProviderOrder;
using Position = Zorvel::DataOrder::Position;

// Takes German notation: the comma starts the decimals and points may group thousands, so
// "1.234,5" and "1234,5" give the same amount. Whole numbers go through the int constructor
// instead, as in fillPosition.
Decimal<6> amount(const wchar_t* text)
{
    return Decimal<6>(std::wstring(text));
}

// Stores are built directly on a directory of their own, without an open order; only the folder
// tip test sets one. Each test therefore controls the number, the file text and the moment of
// loading itself.
class ProviderOrderTest : public Zorvel::Testing::OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        // A store does not make its directory: saving into a missing one fails, which
        // FailedWriteIsReportedAndKeepsTheOldFile relies on. So it has to exist before a test
        // loads or saves.
        std::filesystem::create_directories(std::filesystem::path(orderDirectory()));
    }

    // The same place in two forms: this one is the full path that a store takes, while orderFile
    // is relative to the working directory, as writeFile, readFile and exists expect it.
    std::wstring orderDirectory() const { return path(L"Ablage/Auftrag"); }
    static std::wstring orderFile(const std::wstring& name) { return L"Ablage/Auftrag/" + name; }

    // The data file of number 1 with the given text, loaded into a new store.
    std::unique_ptr<ProviderOrder> loadFile(const std::string& text, bool* loaded = nullptr)
    {
        // The name has to match the number 1 given to the store below. A second call in the same
        // test overwrites the file, so a loop over cases starts each time from its own text.
        writeFile(orderFile(L"01.cfg"), text);
        auto store = std::make_unique<ProviderOrder>(orderDirectory(), 1);
        // The result is handed out instead of asserted, because the tests of the index check
        // expect a failed load and still look at the record it leaves behind.
        const bool ok = store->load();
        if (loaded)
            *loaded = ok;
        return store;
    }
};

TEST_F(ProviderOrderTest, CreatesTheMissingFileAndReadsItsDefaults)
{
    ProviderOrder store(orderDirectory(), 3);
    EXPECT_EQ(store.sPath_, path(L"Ablage/Auftrag/03.cfg"));
    ASSERT_TRUE(store.load());
    // Loading has created the file, holding just one line end. The defaults below are thus those
    // of an existing file without any keys.
    EXPECT_EQ(readFile(orderFile(L"03.cfg")), "\r\n");
    EXPECT_TRUE(messages().messages().empty()); // no warning for a new order number
    EXPECT_TRUE(traced(fileTrace("INI::read", L"Ablage/Auftrag/03.cfg", "OK")));

    const DataOrder& order = *store.oData_;
    EXPECT_EQ(order.Aussteller, 0);
    EXPECT_EQ(order.Limit, Zorvel::zeroDecimal6);
    EXPECT_EQ(order.Bezahlmethode, L"Bar"); // the invoice settings' preset
    EXPECT_EQ(order.Typ, L"Rechnung");
    EXPECT_TRUE(order.oPositions_.empty());
}

TEST_F(ProviderOrderTest, PaymentMethodDefaultsToElektronischWithoutPreset)
{
    // The key is present but empty, which counts as no preset. It has to be in place before the
    // order is loaded, since the default is chosen then; a preset such as "Bar" would win over
    // "Elektronisch".
    writeFile(L"Firma/Rechnung.cfg", "[Abrechnung]\r\nStandardbezahlmethode=\r\n");
    bool loaded = false;
    const auto store = loadFile("\r\n", &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(store->oData_->Bezahlmethode, L"Elektronisch");
}

TEST_F(ProviderOrderTest, WritesTheWholeFileByteForByte)
{
    ProviderOrder store(orderDirectory(), 1);
    ASSERT_TRUE(store.load());
    DataOrder& order = *store.oData_;
    order.Bezahlmethode = L"Elektronisch";
    Position* position = order.addPosition();
    position->ArtikelNummer = L"000000"; // text, percent and price come from the article list
    position->Menge = amount(L"2,5");
    position->Datum = L"2023-03-16 08:00";
    // The summary in the file is derived from this and the date: 16 March 2023 is a Thursday
    // ("Do."), and 08:00 to 10:30 makes 02:30h.
    position->setPeriodsFromString(L"08:00-10:30");

    ASSERT_TRUE(store.save());
    // The order's own keys come before the first section, and keys are sorted by name within each
    // section. Decimals are fixed per key: two for Limit, one for ArtikelMwSt, six for Einzelpreis
    // and Menge, so 2,5 is written as 2,500000.
    EXPECT_EQ(readFile(orderFile(L"01.cfg")), "Aussteller=0\r\n"
                                              "Bezahlmethode=Elektronisch\r\n"
                                              "Limit=0,00\r\n"
                                              "Programm=" + banner() + "\r\n"
                                              "Typ=Rechnung\r\n"
                                              "\r\n"
                                              "[00]\r\n"
                                              "ArtikelMwSt=19,0\r\n"
                                              "ArtikelNummer=000000\r\n"
                                              "ArtikelText=Beispielartikel\r\n"
                                              "Ausblenden=false\r\n"
                                              "Datum=2023-03-16 08:00\r\n"
                                              "Einzelpreis=12,340000\r\n"
                                              "Fixiert=false\r\n"
                                              "Menge=2,500000\r\n"
                                              "Techniker=\r\n"
                                              "Zeitraeume=08:00-10:30\r\n"
                                              "Zusammenfassung=2023-03-16, Do.: 08:00 - 10:30 Uhr (02:30h)\r\n");
    EXPECT_TRUE(traced(fileTrace("INI::write", L"Ablage/Auftrag/01.cfg", "OK")));
    // The same save writes the folder customisation, with bare line feeds unlike the data file.
    // The tip names no customer here because no order is open.
    EXPECT_EQ(readFile(orderFile(L"Desktop.ini")), "[.ShellClassInfo]\n"
                                                   "ConfirmFileOp=0\n"
                                                   "IconFile=C:\\Windows\\system32\\SHELL32.dll\n"
                                                   "IconIndex=126\n"
                                                   "InfoTip=" + Zorvel::projectInfo.getName() +
                                                       " - Auftragsverzeichnis\n"
                                                   "NoSharing=false\n");
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(ProviderOrderTest, MissingAndUnreadableValuesTakeTheirDefaults)
{
    bool loaded = false;
    // Covers three situations: text that is no number (zwei, abc, viel), keys that are absent
    // (Datum, Zeitraeume, Techniker) and flags in other spellings, where 0 reads as false and ja
    // as true.
    const auto store = loadFile("Aussteller=zwei\r\nLimit=abc\r\n\r\n[00]\r\nMenge=viel\r\nAusblenden=0\r\n"
                                "Fixiert=ja\r\nUnbekannt=1\r\n",
                                &loaded);
    ASSERT_TRUE(loaded);
    const DataOrder& order = *store->oData_;
    EXPECT_EQ(order.Aussteller, 0);
    EXPECT_EQ(order.Limit, Zorvel::zeroDecimal6);
    ASSERT_EQ(order.oPositions_.size(), 1u);
    const Position& position = *order.oPositions_[0];
    EXPECT_EQ(position.Menge, Zorvel::zeroDecimal6);
    EXPECT_EQ(position.Datum, L"1970-01-01");
    EXPECT_FALSE(position.Ausblenden);
    EXPECT_TRUE(position.Fixiert);
    EXPECT_TRUE(position.Zeitraeume.empty());
    EXPECT_TRUE(position.Techniker.empty());

    // Saving makes the defaults explicit: Datum was absent from the file and is now written out.
    ASSERT_TRUE(store->save());
    const std::string written = readFile(orderFile(L"01.cfg"));
    EXPECT_NE(written.find("\r\nDatum=1970-01-01\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nUnbekannt=1\r\n"), std::string::npos); // kept, not evaluated
}

TEST_F(ProviderOrderTest, PositionSectionsMustRunWithoutGapFromZero)
{
    // A position is added before its index is compared with the section's. With 00, 01 and 03 the
    // third position has index 2 but meets section 3, hence "2 != 3" and three positions. In the
    // last case only names of exactly two digits count, so 7, 100, 0a, " 01" and Info are passed
    // over and 00 and 01 remain.
    const struct {
        const char* file;
        std::size_t positions; // the empty position that found the gap stays
        const wchar_t* gap;    // the end of the message; null: loaded
    } cases[] = {
        {"[00]\r\n[01]\r\n[03]\r\n", 3, L"2 != 3"},
        {"[01]\r\n[02]\r\n", 1, L"0 != 1"},
        {"[00]\r\n[7]\r\n[100]\r\n[0a]\r\n[ 01]\r\n[01]\r\n[Info]\r\n", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The recorder keeps messages across cases; without this the check for exactly one message
        // would also count those of the case before.
        messages().clear();
        bool loaded = false;
        const auto store = loadFile(c.file, &loaded);
        EXPECT_EQ(store->oData_->oPositions_.size(), c.positions);
        if (!c.gap) {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(messages().messages().empty());
            continue;
        }
        EXPECT_FALSE(loaded);
        ASSERT_EQ(messages().messages().size(), 1u);
        const auto& message = messages().messages()[0];
        EXPECT_EQ(message.message, wxString(L"Schwerer Indexier-Fehler beim Laden der Positionen!\n"
                                            L"Das Laden kann nicht fortgesetzt werden!\n\n") +
                                       c.gap);
        EXPECT_EQ(message.caption, "Fehler");
        EXPECT_EQ(message.style, wxOK | wxICON_ERROR);
    }
}

// What a position of the round trip holds; varied by its index.
void fillPosition(Position& position, std::uint32_t i)
{
    // The quantity is never zero and differs for each position, so values swapped between
    // positions would show: index 0 gives 0,125 and index 99 gives 99,125.
    position.Menge = Decimal<6>(static_cast<int>(i)) + amount(L"0,125");
    // The remainders keep the text a valid date with two-digit parts: days run from 10 to 29 and
    // hours from 00 to 09. Index 27 gives "2023-03-17 07:15".
    position.Datum = L"2023-03-" + std::to_wstring(10 + i % 20) + L" 0" + std::to_wstring(i % 10) + L":15";
    position.Ausblenden = i % 7 == 3;
    position.Fixiert = i % 5 == 1;
    // Alternates where text, rate and price come from, so that both the position's own values and
    // those of the article list pass through the file.
    switch (i % 4) {
    case 0: // all from the article list
        position.ArtikelNummer = L"100";
        break;
    case 1: // a free item with own values and an umlaut
        position.ArtikelText = L"Montage Gerät Nr. " + std::to_wstring(i);
        position.Einzelpreis = amount(L"1.234,56");
        position.ArtikelMwSt = Decimal<1>(std::wstring(L"7"));
        break;
    case 2: // an article with an own price
        position.ArtikelNummer = L"200";
        position.Einzelpreis = amount(L"0,01");
        position.Zusammenfassung = L"Eigene Zusammenfassung " + std::to_wstring(i);
        break;
    default: // no price at all
        position.ArtikelText = L"Hinweis";
        break;
    }
    position.setTechniciansFromString(i % 3 == 0 ? L"AB (Anton Berg)|CD (Carla Dorn)" : L"", L"|");
    // Even indexes get two periods, odd ones a single period that runs past midnight.
    position.setPeriodsFromString(i % 2 == 0 ? L"08:00-12:00|13:00-16:30" : L"22:00-01:15");
}

TEST_F(ProviderOrderTest, OneHundredPositionsSurviveSaveAndReopen)
{
    ProviderOrder store(orderDirectory(), 1);
    ASSERT_TRUE(store.load());
    DataOrder& order = *store.oData_;
    order.Aussteller = 2;
    order.Limit = amount(L"1.234,5");
    order.Typ = L"Angebot";
    // Fills the record to its limit; the last index, 99, is also the highest that a two-digit
    // section name can hold.
    for (std::uint32_t i = 0; i < DataOrder::maxPositions; ++i)
        fillPosition(*order.addPosition(), i);
    // Taken before the save, while the positions still draw on the article list, for the
    // comparison with the reread record below.
    const std::vector<DataOrder::Summary> summaries = order.getSummaries();
    ASSERT_TRUE(store.save());
    const std::string written = readFile(orderFile(L"01.cfg"));

    ProviderOrder reopened(orderDirectory(), 1);
    ASSERT_TRUE(reopened.load());
    const DataOrder& copy = *reopened.oData_;
    EXPECT_EQ(copy.Aussteller, 2);
    EXPECT_EQ(copy.Limit, amount(L"1234,5"));
    EXPECT_EQ(copy.Bezahlmethode, L"Bar");
    EXPECT_EQ(copy.Typ, L"Angebot");
    ASSERT_EQ(copy.oPositions_.size(), 100u);
    for (std::uint32_t i = 0; i < 100; ++i) {
        SCOPED_TRACE(testing::Message() << "position " << i);
        const Position& before = *order.oPositions_[i];
        const Position& after = *copy.oPositions_[i];
        EXPECT_EQ(after.uIndex_, i);
        EXPECT_EQ(after.Menge, before.Menge);
        EXPECT_EQ(after.ArtikelNummer, before.ArtikelNummer);
        EXPECT_EQ(after.Datum, before.Datum);
        EXPECT_EQ(after.Ausblenden, before.Ausblenden);
        EXPECT_EQ(after.Fixiert, before.Fixiert);
        EXPECT_EQ(after.Zeitraeume, before.Zeitraeume);
        EXPECT_EQ(after.Techniker, before.Techniker);
        // The effective values are stored as the position's own.
        EXPECT_EQ(after.ArtikelText, before.getArticleText());
        EXPECT_EQ(after.ArtikelMwSt, before.getArticleVat());
        EXPECT_EQ(after.Einzelpreis, before.getPriceUnit());
        EXPECT_EQ(after.Zusammenfassung, before.buildSummaryText(false));
        EXPECT_EQ(after.getBalance(), before.getBalance());
    }
    // Before the save a position that takes its rate from the list counts under Z (its stored
    // percent is 0), afterwards under the article's letter; the net total stays.
    const std::vector<DataOrder::Summary> reread = copy.getSummaries();
    EXPECT_EQ(reread[7].oNet_, summaries[7].oNet_);

    // Saving what was reread has to give the same bytes. A value that changed its form on each
    // round, such as a rebuilt summary or a rounded price, would show up here.
    ASSERT_TRUE(reopened.save());
    EXPECT_EQ(readFile(orderFile(L"01.cfg")), written);
}

TEST_F(ProviderOrderTest, ReadOnlyStoreWritesNothing)
{
    bool loaded = false;
    const auto store = loadFile("Typ=Angebot\r\n", &loaded);
    ASSERT_TRUE(loaded);
    store->setReadOnly(true);
    store->oData_->Typ = L"Rechnung";
    store->oData_->addPosition();
    // A read-only store reports success although it writes nothing, so callers cannot take true as
    // proof that the file was written. The changed type and the added position stay in memory
    // only.
    EXPECT_TRUE(store->save());
    EXPECT_EQ(readFile(orderFile(L"01.cfg")), "Typ=Angebot\r\n");
    EXPECT_FALSE(exists(orderFile(L"Desktop.ini")));
}

TEST_F(ProviderOrderTest, NumberZeroNamesNoFile)
{
    ProviderOrder store(orderDirectory(), 0);
    // Number 0 yields no file name, so the path is just the directory with its slash.
    EXPECT_EQ(store.sPath_, orderDirectory() + L"/");
    store.oData_->Typ = L"unverändert";
    // True does not mean that a file was read: the record keeps what it held before, as the type
    // set above shows.
    EXPECT_TRUE(store.load()); // the failure is reported once, by ensureFile
    EXPECT_EQ(store.oData_->Typ, L"unverändert");
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message, "Die Auftragsdatei konnte nicht erstellt werden!");
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
    EXPECT_EQ(messages().messages()[0].style, wxOK | wxICON_ERROR);
}

TEST_F(ProviderOrderTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    // The order directory vanished: neither the temporary file nor the file can be written.
    ProviderOrder lost(path(L"Ablage/Verschwunden"), 1);
    lost.oData_->addPosition();
    EXPECT_FALSE(lost.save());
    EXPECT_TRUE(traced(fileTrace("INI::write", L"Ablage/Verschwunden/01.cfg", "FAIL")));
    EXPECT_TRUE(messages().messages().empty()); // the caller reports it

    // A directory in the way of the data file: the write fails and nothing of it is lost.
    std::filesystem::create_directories(std::filesystem::path(path(orderFile(L"02.cfg"))));
    // The content keeps the directory from being empty and shows afterwards that the failed write
    // removed nothing from it. The store below has number 2, so its target is exactly this
    // directory.
    writeFile(orderFile(L"02.cfg/Inhalt.txt"), "bleibt");
    ProviderOrder blocked(orderDirectory(), 2);
    EXPECT_FALSE(blocked.save());
    EXPECT_EQ(readFile(orderFile(L"02.cfg/Inhalt.txt")), "bleibt");
}

TEST_F(ProviderOrderTest, FolderTipNamesTheOpenOrdersCustomer)
{
    // The umlaut is the single byte FC, not UTF-8, and the tip is expected to carry the same byte.
    writeFile(orderFile(L"Kunde.cfg"), "[Identitaet]\r\nName=M\xFCller GmbH\r\n");
    auto order = std::make_unique<Zorvel::Order>();
    order->oCustomer_ = new Zorvel::ProviderEntityCustomer(orderDirectory()); // owned by the order
    ASSERT_TRUE(order->oCustomer_->load());
    // The store is not given the customer; it finds it through the current order, so this has to
    // be set before the save.
    Zorvel::Order::oCurrent_ = order.get();

    ProviderOrder store(orderDirectory(), 1);
    // The result is kept and asserted only after the cleanup. An assertion failing here would
    // leave the test at once, destroy the order and leave oCurrent_ pointing at it for the tests
    // that follow.
    const bool saved = store.save();
    Zorvel::Order::oCurrent_ = nullptr;
    order.reset();

    ASSERT_TRUE(saved);
    const std::string tip =
        "InfoTip=" + Zorvel::projectInfo.getName() + " - Auftragsverzeichnis - Kunde: M\xFCller GmbH\n";
    EXPECT_NE(readFile(orderFile(L"Desktop.ini")).find(tip), std::string::npos);
}

} // namespace
