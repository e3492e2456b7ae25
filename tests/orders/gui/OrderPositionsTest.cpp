// Moving and deleting positions through the order's commands: the order data file together with
// the protocol files, inside the backup of the number's files that the commands put around
// them, and what the store's own steps refuse. The commands refresh the order panel, so they
// run with one.
#include "app/GuiPanelOrder.h"
#include "base/INI.h"
#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"
#include "tests/UnprivilegedUser.h"
#include "tests/orders/OrderControllerFixture.h"

#include <functional>
#include <map>

#include <wx/defs.h>
#include <wx/frame.h>

namespace {

using Zorvel::DataOrder;
using Zorvel::Order;
using Zorvel::ProviderOrder;

// A store whose n-th save or load from now on fails, as a full disk or a file damaged by
// someone else would make it.
class FaultyStore : public ProviderOrder {
public:
    using ProviderOrder::ProviderOrder;

    void failSave(int n) { saves_ = 0, failingSave_ = n; }
    void failLoad(int n) { loads_ = 0, failingLoad_ = n; }

    bool save() override { return ++saves_ != failingSave_ && ProviderOrder::save(); }
    bool load() override { return ++loads_ != failingLoad_ && ProviderOrder::load(); }

private:
    int saves_ = 0;
    int failingSave_ = 0;
    int loads_ = 0;
    int failingLoad_ = 0;
};

// What a command did: its result and the texts of the messages it showed.
struct Outcome {
    bool result = false;
    std::vector<std::wstring> messages;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << (outcome.result ? "true" : "false");
    for (const std::wstring& message : outcome.messages)
        *out << " | " << wxString(message).ToUTF8().data();
}

// (index, text) of each position in list order.
using Positions = std::vector<std::pair<std::uint32_t, std::wstring>>;
// Every entry of the order directory but "Desktop.ini" with its content; folders show as
// "<Ordner>".
using Snapshot = std::map<std::string, std::string>;

class OrderPositionsTest
    : public Zorvel::Testing::OrderControllerFixtureOf<Zorvel::Testing::GuiAppFixture> {
protected:
    using Fixture = Zorvel::Testing::OrderControllerFixtureOf<Zorvel::Testing::GuiAppFixture>;

    void SetUp() override
    {
        Fixture::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "Auftrag");
        order().panOrder_ = new Zorvel::GuiPanelOrder(frame_, false);
    }
    void TearDown() override
    {
        // The order destroys its panel, then the window it stands in goes.
        Order::oCurrent_ = nullptr;
        order_.reset();
        frame_->Destroy();
        Fixture::TearDown();
    }

    // Positions with the texts given, and a protocol naming its position for each text marked
    // with "*" ("B*": position B has a protocol).
    void makeNumber(const std::vector<std::wstring>& texts)
    {
        store_ = new FaultyStore(path(orderPath(L"")), 1);
        order().oOrder_ = store_;
        ASSERT_TRUE(store().load());
        for (const std::wstring& text : texts) {
            DataOrder::Position* position = store().oData_->addPosition();
            position->ArtikelText = text.substr(0, 1);
            if (text.size() > 1)
                writeFile(orderPath(Order::protocolFileName(1, position->uIndex_)), protocolOf(text.substr(0, 1)));
        }
        ASSERT_TRUE(store().save());
        ASSERT_TRUE(store().load());
    }

    static std::string protocolOf(const std::wstring& text)
    {
        return "Protokoll " + std::string(text.begin(), text.end()) + "\r\n";
    }

    ProviderOrder& store() { return *order().oOrder_; }

    // What the data file says, read by a store of its own.
    Positions storedPositions() const
    {
        ProviderOrder reread(path(orderPath(L"")), 1);
        EXPECT_TRUE(reread.load());
        Positions positions;
        for (const auto& position : reread.oData_->oPositions_)
            positions.emplace_back(position->uIndex_, position->ArtikelText);
        return positions;
    }

    Positions memoryPositions()
    {
        Positions positions;
        for (const auto& position : store().oData_->oPositions_)
            positions.emplace_back(position->uIndex_, position->ArtikelText);
        return positions;
    }

    std::vector<std::wstring> sections() const
    {
        return Tuvrin::INI(path(orderPath(L"01.cfg"))).getSectionNames();
    }

    Snapshot snapshot() const
    {
        Snapshot entries;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path(orderPath(L""))))) {
            const std::string name = entry.path().filename().string();
            if (name == "Desktop.ini")
                continue; // the folder's icon and tip, rewritten with every save
            entries[name] = entry.is_directory() ? "<Ordner>" : readFile(orderPath(entry.path().filename().wstring()));
        }
        return entries;
    }

    // The "delete" command, its question answered with "Ja".
    bool remove(const std::uint32_t& index)
    {
        messages().setAnswer(wxYES);
        return order().removePosition(index);
    }
    static std::wstring deleteQuestion(const std::uint32_t& index)
    {
        return L"Sind Sie sicher, dass Sie Position #" + std::to_wstring(index) +
               L" löschen wollen?\nDies kann nicht rückgängig gemacht werden!";
    }

    Outcome outcomeOf(const std::function<bool()>& command)
    {
        messages().clear();
        const bool result = command();
        return {result, messageTexts()};
    }

    // Checks the command's outcome with `folder` not writable for it: as a user without
    // privileges, whom the permission bits stop even where the tests run as root.
    void expectOutcomeWithFolderNotWritable(const std::wstring& folder, const std::function<bool()>& command,
                                            const Outcome& expected)
    {
        namespace fs = std::filesystem;
        fs::permissions(fs::path(dir()), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        fs::permissions(fs::path(path(folder)), fs::perms::owner_write, fs::perm_options::remove);
        TuvrinTesting::UnprivilegedUser().run([&] { EXPECT_EQ(outcomeOf(command), expected); });
        fs::permissions(fs::path(path(folder)), fs::perms::owner_write, fs::perm_options::add);
    }

    FaultyStore* store_ = nullptr;
    wxFrame* frame_ = nullptr;
};

TEST_F(OrderPositionsTest, MovingAPositionTakesItsProtocolAlong)
{
    makeNumber({L"A*", L"B*", L"C", L"D*"});
    // B down past C, which has no protocol: B's file moves to C's old name.
    ASSERT_TRUE(order().movePosition(1, +1));
    EXPECT_EQ(storedPositions(), (Positions{{0, L"A"}, {1, L"C"}, {2, L"B"}, {3, L"D"}}));
    EXPECT_EQ(memoryPositions(), storedPositions());
    // B down past D: both have protocols, which are exchanged.
    ASSERT_TRUE(order().movePosition(2, +1));
    EXPECT_EQ(storedPositions(), (Positions{{0, L"A"}, {1, L"C"}, {2, L"D"}, {3, L"B"}}));
    EXPECT_EQ(snapshot(), (Snapshot{{"01.cfg", readFile(orderPath(L"01.cfg"))},
                                    {"0100.txt", protocolOf(L"A")},
                                    {"0102.txt", protocolOf(L"D")},
                                    {"0103.txt", protocolOf(L"B")}}));
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderPositionsTest, MovingBeyondEitherEndChangesNothing)
{
    makeNumber({L"A*", L"B", L"C*"});
    const Snapshot before = snapshot();
    EXPECT_FALSE(order().movePosition(2, +1));
    EXPECT_FALSE(order().movePosition(0, -1));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(messageTexts(),
              std::vector<std::wstring>(2, L"Mindestens eine der zu tauschenden Positionen ist außerhalb des gültigen "
                                           L"Bereichs!"));
}

TEST_F(OrderPositionsTest, FailedProtocolExchangeRestoresTheBackup)
{
    makeNumber({L"A*", L"B*", L"C"});
    // A folder blocks the temporary name of the exchange.
    std::filesystem::create_directories(std::filesystem::path(path(orderPath(L"0100.txt.swap"))));
    const Snapshot before = snapshot();
    EXPECT_FALSE(order().movePosition(0, +1));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Die Protokolldatei für Position #00 konnte nicht mit der "
                                                        L"Protokolldatei für Position #01 getauscht werden!\n\n"
                                                        L"An Stelle der Datei steht ein Verzeichnis."});
}

TEST_F(OrderPositionsTest, DeletingRenumbersTheFollowingPositionsAndProtocols)
{
    makeNumber({L"A*", L"B*", L"C", L"D*"});
    ASSERT_TRUE(remove(1));
    EXPECT_EQ(storedPositions(), (Positions{{0, L"A"}, {1, L"C"}, {2, L"D"}}));
    EXPECT_EQ(memoryPositions(), storedPositions());
    EXPECT_EQ(sections(), (std::vector<std::wstring>{L"", L"00", L"01", L"02"}));
    EXPECT_EQ(snapshot(), (Snapshot{{"01.cfg", readFile(orderPath(L"01.cfg"))},
                                    {"0100.txt", protocolOf(L"A")},
                                    {"0102.txt", protocolOf(L"D")}}));

    // The last position: nothing to rename.
    ASSERT_TRUE(remove(2));
    EXPECT_EQ(storedPositions(), (Positions{{0, L"A"}, {1, L"C"}}));
    EXPECT_EQ(snapshot(), (Snapshot{{"01.cfg", readFile(orderPath(L"01.cfg"))}, {"0100.txt", protocolOf(L"A")}}));
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{deleteQuestion(1), deleteQuestion(2)}));
}

TEST_F(OrderPositionsTest, RenumberingNeverReplacesAFileInItsWay)
{
    makeNumber({L"A*", L"B*", L"C*", L"D", L"E*"});
    const Snapshot before = snapshot();
    // B leaves the record while its protocol is still there, under the name C's is to take.
    ASSERT_TRUE(store().deletePosition(1));
    EXPECT_FALSE(store().renumberProtocols());
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Beim Ordnen der Protokolldateien ist ein schwerwiegender "
                                                        L"Fehler aufgetreten:\nDie \"0102.txt\" konnte nicht nach "
                                                        L"\"0101.txt\" umbenannt werden,\nda \"0101.txt\" bereits "
                                                        L"existiert!\n"});
    EXPECT_EQ(snapshot(), before);
}

TEST_F(OrderPositionsTest, StoreRefusesWhatItCannotDo)
{
    makeNumber({L"A", L"B"});
    EXPECT_TRUE(store().swapPositions(1, 1));
    EXPECT_FALSE(store().deletePosition(7));
    store().oData_->clearPositions();
    EXPECT_FALSE(store().swapPositions(0, 1));
    EXPECT_FALSE(store().deletePosition(1)); // the section is still there, the position is not
    EXPECT_TRUE(store().renumberProtocols());
    EXPECT_EQ(messageTexts(),
              (std::vector<std::wstring>{L"Position #07 konnte in der Datendatei nicht gelöscht werden!",
                                         L"Keine Daten zum Tauschen der Position #00 und Position #01 vorhanden!",
                                         L"Position #01 konnte im Speicher nicht gelöscht werden!"}));
}

} // namespace

namespace {

TEST_F(OrderPositionsTest, ReadOnlyStoreChangesNothing)
{
    makeNumber({L"A*", L"B", L"C*"});
    const Snapshot before = snapshot();
    const Positions positions = memoryPositions();
    store().setReadOnly(true);
    EXPECT_TRUE(store().swapPositions(0, 1));
    EXPECT_TRUE(store().deletePosition(1));
    EXPECT_TRUE(store().renumberProtocols());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(memoryPositions(), positions);
    EXPECT_TRUE(messages().messages().empty());
}

// Each step of moving and deleting that can fail, with the number {A*, B, C*}: what it
// reports, and that the order directory afterwards holds what it held before (plus what the
// failure left that is not one of the number's files).
TEST_F(OrderPositionsTest, FailuresAreReportedAndLoseNoFile)
{
    const std::wstring restoreFailure = L"Die Sicherung von \"K-1-01\" konnte nicht wiederhergestellt werden,";
    const struct {
        const char* name;
        std::function<void()> prepare;
        // Not writable while the command runs; empty for none.
        std::wstring notWritable;
        std::function<bool()> command;
        std::vector<std::wstring> messages;
        Snapshot left;
    } cases[] = {
        {"the restore cannot delete a file it replaces",
         [this] { ASSERT_TRUE(order().createBackup(true)); },
         orderPath(L""),
         [this] { return order().restoreBackup(); },
         {restoreFailure + L"da die Datei \"01.cfg\" für die Wiederherstellung nicht gelöscht werden konnte!\n\n"
                           L"Keine Berechtigung zum Schreiben."},
         {{"01.bak", "<Ordner>"}}},
        {"the backup cannot be removed",
         [this] { ASSERT_TRUE(order().createBackup(true)); },
         orderPath(L"01.bak"),
         [this] { return order().removeBackup(); },
         {L"Das Sicherungsverzeichnis \"01.bak\" konnte nicht entfernt werden!"},
         {{"01.bak", "<Ordner>"}}},
        {"a folder stands where the renumbering renames a protocol",
         [this] { std::filesystem::create_directory(std::filesystem::path(path(orderPath(L"0101.txt")))); },
         {},
         [this] { return remove(0); },
         {deleteQuestion(0), L"Beim Ordnen der Protokolldateien ist ein schwerwiegender Fehler aufgetreten:\n"
                             L"Die \"0102.txt\" konnte nicht nach \"0101.txt\" umbenannt werden!\n\n"
                             L"An Stelle der Datei steht ein Verzeichnis."},
         {{"0101.txt", "<Ordner>"}}},
        {"the swap's second save fails",
         [this] { store_->failSave(2); },
         {},
         [this] { return order().movePosition(0, +1); },
         {L"Änderungen vor dem Positionstausch konnten nicht gespeichert werden!"},
         {}},
        {"the swap's reload fails",
         [this] { store_->failLoad(1); },
         {},
         [this] { return order().movePosition(0, +1); },
         {L"Daten konnten nach dem Positionstausch nicht geladen werden!"},
         {}},
        {"the record lacks a position below the count",
         [this] { store().oData_->removePosition(1); },
         {},
         [this] { return order().movePosition(0, +1); },
         {L"Position #01 kann nicht getauscht werden, da sie nicht existiert!"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(std::filesystem::path(path(orderPath(L""))));
        std::filesystem::create_directory(std::filesystem::path(path(orderPath(L""))));
        ASSERT_TRUE(order().holdDirectory());
        delete order().oOrder_;
        makeNumber({L"A*", L"B", L"C*"});
        Snapshot expected = snapshot();
        expected.insert(c.left.begin(), c.left.end());
        c.prepare();

        if (c.notWritable.empty())
            EXPECT_EQ(outcomeOf(c.command), (Outcome{false, c.messages}));
        else
            expectOutcomeWithFolderNotWritable(c.notWritable, c.command, Outcome{false, c.messages});
        EXPECT_EQ(snapshot(), expected);
        if (exists(orderPath(L"01.bak"))) {
            EXPECT_EQ(entries(orderPath(L"01.bak")), (std::vector<std::string>{"01.cfg", "0100.txt", "0102.txt"}));
        }
    }
}

} // namespace
