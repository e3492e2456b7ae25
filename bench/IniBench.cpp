// Read and write of a settings file of about 1 MB: 2,000 sections of 10 keys, Windows-1252 with
// umlauts, on a tmpfs.
// IniReadFile times our reader and, as reference, the same file parsed by libinih into the same
// kind of sorted map of wide texts (decoded from Windows-1252 too); the counters show both and
// their ratio (goal: at most 2). IniWriteFile is the atomic write (temporary file, fsync, rename);
// IniWritePlainFile writes the same bytes straight into the file, and IniFsync times the fsync of
// such a file alone, so the cost of the safety shows on its own.
#include "bench/BenchSupport.h"

#include "base/Cp1252Codec.h"
#include "base/INI.h"
#include "base/NativeText.h"

#include <benchmark/benchmark.h>
#include <ini.h>

#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using ZorvelBench::Clock;
using ZorvelBench::secondsSince;

constexpr int sectionCount = 2000;
constexpr int keysPerSection = 10;

std::wstring fourDigits(int number)
{
    std::wstring digits = std::to_wstring(number);
    return std::wstring(4 - digits.size(), L'0') + digits;
}

Tuvrin::INI largeDocument()
{
    Tuvrin::INI ini;
    ini.setString(L"", L"Programm", L"Zorvel-Kelvo 1.110");
    for (int s = 0; s < sectionCount; ++s) {
        const std::wstring section = L"Gr\u00F6\u00DFe " + fourDigits(s);
        for (int k = 0; k < keysPerSection; ++k) {
            ini.setString(section, L"Schl\u00FCssel" + std::to_wstring(k),
                          L"Stra\u00DFe " + fourDigits(s) + L" \u00C4nderung f\u00FCr M\u00FCller, Ma\u00DF "
                              + std::to_wstring(k * 137));
        }
    }
    return ini;
}

class IniFile {
public:
    IniFile()
        : directory_(ZorvelBench::makeDirectory("ini"))
        , document_(largeDocument())
    {
        document_.sPath_ = Tuvrin::fromNativeText(nativePath());
        document_.write();
        bytes_ = Tuvrin::encodeCp1252(document_.toString());
    }
    ~IniFile() { ZorvelBench::cleanDirectory(directory_); }

    std::string nativePath() const { return directory_ + "/Gross.cfg"; }
    Tuvrin::INI& document() { return document_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string directory_;
    Tuvrin::INI document_;
    std::string bytes_;
};

// libinih fills this the way a caller would: every name and value decoded to wide text.
struct InihDocument {
    Tuvrin::INI::SectionMap sections;
    std::string lastSection;
    Tuvrin::INI::KeyMap* current = nullptr;
};

int storeInihValue(void* user, const char* section, const char* name, const char* value)
{
    auto& document = *static_cast<InihDocument*>(user);
    if (!document.current || document.lastSection != section) {
        document.lastSection = section;
        document.current = &document.sections[Tuvrin::decodeCp1252(std::string_view(section))];
    }
    (*document.current)[Tuvrin::decodeCp1252(std::string_view(name))] =
        Tuvrin::decodeCp1252(std::string_view(value));
    return 1;
}

void setSizeCounters(benchmark::State& state, const IniFile& file)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes().size()));
    state.counters["file_kB"] = static_cast<double>(file.bytes().size()) / 1024.0;
}

void IniReadFile(benchmark::State& state)
{
    IniFile file;
    const std::wstring path = Tuvrin::fromNativeText(file.nativePath());
    double ours = 0;
    double inih = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            Tuvrin::INI ini;
            ini.sPath_ = path;
            if (!ini.read() || ini.oSections_.size() != sectionCount + 1)
                state.SkipWithError("INI::read failed");
            benchmark::DoNotOptimize(ini.oSections_.size());
        }
        const double oursOnce = secondsSince(start);
        start = Clock::now();
        {
            InihDocument reference;
            if (ini_parse(file.nativePath().c_str(), storeInihValue, &reference) != 0
                || reference.sections.size() != sectionCount + 1)
                state.SkipWithError("ini_parse failed");
            benchmark::DoNotOptimize(reference.sections.size());
        }
        inih += secondsSince(start);
        ours += oursOnce;
        state.SetIterationTime(oursOnce);
    }
    setSizeCounters(state, file);
    ZorvelBench::setComparisonCounters(state, ours, inih, "inih");
}
BENCHMARK(IniReadFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void IniWriteFile(benchmark::State& state)
{
    IniFile file;
    for (auto _ : state) {
        if (!file.document().write())
            state.SkipWithError("INI::write failed");
    }
    setSizeCounters(state, file);
}
BENCHMARK(IniWriteFile)->Unit(benchmark::kMillisecond);

// The same text and code-page conversion, written without temporary file, fsync and rename.
void IniWritePlainFile(benchmark::State& state)
{
    IniFile file;
    for (auto _ : state) {
        if (!ZorvelBench::writePlainFile(file.nativePath(), Tuvrin::encodeCp1252(file.document().toString())))
            state.SkipWithError("plain write failed");
    }
    setSizeCounters(state, file);
}
BENCHMARK(IniWritePlainFile)->Unit(benchmark::kMillisecond);

// fsync of a freshly written file of the same size, timed alone. A fixed number of rounds: on a
// tmpfs the fsync takes almost nothing, and the untimed write around it would otherwise be
// repeated until the timed part adds up to the benchmark's minimum time.
void IniFsync(benchmark::State& state)
{
    IniFile file;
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
BENCHMARK(IniFsync)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
