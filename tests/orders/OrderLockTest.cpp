// The lock file "Sperrung.cfg": its content, the question at a foreign lock, taking over, the
// race of two programs locking at once, and unlocking only one's own lock.
#include "base/System.h"
#include "guilib/MessageBox.h"
#include "tests/orders/OrderControllerFixture.h"

#include <barrier>
#include <mutex>
#include <regex>
#include <thread>

namespace {

using Zorvel::Order;

const std::wstring lockFile = L"Auftraege/K-1/Sperrung.cfg";

const std::string foreignLock = "Auftrag=K-1\r\n"
                                "Benutzer=erika\r\n"
                                "Computer=werkstatt-pc\r\n"
                                "Nummer=3\r\n"
                                "Programm=Zorvel-Kelvo (ZK) 1.110 by Beispiel GmbH\r\n"
                                "Zeit=2024-02-29, Do. 08:15:00\r\n";

class OrderLockTest : public Zorvel::Testing::OrderControllerFixture {
protected:
    // Answers the lock question and keeps what it showed.
    void answerLockQuestion(bool takeOver)
    {
        Order::setLockQuestion([this, takeOver](const std::wstring& message, const std::wstring& details) {
            questions_.emplace_back(message, details);
            return takeOver;
        });
    }

    // The lock this program writes for order K-1, number 1, at the time the file holds.
    std::string ownLock()
    {
        const std::string text = readFile(lockFile);
        std::smatch time;
        EXPECT_TRUE(std::regex_search(text, time, std::regex("Zeit=(.*)\r\n")));
        return "Auftrag=K-1\r\nBenutzer=" + narrow(Tuvrin::getUserName()) + "\r\nComputer=" +
               narrow(Tuvrin::getComputerName()) + "\r\nNummer=1\r\nProgramm=" + banner() +
               "\r\nZeit=" + time[1].str() + "\r\n";
    }

    std::vector<std::pair<std::wstring, std::wstring>> questions_;
};

TEST_F(OrderLockTest, WritesTheLockAndRemovesItOnUnlock)
{
    ASSERT_TRUE(order().lockOrder());
    EXPECT_EQ(readFile(lockFile), ownLock());
    // German weekday, seconds; no temporary file left beside it.
    EXPECT_TRUE(std::regex_search(readFile(lockFile),
                                  std::regex("\r\nZeit=[0-9]{4}-[0-9]{2}-[0-9]{2}, (Mo|Di|Mi|Do|Fr|Sa|So)\\. "
                                             "[0-9]{2}:[0-9]{2}:[0-9]{2}\r\n$")));
    EXPECT_EQ(entries(orderPath(L"")), (std::vector<std::string>{"Sperrung.cfg"}));
    EXPECT_TRUE(messages().messages().empty());

    EXPECT_TRUE(order().unlockOrder());
    EXPECT_FALSE(exists(lockFile));
}

TEST_F(OrderLockTest, ReadOnlyOpenNeitherChecksNorWritesTheLock)
{
    writeFile(lockFile, foreignLock);
    order().bReadOnly_ = true;
    EXPECT_TRUE(order().lockOrder());
    EXPECT_TRUE(order().unlockOrder());
    EXPECT_EQ(readFile(lockFile), foreignLock);
    EXPECT_TRUE(questions_.empty());
}

TEST_F(OrderLockTest, ForeignLockShowsItsHolderAndStaysWhenCancelled)
{
    const struct {
        std::string file;
        std::wstring holder;
    } cases[] = {
        {foreignLock, L"Auftrag: K-1\nBenutzer: erika\nComputer: werkstatt-pc\nDatei: Sperrung.cfg\nNummer: 03\n"
                      L"Pfad: " + path(L"Auftraege") + L"\nProgramm: Zorvel-Kelvo (ZK) 1.110 \n"
                      L"Zeit: 2024-02-29, Do. 08:15:00"},
        // Left by a crash halfway through writing: every missing value shows as "?".
        {"Programm=ohne Hersteller\r\n", L"Auftrag: ?\nBenutzer: ?\nComputer: ?\nDatei: Sperrung.cfg\nNummer: 00\n"
                                         L"Pfad: " + path(L"Auftraege") + L"\nProgramm: ohne Hersteller\nZeit: ?"},
    };
    for (const auto& c : cases) {
        writeFile(lockFile, c.file);
        questions_.clear();
        answerLockQuestion(false);
        std::unique_ptr<Order> other = makeOrder();

        EXPECT_FALSE(other->lockOrder());
        EXPECT_TRUE(other->bLockedByOther_);
        ASSERT_EQ(questions_.size(), 1u);
        EXPECT_EQ(questions_[0].first, L"Auftrag bereits in Verwendung!");
        EXPECT_EQ(questions_[0].second,
                  L"Das bedeutet, jemand anderes hat diesen Auftrag bereits geöffnet.\n"
                  L"Wenn Sie sicher sind, dass dem nicht so ist, dann können Sie diese Warnung ignorieren.\n\n" +
                      c.holder);

        other.reset(); // the failed open ends: the foreign lock survives it
        EXPECT_EQ(readFile(lockFile), c.file);
    }
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderLockTest, IgnoreTakesTheLockOverAndUnlockRemovesIt)
{
    writeFile(lockFile, foreignLock);
    answerLockQuestion(true);
    ASSERT_TRUE(order().lockOrder());
    EXPECT_EQ(questions_.size(), 1u);
    EXPECT_EQ(readFile(lockFile), ownLock());
    EXPECT_EQ(entries(orderPath(L"")), (std::vector<std::string>{"Sperrung.cfg"}));
    EXPECT_TRUE(order().unlockOrder());
    EXPECT_FALSE(exists(lockFile));
}

TEST_F(OrderLockTest, OfTwoProgramsLockingAtOnceExactlyOneWins)
{
    // Each program is asked nothing or finds the winner's lock and cancels; the loser of the
    // rename reports the failure.
    std::mutex shown;
    std::vector<wxString> failures;
    const Ondari::MessageHandler recorder = Ondari::setMessageHandler(
        [&](const wxString& message, const wxString&, long, wxWindow*, const Ondari::MessageButtons&) {
            const std::lock_guard<std::mutex> guard(shown);
            failures.push_back(message);
            return wxOK;
        });
    Order::setLockQuestion([](const std::wstring&, const std::wstring&) { return false; });

    constexpr int programs = 8;
    std::vector<std::unique_ptr<Order>> orders;
    for (int i = 0; i < programs; ++i)
        orders.push_back(makeOrder());
    std::vector<char> won(programs, 0);
    std::barrier start(programs);
    std::vector<std::thread> threads;
    for (int i = 0; i < programs; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            won[i] = orders[i]->lockOrder();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    Ondari::setMessageHandler(recorder);

    ASSERT_EQ(std::count(won.begin(), won.end(), 1), 1);
    for (const wxString& failure : failures)
        EXPECT_TRUE(failure.StartsWith("Sperrdatei konnte nicht erstellt werden!\n\nDatei: ")) << failure;
    EXPECT_EQ(entries(orderPath(L"")), (std::vector<std::string>{"Sperrung.cfg"}));

    // The losers' failed opens leave the lock; the winner's close removes it.
    for (int i = 0; i < programs; ++i) {
        if (!won[i])
            orders[i].reset();
    }
    EXPECT_TRUE(exists(lockFile));
    orders.clear();
    EXPECT_FALSE(exists(lockFile));
}

TEST_F(OrderLockTest, TakeOverFailsWhenSomeoneElseWasFaster)
{
    // While this user looks at the question, another program removes the stale lock and takes
    // the order; "Ignorieren" must not delete that new lock.
    writeFile(lockFile, foreignLock);
    std::unique_ptr<Order> faster = makeOrder();
    Order::setLockQuestion([&](const std::wstring&, const std::wstring&) {
        std::filesystem::remove(std::filesystem::path(path(lockFile)));
        EXPECT_TRUE(faster->lockOrder());
        return true;
    });
    EXPECT_FALSE(order().lockOrder());
    const std::string theirs = readFile(lockFile);
    EXPECT_NE(theirs, foreignLock);
    EXPECT_EQ(messageTexts(),
              std::vector<std::wstring>{L"Sperrdatei konnte nicht erstellt werden!\n\nDatei: " + path(lockFile)});

    // Closing the failed open leaves the other program's lock; only its owner removes it.
    EXPECT_TRUE(order().unlockOrder());
    EXPECT_EQ(readFile(lockFile), theirs);
    EXPECT_TRUE(faster->unlockOrder());
    EXPECT_FALSE(exists(lockFile));
}

TEST_F(OrderLockTest, UnlockLeavesALockTakenOverBySomeoneElse)
{
    ASSERT_TRUE(order().lockOrder());
    // Another computer ignored this lock and wrote its own.
    writeFile(lockFile, foreignLock);
    EXPECT_TRUE(order().unlockOrder());
    EXPECT_EQ(readFile(lockFile), foreignLock);
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderLockTest, LockThatCannotBeWrittenIsReported)
{
    // A folder where the lock file must go, and an order directory that does not exist.
    std::filesystem::create_directory(std::filesystem::path(path(lockFile)));
    EXPECT_FALSE(order().lockOrder());
    order().sId_ = L"Fehlt";
    EXPECT_FALSE(order().lockOrder());
    EXPECT_EQ(messageTexts(),
              (std::vector<std::wstring>{L"Sperrdatei konnte nicht erstellt werden!\n\nDatei: " + path(lockFile),
                                         L"Sperrdatei konnte nicht erstellt werden!\n\nDatei: " +
                                             path(L"Auftraege/Fehlt/Sperrung.cfg")}));
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
    EXPECT_TRUE(order().unlockOrder());
}

} // namespace
