#pragma once
// Shared helpers of the benchmarks.
#include "base/Trace.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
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

// The program's working directory for one benchmark (makeDirectory), entered while the object
// lives, with trace output dropped and an application object that hands out the settings stores.
// Everything is undone and removed at the end.
class ProgramDirectory {
public:
    explicit ProgramDirectory(const std::string& name);
    ~ProgramDirectory();
    ProgramDirectory(const ProgramDirectory&) = delete;
    ProgramDirectory& operator=(const ProgramDirectory&) = delete;

    const std::string& path() const { return directory_; }
    // Writes a Windows-1252 file below the directory, making the folders it needs.
    void writeText(const std::filesystem::path& file, const std::wstring& text) const;

private:
    std::string directory_;
    std::filesystem::path previousDirectory_;
    Tuvrin::TraceSink previousSink_;
    Zorvel::Main* app_ = nullptr;
};

} // namespace ZorvelBench
