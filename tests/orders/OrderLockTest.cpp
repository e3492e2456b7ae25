// The lock file "Sperrung.cfg": its content, the question at a foreign lock, taking over, the
// race of two programs locking at once, and unlocking only one's own lock.
#include "base/System.h"
#include "guilib/MessageBox.h"
#include "tests/PlantedNames.h"
#include "tests/orders/OrderControllerFixture.h"

#include <csignal>
#include <functional>
#include <regex>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Zorvel::Order;

const std::wstring lockFile = L"Auftraege/K-1/Sperrung.cfg";

const std::string foreignLock = "Auftrag=K-1\r\n"
                                "Benutzer=erika\r\n"
                                "Computer=werkstatt-pc\r\n"
                                "Nummer=3\r\n"
                                "Programm=Zorvel-Kelvo (ZK) 1.110 by Beispiel GmbH\r\n"
                                "Zeit=2024-02-29, Do. 08:15:00\r\n";

// The storage location "Rennen" in the working directory: a link to a folder on the tmpfs
// /dev/shm when there is one, else a folder of its own.
struct RaceLocation {
    explicit RaceLocation(const std::wstring& workingDirectory)
    {
        const std::filesystem::path link = std::filesystem::path(workingDirectory) / name;
        std::string pattern = "/dev/shm/zorvel-race-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(pattern.data())) {
            target = pattern;
            std::filesystem::create_symlink(target, link);
        } else {
            std::filesystem::create_directory(link);
        }
        std::filesystem::create_directory(link / "K-1");
    }
    ~RaceLocation()
    {
        std::error_code ignored;
        if (!target.empty())
            std::filesystem::remove_all(target, ignored);
    }
    RaceLocation(const RaceLocation&) = delete;
    RaceLocation& operator=(const RaceLocation&) = delete;

    const std::wstring name = L"Rennen";
    std::filesystem::path target;
};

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

    // Starts `count` processes that run `program` together and returns what each returned:
    // 1 for true, 0 for false, -1 when it ended otherwise. Lock questions in them (answered by
    // answerInRace) are held until `questions` processes have been asked; then all are
    // answered at the same moment.
    std::vector<int> raceProcesses(int count, const std::function<bool()>& program, int questions)
    {
        int start[2];
        EXPECT_EQ(::pipe(start), 0);
        EXPECT_EQ(::pipe(asked_), 0);
        EXPECT_EQ(::pipe(answers_), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < count; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                // A pipe signals when every process holding its writing end has closed it. The
                // parent no longer listens for questions once it has had the ones it waits for.
                ::signal(SIGPIPE, SIG_IGN);
                ::close(start[1]);
                ::close(answers_[1]);
                ::close(asked_[0]);
                char ignored;
                const bool go = ::read(start[0], &ignored, 1) == 0;
                ::_exit(go && program() ? 1 : 0);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(answers_[0]);
        ::close(asked_[1]);
        ::close(start[1]);
        char question;
        for (int i = 0; i < questions && ::read(asked_[0], &question, 1) == 1; ++i) {
        }
        ::close(answers_[1]);
        ::close(asked_[0]);
        std::vector<int> results;
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            results.push_back(WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? WEXITSTATUS(status) : -1);
        }
        return results;
    }

    // The lock question in a racing process: "Ignorieren" to the lock of the crashed program
    // (erika's), "Abbrechen" at a lock of one of the racing programs.
    bool answerInRace(const std::wstring& details) const
    {
        char signal = '?';
        char ignored;
        if (::write(asked_[1], &signal, 1) != 1 || ::read(answers_[0], &ignored, 1) != 0)
            return false;
        return details.find(L"Benutzer: erika\n") != std::wstring::npos;
    }

    // The name the next lock of this program is written to before it becomes "Sperrung.cfg". The
    // count in it goes up with every lock: one lock taken and given back tells where it stands.
    std::string nextLockName()
    {
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(::inotify_add_watch(watch, narrowPath(orderPath(L"")).c_str(), IN_MOVED_TO), 0);
        std::unique_ptr<Order> probe = makeOrder();
        EXPECT_TRUE(probe->lockOrder());
        EXPECT_TRUE(probe->unlockOrder());
        alignas(inotify_event) char events[4096];
        const ssize_t got = ::read(watch, events, sizeof events);
        ::close(watch);
        for (ssize_t offset = 0; offset < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
            const std::string name = event->name;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (!name.starts_with(".Sperrung.cfg.") || !name.ends_with(".tmp"))
                continue;
            const std::string stem = name.substr(0, name.size() - 4);
            const std::size_t dot = stem.rfind('.');
            return stem.substr(0, dot + 1) + std::to_string(std::stoul(stem.substr(dot + 1)) + 1) + ".tmp";
        }
        ADD_FAILURE() << "no lock was written";
        return {};
    }

    // The pipes of the running race, as each process sees them.
    int asked_[2] = {-1, -1};
    int answers_[2] = {-1, -1};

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

TEST_F(OrderLockTest, OfProgramsLockingAtOnceExactlyOneWins)
{
    // Separate processes, as the programs of several users on a shared folder are, start
    // together in each round: either on a free order, or, all of them shown the lock a crashed
    // program left behind, answering "Ignorieren" at the same moment. On a tmpfs, without the
    // disk's sync times, they meet far more often.
    const RaceLocation location(dir());
    const std::wstring raceLock = location.name + L"/K-1/Sperrung.cfg";
    Order::setLockQuestion([this](const std::wstring&, const std::wstring& details) { return answerInRace(details); });
    constexpr int programs = 8;
    // A few rounds of each, done in seconds on a busy machine. Two winners of a take-over need
    // one program to be held up between two of its steps, which happens in about one round of a
    // few hundred: a long race runs this test alone, repeated (--gtest_repeat=100).
    for (const auto& [stale, rounds] : {std::pair{false, 10}, std::pair{true, 20}}) {
        SCOPED_TRACE(stale ? "taking over a stale lock" : "locking a free order");
        int roundsWithOneWinner = 0;
        for (int round = 0; round < rounds; ++round) {
            std::filesystem::remove(std::filesystem::path(path(raceLock)));
            if (stale)
                writeFile(raceLock, foreignLock);
            // Each program keeps its lock: it ends without closing the order.
            const std::vector<int> results = raceProcesses(
                programs,
                [&] { return Zorvel::Testing::orderController(path(location.name), L"K-1", 1).release()->lockOrder(); },
                stale ? programs : 0);
            const auto winners = std::count(results.begin(), results.end(), 1);
            const auto losers = std::count(results.begin(), results.end(), 0);
            ASSERT_EQ(winners + losers, programs) << "a program ended abnormally in round " << round;
            roundsWithOneWinner += winners == 1 ? 1 : 0;
            // No temporary or moved-aside lock is left behind, and the lock is a new one.
            ASSERT_EQ(entries(location.name + L"/K-1"), (std::vector<std::string>{"Sperrung.cfg"})) << round;
            ASSERT_NE(readFile(raceLock), foreignLock) << round;
        }
        EXPECT_EQ(roundsWithOneWinner, rounds);
    }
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

TEST_F(OrderLockTest, UnlockRemovesOnlyTheFileItWrote)
{
    const struct {
        const char* name;
        std::function<void(const std::string& written)> meanwhile;
        bool removed;
    } cases[] = {
        {"untouched", [](const std::string&) {}, true},
        {"another computer wrote its lock into the file", [this](const std::string&) { writeFile(lockFile, foreignLock); },
         false},
        // Its lock has the same text when it is written within the same second.
        {"a program of the same user took the order over",
         [this](const std::string& written) {
             writeFile(orderPath(L".neu"), written);
             std::filesystem::rename(std::filesystem::path(path(orderPath(L".neu"))),
                                     std::filesystem::path(path(lockFile)));
         },
         false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Order> open = makeOrder();
        ASSERT_TRUE(open->lockOrder()) << c.name;
        const std::string written = readFile(lockFile);
        c.meanwhile(written);
        const std::string left = readFile(lockFile);
        EXPECT_TRUE(open->unlockOrder()) << c.name;
        EXPECT_EQ(exists(lockFile), !c.removed) << c.name;
        if (!c.removed) {
            EXPECT_EQ(readFile(lockFile), left) << c.name;
        }
        std::filesystem::remove(std::filesystem::path(path(lockFile)));
    }
    EXPECT_TRUE(messages().messages().empty());
}

// Another member of the order folder's group plants a link or a pipe at the names the lock is
// written to before it becomes "Sperrung.cfg": ".Sperrung.cfg.<computer>.<process>.<count>.tmp"
// and that file's own temporary names, both predictable. Nothing planted is followed or waited
// at; the lock is taken all the same, except where a pipe holds its name: then the lock fails with
// its message, as any lock that cannot be written.
TEST_F(OrderLockTest, LockFollowsNothingPlantedAtItsNames)
{
    using TuvrinTesting::Planted;
    const std::string folder = narrowPath(orderPath(L""));
    int round = 0;
    for (const bool atLockName : {true, false}) {
        for (const auto& [label, planted] : TuvrinTesting::plantings) {
            SCOPED_TRACE(std::string(label) + (atLockName ? " at the lock's name" : " at its temporary names"));
            const std::wstring foreign = L"Fremd" + std::to_wstring(round++);
            std::filesystem::create_directory(std::filesystem::path(path(foreign)));
            TuvrinTesting::PlantedNames names(narrowPath(foreign));
            const std::string lockName = nextLockName();
            const std::vector<std::string> plantedNames =
                atLockName ? std::vector<std::string>{lockName} : TuvrinTesting::nextTemporaryNames(folder, lockName, 3);
            for (const std::string& name : plantedNames)
                names.plant(planted, folder + "/" + name);
            const bool taken = !(atLockName && planted == Planted::NamedPipe);
            const std::size_t messagesBefore = messages().messages().size();

            EXPECT_EQ(order().lockOrder(), taken);

            names.expectLeftAlone();
            names.expectNeverOpened();
            EXPECT_EQ(messages().messages().size(), messagesBefore + (taken ? 0 : 1));
            if (taken) {
                EXPECT_EQ(readFile(lockFile), ownLock());
                EXPECT_TRUE(order().unlockOrder());
            }
            for (const std::string& name : plantedNames)
                std::filesystem::remove(folder + "/" + name);
            EXPECT_TRUE(entries(orderPath(L"")).empty());
        }
    }
}

// An open holds the order directory from its first step that makes something in it; should
// another folder take the order's path before the lock, the lock is not written there, nor into
// the directory held, which the user no longer finds at the path.
TEST_F(OrderLockTest, LockRefusesAFolderPutAtThePathSinceTheOpenHeldIt)
{
    namespace fs = std::filesystem;
    fs::rename(fs::path(path(orderPath(L""))), fs::path(path(L"Auftraege/K-1.alt")));
    fs::create_directory(fs::path(path(orderPath(L""))));
    EXPECT_FALSE(order().lockOrder());
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Das Auftragsverzeichnis wurde verschoben oder ersetzt!\n\n"
                                                        L"Pfad: " + path(L"Auftraege/K-1")});
    EXPECT_TRUE(entries(orderPath(L"")).empty());
    EXPECT_TRUE(entries(L"Auftraege/K-1.alt").empty());
}

TEST_F(OrderLockTest, LockThatCannotBeWrittenIsReported)
{
    // A folder where the lock file must go, and an order directory that does not exist (no
    // longer, by the time the open locks it).
    std::filesystem::create_directory(std::filesystem::path(path(lockFile)));
    EXPECT_FALSE(order().lockOrder());
    order().sId_ = L"Fehlt";
    EXPECT_FALSE(order().lockOrder());
    EXPECT_EQ(messageTexts(),
              (std::vector<std::wstring>{L"Sperrdatei konnte nicht erstellt werden!\n\nDatei: " + path(lockFile),
                                         L"Das Auftragsverzeichnis wurde verschoben oder ersetzt!\n\nPfad: " +
                                             path(L"Auftraege/Fehlt")}));
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
    EXPECT_TRUE(order().unlockOrder());
}

} // namespace
