#include "base/System.h"

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::wstring widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

TEST(SystemInfo, ComputerAndUserName)
{
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(Tuvrin::getComputerName(), widen(host));
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Tuvrin::getUserName(), widen(user->pw_name));
    EXPECT_FALSE(Tuvrin::getUserName().empty());
}

TEST(SystemInfo, WorkingDirectoryIsAskedAnew)
{
    TuvrinTesting::ScratchDirectory dir;
    const fs::path saved = fs::current_path();
    fs::current_path(dir.path());
    const std::string here = fs::current_path().string();
    EXPECT_EQ(Tuvrin::getWorkingDirectoryA(), here);
    EXPECT_EQ(Tuvrin::getWorkingDirectory(), widen(here));
    fs::current_path(saved);
    EXPECT_EQ(Tuvrin::getWorkingDirectoryA(), saved.string());
}

TEST(SystemInfo, ProgramPathAndDirectory)
{
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const std::string directory = program.substr(0, program.rfind('/'));
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(Tuvrin::getProgramPathA(), program);
        EXPECT_EQ(Tuvrin::getProgramPath(), widen(program));
        EXPECT_EQ(Tuvrin::getProgramDirectoryA(), directory);
        EXPECT_EQ(Tuvrin::getProgramDirectory(), widen(directory));
    }
    // A replacement stands in for the directory until it is taken back; the path stays.
    EXPECT_EQ(Tuvrin::setProgramDirectory("/srv/Programm"), "");
    EXPECT_EQ(Tuvrin::getProgramDirectoryA(), "/srv/Programm");
    EXPECT_EQ(Tuvrin::getProgramDirectory(), L"/srv/Programm");
    EXPECT_EQ(Tuvrin::getProgramPathA(), program);
    EXPECT_EQ(Tuvrin::setProgramDirectory(""), "/srv/Programm");
    EXPECT_EQ(Tuvrin::getProgramDirectoryA(), directory);
}

// Replaces the launcher by a recorder for one test, so no test starts another program.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Tuvrin::setLauncher([this](const std::vector<std::string>& argv) {
            calls_.push_back(argv);
            return launchSucceeds_;
        });
    }
    void TearDown() override { Tuvrin::setLauncher(saved_); }

    Tuvrin::Launcher saved_;
    std::vector<std::vector<std::string>> calls_;
    bool launchSucceeds_ = true;
};

TEST_F(ShellTest, VerbsBecomeXdgOpenArguments)
{
    const struct {
        std::wstring file, directory, parameters, verb;
        std::vector<std::string> argv; // empty: nothing is started
    } cases[] = {
        {L"/srv/Auftrag/0000.txt", L"", L"", L"open", {"xdg-open", "/srv/Auftrag/0000.txt"}},
        {L"\\srv\\Auftrag\\01.pdf", L"", L"", L"open", {"xdg-open", "/srv/Auftrag/01.pdf"}},
        {L"/srv/Auftrag", L"", L"", L"explore", {"xdg-open", "/srv/Auftrag"}},
        {L"/srv/Auftrag", L"", L"", L"", {"xdg-open", "/srv/Auftrag"}},
        {L"01.txt", L"/srv/Auftrag", L"", L"open", {"xdg-open", "/srv/Auftrag/01.txt"}},
        {L"Zorvel.pdf", L"", L"", L"open", {"xdg-open", "Zorvel.pdf"}},
        {L"notepad.exe", L"", L"/srv/01 neu.txt", L"open", {"xdg-open", "/srv/01 neu.txt"}},
        {L"notepad.exe", L"", L"\"/srv/01.txt\"", L"open", {"xdg-open", "/srv/01.txt"}},
        {L"C:\\Windows\\NOTEPAD.EXE", L"", L"x.txt", L"open", {"xdg-open", "x.txt"}},
        // Outside text stays one argument and can never act as an option or a command.
        {L"--help", L"", L"", L"open", {"xdg-open", "./--help"}},
        {L"a; rm -rf ~ `x` $(y)", L"", L"", L"open", {"xdg-open", "a; rm -rf ~ `x` $(y)"}},
        {L"Gr\u00FC\u00DFe.txt", L"", L"", L"open", {"xdg-open", "Gr\xC3\xBC\xC3\x9F" "e.txt"}},
        {L"", L"", L"", L"open", {}},
        {L"notepad.exe", L"", L"", L"open", {}},
        {L"/srv/a.txt", L"", L"", L"print", {}},
    };
    for (const auto& c : cases) {
        calls_.clear();
        const bool started = Tuvrin::shellExecute(c.file, c.directory, c.parameters, c.verb);
        const std::string label(c.file.begin(), c.file.end());
        EXPECT_EQ(started, !c.argv.empty()) << label;
        if (c.argv.empty()) {
            EXPECT_TRUE(calls_.empty()) << label;
        } else {
            ASSERT_EQ(calls_.size(), 1u) << label;
            EXPECT_EQ(calls_[0], c.argv) << label;
        }
    }
}

TEST_F(ShellTest, NarrowFormAndFailedStart)
{
    EXPECT_TRUE(Tuvrin::shellExecute(std::string("/srv/x.txt"), "", "", "open"));
    launchSucceeds_ = false;
    EXPECT_FALSE(Tuvrin::shellExecute(std::string("/srv/y.txt"), "", "", "open"));
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0], (std::vector<std::string>{"xdg-open", "/srv/x.txt"}));
}

TEST_F(ShellTest, SetLauncherReturnsThePreviousOne)
{
    std::vector<std::string> seen;
    const Tuvrin::Launcher recorder = Tuvrin::setLauncher(
        [&seen](const std::vector<std::string>& argv) { return seen = argv, false; });
    ASSERT_TRUE(recorder);
    EXPECT_TRUE(recorder({"a"}));
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_FALSE(Tuvrin::shellExecute(L"/x", L"", L"", L"open"));
    EXPECT_EQ(seen, (std::vector<std::string>{"xdg-open", "/x"}));
}

TEST(DefaultLauncher, StartsProgramWithoutShellAndReportsItsFailure)
{
    const Tuvrin::Launcher original = Tuvrin::setLauncher(nullptr);
    const Tuvrin::Launcher defaultLauncher = Tuvrin::setLauncher(original);
    ASSERT_TRUE(defaultLauncher);
    TuvrinTesting::ScratchDirectory dir;
    const std::string marker = dir.path("started");
    EXPECT_TRUE(defaultLauncher({"touch", marker}));
    EXPECT_TRUE(fs::exists(marker)); // it has ended when the launcher reports success
    // As xdg-open ends when nothing can open the file.
    EXPECT_FALSE(defaultLauncher({"false"}));
    EXPECT_FALSE(defaultLauncher({"zorvel-no-such-program"}));
    EXPECT_FALSE(defaultLauncher({}));
}

// The process whose id the started program wrote into the file, once it is there.
pid_t writtenProcessId(const std::string& file)
{
    for (int wait = 0; wait < 500 && !fs::exists(file); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pid_t id = 0;
    std::ifstream(file) >> id;
    return id;
}

// Ends the process and waits until the launcher has collected it: the test leaves nothing behind.
bool endAndCollect(pid_t id)
{
    if (id <= 0 || ::kill(id, SIGTERM) != 0)
        return false;
    for (int wait = 0; wait < 1000; ++wait) {
        if (::kill(id, 0) != 0 && errno == ESRCH)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(DefaultLauncher, ProgramStillRunningAfterThePatienceHasStarted)
{
    // As xdg-open without a desktop environment, which ends only with the program it started.
    // Waiting for its end would take 20 seconds.
    TuvrinTesting::ScratchDirectory dir;
    const std::string idFile = dir.path("pid");
    const auto start = std::chrono::steady_clock::now();
    // It writes its process id (whole, through a rename), so that it can be ended afterwards.
    const std::string writeIdAndSleep = "echo $$ > \"$0.new\" && mv \"$0.new\" \"$0\" && exec sleep 20";
    EXPECT_TRUE(Tuvrin::startProgram({"sh", "-c", writeIdAndSleep, idFile}, std::chrono::milliseconds(50)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_TRUE(endAndCollect(writtenProcessId(idFile)));
    EXPECT_FALSE(Tuvrin::startProgram({"sh", "-c", "exit 3"}, std::chrono::seconds(10)));
}

// A parent may start the program with SIGCHLD ignored; the system then discards the exit status
// of every child, and xdg-open's success looked like a failure.
TEST(DefaultLauncher, ProgramStartedWithChildSignalIgnoredLearnsHowItsProgramsEnd)
{
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGCHLD, &ignored, &saved), 0);
    Tuvrin::restoreChildSignal();
    const bool succeeded = Tuvrin::startProgram({"true"}, std::chrono::seconds(10));
    const bool failed = Tuvrin::startProgram({"false"}, std::chrono::seconds(10));
    struct sigaction now {};
    ::sigaction(SIGCHLD, &saved, &now);
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(failed);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Threads that wait until they are released, made until the address space has no room for
// another one: the launcher cannot make the thread that collects its program.
class NoRoomForAThread {
public:
    NoRoomForAThread()
    {
        ::getrlimit(RLIMIT_AS, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = addressSpaceInUse() + 4 * 1024 * 1024;
        ::setrlimit(RLIMIT_AS, &limit);
        held_.reserve(64);
        const std::shared_future<void> released = release_.get_future().share();
        try {
            while (held_.size() < held_.capacity())
                held_.emplace_back([released] { released.wait(); });
        } catch (const std::system_error&) {
            full_ = true;
        }
    }
    ~NoRoomForAThread()
    {
        release_.set_value();
        for (std::thread& thread : held_)
            thread.join();
        ::setrlimit(RLIMIT_AS, &saved_);
    }
    NoRoomForAThread(const NoRoomForAThread&) = delete;
    NoRoomForAThread& operator=(const NoRoomForAThread&) = delete;

    bool full() const { return full_; }

private:
    static rlim_t addressSpaceInUse()
    {
        rlim_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    }

    rlimit saved_{};
    std::promise<void> release_;
    std::vector<std::thread> held_;
    bool full_ = false;
};

TEST(DefaultLauncher, NoThreadToCollectTheProgramStartsNothing)
{
    TuvrinTesting::ScratchDirectory dir;
    const std::string marker = dir.path("started");
    bool started = true;
    {
        NoRoomForAThread noRoom;
        ASSERT_TRUE(noRoom.full());
        EXPECT_NO_THROW(started = Tuvrin::startProgram({"touch", marker}, std::chrono::seconds(10)));
    }
    EXPECT_FALSE(started);
    // No program was started, so none is left without a thread to collect it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
