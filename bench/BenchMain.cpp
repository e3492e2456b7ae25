/*
 * Provides what the benchmarks run on: scratch directories, plain POSIX file calls, a live
 * application object and measurements taken in a new process. For the last, runFresh starts this
 * same executable with a task name and an argument; in the child, main hands over to
 * runFreshTaskOf, which runs the registered task and prints its cost, and the parent reads that
 * line from a pipe. The working directory, trace sink and application instance belong to the whole
 * process, so two ProgramDirectory objects alive at once would disturb each other.
 */
#include "bench/BenchSupport.h"

#include "app/Main.h"
#include "base/Files.h"
#include "base/GermanLocale.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>

namespace ZorvelBench {

// An unset and an empty variable both lead to /dev/shm. What an earlier run left under the name is
// deleted first, so the directory starts empty; a file system error throws.
std::string makeDirectory(const std::string& name)
{
    const char* root = std::getenv("ZORVEL_BENCH_DIR");
    std::filesystem::path path = std::filesystem::path(root && *root ? root : "/dev/shm") / ("zorvel-" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

void cleanDirectory(const std::string& path)
{
    // With an error code remove_all reports failures instead of throwing them, which matters
    // because a destructor calls this.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

bool writePlainFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write error that shows only then still counts in the
    // result.
    out.close();
    return !out.fail();
}

bool posixRead(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    // 0 is the end of the file, -1 a read error; after an error `bytes` holds what was read until
    // then.
    return got == 0;
}

bool posixWrite(const std::string& path, const std::string& bytes)
{
    const std::size_t slash = path.rfind('/');
    // The temporary file lies beside its target, because rename cannot cross file systems:
    // "/a/b.txt" is written as "/a/.b.txt.tmp". Without a slash, npos + 1 wraps to 0 and the whole
    // path is the name.
    const std::string temporary = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // The data is synced before the rename, so the final name does not come to stand for contents
    // that have not reached the disk.
    const bool synced = written && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    return synced && closed && ::rename(temporary.c_str(), path.c_str()) == 0;
}

// Makes a rename in that directory durable, which syncing the file alone does not. A path without
// a slash gives an empty directory name and false.
bool posixSyncDirectoryOf(const std::string& path)
{
    const int fd = ::open(path.substr(0, path.rfind('/') + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Both times are totals in seconds over all iterations: 0.5 and 0.25 after 100 iterations give 5
// ms, 2.5 ms and a ratio of 2. A reference of 0 gives the ratio 0 instead of a division by zero.
void setComparisonCounters(benchmark::State& state, double ours, double reference, const std::string& referenceName)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours * 1000.0 / iterations;
    state.counters[referenceName + "_ms"] = reference * 1000.0 / iterations;
    state.counters["ratio_to_" + referenceName] = reference > 0 ? ours / reference : 0;
}

ProgramDirectory::ProgramDirectory(const std::string& name, Kind kind)
    : directory_(kind == Kind::Fresh ? makeDirectory(name) : name)
    , kind_(kind)
    , previousDirectory_(std::filesystem::current_path())
{
    previousSink_ = Tuvrin::setTraceSink([](std::string_view) {});
    // Changed before the application is constructed, so its constructor already sees this working
    // directory.
    std::filesystem::current_path(directory_);
    app_ = new Zorvel::Main();
    wxApp::SetInstance(app_);
}

ProgramDirectory::~ProgramDirectory()
{
    // wxWidgets must not keep a pointer to the object deleted next.
    wxApp::SetInstance(nullptr);
    delete app_;
    std::filesystem::current_path(previousDirectory_);
    Tuvrin::setTraceSink(previousSink_);
    // Only a directory made here is removed; for the other kind the name was the path of an
    // existing directory, which stays.
    if (kind_ == Kind::Fresh)
        cleanDirectory(directory_);
}

void ProgramDirectory::writeText(const std::filesystem::path& file, const std::wstring& text) const
{
    const std::filesystem::path full = std::filesystem::path(directory_) / file;
    std::filesystem::create_directories(full.parent_path());
    Tuvrin::writeTextFile(full.wstring(), text);
}

namespace {

const std::string_view freshTaskOption = "--fresh-task=";

std::map<std::string, FreshTask>& freshTasks()
{
    // A local static exists from its first use, so registerFreshTask may be called while globals
    // are initialised, before main.
    static std::map<std::string, FreshTask> tasks;
    return tasks;
}

std::int64_t pageFaultsSoFar()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Everything the process writes to the pipe until it ends.
std::string readAll(int fd)
{
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// The report of a fresh task, "<nanoseconds> <page faults>", in integers: the program's locale
// writes decimal commas.
std::string reportOf(const RunCost& cost)
{
    // Half a second with 12 page faults becomes "500000000 12", and parseReport turns it back into
    // 0.5 and 12.
    return std::to_string(static_cast<std::int64_t>(cost.seconds * 1e9)) + " " + std::to_string(cost.pageFaults);
}

std::optional<RunCost> parseReport(const std::string& report)
{
    std::int64_t nanoseconds = 0;
    RunCost cost;
    const char* end = report.data() + report.size();
    const auto time = std::from_chars(report.data(), end, nanoseconds);
    if (time.ec != std::errc() || time.ptr == end || *time.ptr != ' ')
        return std::nullopt;
    if (std::from_chars(time.ptr + 1, end, cost.pageFaults).ec != std::errc())
        return std::nullopt;
    cost.seconds = static_cast<double>(nanoseconds) / 1e9;
    return cost;
}

} // namespace

std::optional<RunCost> measureOnce(const std::function<bool()>& code)
{
    const std::int64_t faults = pageFaultsSoFar();
    const auto start = Clock::now();
    const bool succeeded = code();
    // Braced values are evaluated left to right: the clock is read before the faults are counted
    // again, so that call is not part of the time.
    const RunCost cost{secondsSince(start), pageFaultsSoFar() - faults};
    if (!succeeded)
        return std::nullopt;
    return cost;
}

bool registerFreshTask(const std::string& name, FreshTask task)
{
    freshTasks()[name] = std::move(task);
    return true;
}

std::optional<RunCost> runFresh(const std::string& name, const std::string& argument)
{
    int pipe[2];
    // Close-on-exec keeps the child from inheriting either pipe end; the copy that dup2 makes as
    // its standard output stays open.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::string program = "zorvel_bench";
    std::string option = std::string(freshTaskOption) + name;
    std::string value = argument;
    char* argv[] = {program.data(), option.data(), value.data(), nullptr};
    pid_t child = 0;
    const bool started = ::posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // Read before waiting: a child blocked on a full pipe would not exit. If the start failed, no
    // writer is left and the text is empty.
    const std::string report = readAll(pipe[0]);
    ::close(pipe[0]);
    int status = 0;
    if (!started || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return parseReport(report);
}

std::optional<int> runFreshTaskOf(int argc, char** argv)
{
    if (argc < 2 || !std::string_view(argv[1]).starts_with(freshTaskOption))
        return std::nullopt;
    const auto task = freshTasks().find(std::string(std::string_view(argv[1]).substr(freshTaskOption.size())));
    // Exit code 2 means a wrong call or an unknown task, 1 a task that failed; runFresh treats
    // both as no result.
    if (argc != 3 || task == freshTasks().end())
        return 2;
    const std::optional<RunCost> cost = task->second(argv[2]);
    if (!cost)
        return 1;
    std::printf("%s\n", reportOf(*cost).c_str());
    return 0;
}

} // namespace ZorvelBench

int main(int argc, char** argv)
{
    Tuvrin::installGermanLocale();
    // Comes before the benchmark library parses the arguments, which would reject the task option
    // as unrecognized.
    if (const std::optional<int> exitCode = ZorvelBench::runFreshTaskOf(argc, argv))
        return *exitCode;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
