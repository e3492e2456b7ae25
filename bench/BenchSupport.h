#pragma once
// Shared helpers of the benchmarks.
#include "base/Trace.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Zorvel {
class Main;
} // namespace Zorvel

namespace ZorvelBench {

// A fresh directory for the files of one benchmark: below $ZORVEL_BENCH_DIR (scripts/bench.sh
// points it at a tmpfs), else below /dev/shm. Removed with everything in it by cleanDirectory.
std::string makeDirectory(const std::string& name);
void cleanDirectory(const std::string& path);

// The bytes written straight into the file, replacing its content: no temporary file, no fsync,
// no rename. The reference for the cost of the atomic write.
bool writePlainFile(const std::string& path, const std::string& bytes);

// The references for our file layer, done by hand with plain POSIX calls: reading a whole file,
// and the atomic write (a temporary file beside the target, write, fsync, close, rename).
bool posixRead(const std::string& path, std::string& bytes);
bool posixWrite(const std::string& path, const std::string& bytes);
// The fsync of the directory that holds the file, which makes its new name durable.
bool posixSyncDirectoryOf(const std::string& path);

// Manual timing of our code against a reference inside one benchmark.
using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Both total times (in seconds) as milliseconds per iteration, "ours_ms" and
// "<reference>_ms", and their ratio "ratio_to_<reference>" (0 when the reference took no time).
void setComparisonCounters(benchmark::State& state, double ours, double reference, const std::string& referenceName);

// Runs `ours` and then `reference` once in every iteration, each timed alone, and sets the
// comparison counters; the iteration's time is ours (the benchmark uses manual time). Both
// return false when they fail, which ends the benchmark with an error. `untimed` runs at the end
// of every iteration outside the timing (such as freeing what ours built, when the reference
// builds nothing).
template <typename Ours, typename Reference, typename Untimed>
void compareSideBySide(benchmark::State& state, Ours&& ours, Reference&& reference, const std::string& referenceName,
                       Untimed&& untimed)
{
    double oursTotal = 0;
    double referenceTotal = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!ours())
            state.SkipWithError("our code failed");
        const double oursOnce = secondsSince(start);
        start = Clock::now();
        if (!reference())
            state.SkipWithError(("the reference " + referenceName + " failed").c_str());
        referenceTotal += secondsSince(start);
        oursTotal += oursOnce;
        state.SetIterationTime(oursOnce);
        untimed();
    }
    setComparisonCounters(state, oursTotal, referenceTotal, referenceName);
}

template <typename Ours, typename Reference>
void compareSideBySide(benchmark::State& state, Ours&& ours, Reference&& reference, const std::string& referenceName)
{
    compareSideBySide(state, ours, reference, referenceName, [] {});
}

// The program's working directory for one benchmark, entered while the object lives, with trace
// output dropped and an application object that hands out the settings stores. Fresh: a new
// directory `name` (makeDirectory), removed with everything in it at the end. Existing: the
// directory at the path `name`, made by another process of the benchmark, which keeps it.
// Everything else is undone at the end.
class ProgramDirectory {
public:
    enum class Kind { Fresh, Existing };
    explicit ProgramDirectory(const std::string& name, Kind kind = Kind::Fresh);
    ~ProgramDirectory();
    ProgramDirectory(const ProgramDirectory&) = delete;
    ProgramDirectory& operator=(const ProgramDirectory&) = delete;

    const std::string& path() const { return directory_; }
    // Writes a Windows-1252 file below the directory, making the folders it needs.
    void writeText(const std::filesystem::path& file, const std::wstring& text) const;

private:
    std::string directory_;
    Kind kind_;
    std::filesystem::path previousDirectory_;
    Tuvrin::TraceSink previousSink_;
    Zorvel::Main* app_ = nullptr;
};

// ---- Runs in a fresh process
// The heap of a benchmark loop is warm: what one iteration frees serves the next. The program
// runs a command such as an export once, in a process whose heap grows for it, where every page
// of memory touched for the first time costs a page fault. A fresh task runs in a new process of
// this benchmark program (runFresh), which measures its work once and reports the cost.

// What one run of some code cost: its time and the page faults it caused.
struct RunCost {
    double seconds = 0;
    std::int64_t pageFaults = 0;
};

// Runs the code once and measures it; nothing when the code returns false.
std::optional<RunCost> measureOnce(const std::function<bool()>& code);

// A task for a fresh process: takes the argument given to runFresh, prepares what it needs and
// returns what measureOnce measured of its work (nothing when it failed).
using FreshTask = std::function<std::optional<RunCost>(const std::string& argument)>;
// Registers a task under its name, at static initialisation as the benchmarks are; returns true.
bool registerFreshTask(const std::string& name, FreshTask task);
// Starts this program anew for the named task and waits for its report; nothing when the process
// could not be started or the task failed.
std::optional<RunCost> runFresh(const std::string& name, const std::string& argument);
// When the program was started by runFresh: runs the task and returns the exit code of the process.
std::optional<int> runFreshTaskOf(int argc, char** argv);

} // namespace ZorvelBench
