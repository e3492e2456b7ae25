// Read and write of settings files of about 1 MB and 10 MB (2,000 or 20,000 sections of 10 keys)
// with umlauts, on a tmpfs: in Windows-1252 as the program writes them, and in UTF-8 as a Linux
// editor saves them. The comparisons run their reference in the same loop as our code and show
// both times and the ratio ours / reference.
// - IniReadFile: our reader against libinih's bare parse of the same file (a handler that does
//   nothing); goal at most 1.5. Freeing the document read is timed apart ("document_free_ms"),
//   as the reference builds nothing to free. It also shows the memory the reader holds only
//   while it reads (its peak beyond the finished document) as a multiple of the file size, goal
//   at most 2, and the finished document's memory likewise.
// - IniWriteFile: the atomic write (temporary file, fsync, rename) against the same text encoded
//   and written straight into the file.
// - IniFsync: the fsync of such a file alone, so the cost of the safety shows on its own.
// - IniReadOutOfOrder: files of 1, 10 and 50 MB whose keys or sections are reversed, against the
//   same files sorted; goal at most 2.
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"

#include "base/Convert.h"
#include "base/Cp1252Codec.h"
#include "base/INI.h"
#include "base/NativeText.h"

#include <benchmark/benchmark.h>
#include <ini.h>

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using ZorvelBench::Clock;
using ZorvelBench::secondsSince;

constexpr int sectionsPerMegabyte = 2000;
constexpr int keysPerSection = 10;

std::wstring fiveDigits(int number)
{
    std::wstring digits = std::to_wstring(number);
    return std::wstring(5 - digits.size(), L'0') + digits;
}

Tuvrin::INI largeDocument(int sections)
{
    Tuvrin::INI ini;
    ini.setString(L"", L"Programm", L"Zorvel-Kelvo 1.110");
    for (int s = 0; s < sections; ++s) {
        const std::wstring section = L"Gr\u00F6\u00DFe " + fiveDigits(s);
        for (int k = 0; k < keysPerSection; ++k) {
            ini.setString(section, L"Schl\u00FCssel" + std::to_wstring(k),
                          L"Stra\u00DFe " + fiveDigits(s) + L" \u00C4nderung f\u00FCr M\u00FCller, Ma\u00DF "
                              + std::to_wstring(k * 137));
        }
    }
    return ini;
}

// The file of the benchmark's size in megabytes (its first argument), written by the program in
// Windows-1252 or, when the second argument is 1, as a Linux editor would save it, in UTF-8.
class IniFile {
public:
    explicit IniFile(const benchmark::State& state)
        : sections_(sectionsPerMegabyte * static_cast<int>(state.range(0)))
        , directory_(ZorvelBench::makeDirectory("ini"))
        , document_(largeDocument(sections_))
    {
        document_.sPath_ = Tuvrin::fromNativeText(nativePath());
        const bool utf8 = state.range(1) == 1;
        bytes_ = utf8 ? Tuvrin::toUtf8(document_.toString()) : Tuvrin::encodeCp1252(document_.toString());
        ZorvelBench::writePlainFile(nativePath(), bytes_);
    }
    ~IniFile() { ZorvelBench::cleanDirectory(directory_); }

    std::string nativePath() const { return directory_ + "/Gross.cfg"; }
    std::wstring path() const { return document_.sPath_; }
    Tuvrin::INI& document() { return document_; }
    const std::string& bytes() const { return bytes_; }
    // The root section and every named one.
    std::size_t sectionCount() const { return static_cast<std::size_t>(sections_) + 1; }

private:
    int sections_;
    std::string directory_;
    Tuvrin::INI document_;
    std::string bytes_;
};

void setSizeCounters(benchmark::State& state, const IniFile& file)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes().size()));
    state.counters["file_kB"] = static_cast<double>(file.bytes().size()) / 1024.0;
}

// Reads the file into a new document. The caller destroys the document outside the timed part:
// freeing it is no part of reading, and the reference builds nothing to free.
bool readOurs(const IniFile& file, std::optional<Tuvrin::INI>& document)
{
    document.emplace();
    document->sPath_ = file.path();
    return document->read() && document->oDocument_.size() == file.sectionCount();
}

// libinih's handler for a bare parse: it takes every value and keeps nothing.
int ignoreValue(void*, const char*, const char*, const char*)
{
    return 1;
}

// The reader's memory as multiples of the file size: what it needs only while it reads, and the
// finished document.
void setMemoryCounters(benchmark::State& state, const IniFile& file)
{
    Tuvrin::INI ini;
    ini.sPath_ = file.path();
    const auto profile = ZorvelBench::profileAllocations([&ini] { ini.read(); });
    const auto fileSize = static_cast<double>(file.bytes().size());
    state.counters["temporary_memory_to_file"] = static_cast<double>(profile.temporaryBytes()) / fileSize;
    state.counters["document_memory_to_file"] = static_cast<double>(profile.keptBytes) / fileSize;
}

void IniReadFile(benchmark::State& state)
{
    IniFile file(state);
    std::optional<Tuvrin::INI> document;
    double freeing = 0;
    ZorvelBench::compareSideBySide(
        state, [&] { return readOurs(file, document); },
        [&] { return ini_parse(file.nativePath().c_str(), ignoreValue, nullptr) == 0; }, "inih",
        [&] {
            const auto start = Clock::now();
            document.reset();
            freeing += secondsSince(start);
        });
    setSizeCounters(state, file);
    state.counters["document_free_ms"] = freeing * 1000.0 / static_cast<double>(state.iterations());
    setMemoryCounters(state, file);
}
BENCHMARK(IniReadFile)
    ->ArgNames({"MB", "utf8"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void IniWriteFile(benchmark::State& state)
{
    IniFile file(state);
    ZorvelBench::compareSideBySide(
        state, [&] { return file.document().write(); },
        // The same text and code-page conversion, without temporary file, fsync and rename.
        [&] {
            return ZorvelBench::writePlainFile(file.nativePath(),
                                               Tuvrin::encodeCp1252(file.document().toString()));
        },
        "plain_write");
    setSizeCounters(state, file);
}
BENCHMARK(IniWriteFile)->ArgNames({"MB", "utf8"})->Args({1, 0})->UseManualTime()->Unit(benchmark::kMillisecond);

// fsync of a freshly written file of the same size, timed alone. A fixed number of rounds: on a
// tmpfs the fsync takes almost nothing, and the untimed write around it would otherwise be
// repeated until the timed part adds up to the benchmark's minimum time.
void IniFsync(benchmark::State& state)
{
    IniFile file(state);
    const std::string path = file.nativePath() + ".sync";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = fd >= 0
            && ::write(fd, file.bytes().data(), file.bytes().size())
                   == static_cast<ssize_t>(file.bytes().size());
        const auto start = Clock::now();
        const bool synced = written && ::fsync(fd) == 0;
        state.SetIterationTime(secondsSince(start));
        if (fd >= 0)
            ::close(fd);
        if (!synced)
            state.SkipWithError("fsync failed");
    }
    setSizeCounters(state, file);
}
BENCHMARK(IniFsync)
    ->ArgNames({"MB", "utf8"})
    ->Args({1, 0})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A file whose keys or whose sections are out of order (reversed, as a hand-made or hostile file
// may have them) against the same content sorted, as every file the program writes is: reading
// costs time in proportion to the file either way. The out-of-order read is ours, the sorted one
// the reference; goal: ratio at most 2. Second argument 0: keys of the root section, 1: sections
// of one key each.
class OutOfOrderIniFiles {
public:
    explicit OutOfOrderIniFiles(const benchmark::State& state)
        : directory_(ZorvelBench::makeDirectory("ini-order"))
    {
        const bool sections = state.range(1) == 1;
        const std::size_t lineSize = sections ? std::string_view("[Abschnitt 00000000]\nWert=00000000\n").size()
                                              : std::string_view("Schluessel00000000=00000000\n").size();
        const auto lines = static_cast<int>(static_cast<std::size_t>(state.range(0)) * 1'000'000 / lineSize);
        std::string sorted;
        std::string reversed;
        sorted.reserve(lines * lineSize);
        reversed.reserve(lines * lineSize);
        for (int i = 0; i < lines; ++i) {
            sorted += line(i, sections);
            reversed += line(lines - 1 - i, sections);
        }
        ZorvelBench::writePlainFile(sortedPath(), sorted);
        ZorvelBench::writePlainFile(reversedPath(), reversed);
        size_ = sorted.size();
        entries_ = static_cast<std::size_t>(lines);
    }
    ~OutOfOrderIniFiles() { ZorvelBench::cleanDirectory(directory_); }

    std::string sortedPath() const { return directory_ + "/sortiert.cfg"; }
    std::string reversedPath() const { return directory_ + "/umgekehrt.cfg"; }
    std::size_t size() const { return size_; }
    // Whether the document holds every key or section of the file.
    bool isWhole(const Tuvrin::INI& document, bool sections) const
    {
        return sections ? document.oDocument_.size() == entries_ + 1
                        : document.oDocument_.find(L"")->entries().size() == entries_;
    }

private:
    static std::string line(int number, bool section)
    {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08d", number);
        return section ? "[Abschnitt " + std::string(digits) + "]\nWert=" + digits + "\n"
                       : "Schluessel" + std::string(digits) + "=" + digits + "\n";
    }

    std::string directory_;
    std::size_t size_ = 0;
    std::size_t entries_ = 0;
};

// One read timed alone; its document is freed after the timing, before the next read. (With both
// documents of an iteration alive at once, the first read of each iteration came out the slower
// one, whichever of the two it was.)
double timedRead(const OutOfOrderIniFiles& files, const std::string& path, bool sections, benchmark::State& state)
{
    const auto start = Clock::now();
    Tuvrin::INI document;
    document.sPath_ = Tuvrin::fromNativeText(path);
    const bool whole = document.read() && files.isWhole(document, sections);
    const double seconds = secondsSince(start);
    if (!whole)
        state.SkipWithError("the file was not read whole");
    return seconds;
}

void IniReadOutOfOrder(benchmark::State& state)
{
    const OutOfOrderIniFiles files(state);
    const bool sections = state.range(1) == 1;
    double reversedTotal = 0;
    double sortedTotal = 0;
    for (auto _ : state) {
        const double reversed = timedRead(files, files.reversedPath(), sections, state);
        sortedTotal += timedRead(files, files.sortedPath(), sections, state);
        reversedTotal += reversed;
        state.SetIterationTime(reversed);
    }
    ZorvelBench::setComparisonCounters(state, reversedTotal, sortedTotal, "sorted");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.size()));
}
BENCHMARK(IniReadOutOfOrder)
    ->ArgNames({"MB", "sections"})
    ->ArgsProduct({{1, 10, 50}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
