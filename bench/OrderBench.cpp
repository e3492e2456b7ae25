// An order number of 100 positions with 100 protocol files, on a tmpfs: OrderReadSumWrite reads
// the order data file into a new store, reads every protocol file, computes the VAT summary,
// writes every protocol file back and saves the store (data file and "Desktop.ini"), all with
// the program's own functions. As reference the same file operations run through raw POSIX
// calls: the same opens and reads, and for each write a temporary file, write, fsync and rename.
// The counters show both times and their ratio (goal: at most 3).
#include "bench/BenchSupport.h"

#include "app/Main.h"
#include "base/Files.h"
#include "base/NativeText.h"
#include "base/Trace.h"
#include "orders/DataOrder.h"
#include "data/FormatNumber2.h"
#include "orders/ProviderOrder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>

namespace {

using ZorvelBench::Clock;
using ZorvelBench::secondsSince;

constexpr std::uint32_t positionCount = 100;
constexpr std::uint32_t orderNumber = 1;

void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    ZorvelBench::writePlainFile(file.string(), bytes);
}

// A work protocol of about 1 kB with time stamps and umlauts.
std::wstring protocolText(std::uint32_t index)
{
    std::wstring text;
    for (int line = 0; line < 12; ++line) {
        text += Zorvel::formatNumber2(8 + static_cast<std::uint32_t>(line) % 10) + L":" +
                Zorvel::formatNumber2(index % 60) + L" Prüfung der Anlage, Gerät Nr. " + std::to_wstring(index) +
                L", Messwerte übernommen und Störung behoben.\r\n";
    }
    return text + L"EOT\r\nInterne Notiz zur Position.\r\n";
}

void fillPosition(Zorvel::DataOrder::Position& position, std::uint32_t i)
{
    position.ArtikelNummer = i % 2 == 0 ? L"100" : L"200";
    position.Menge = Decimal<6>(static_cast<int>(i % 9) + 1);
    if (i % 3 == 0)
        position.Einzelpreis = Decimal<6>(std::wstring(L"12,5"));
    position.ArtikelMwSt = Decimal<1>(std::wstring(i % 2 == 0 ? L"19" : L"7"));
    position.Datum = L"2023-03-16 08:00";
    position.setTechniciansFromString(L"AB (Anton Berg)|CD (Carla Dorn)", L"|");
    position.setPeriodsFromString(L"08:00-12:00|13:00-16:30");
}

// A working directory on the tmpfs with the company files, the application object that hands
// out the article list and invoice settings, and the order directory with number 1 and its
// protocol files. Trace output is dropped.
class OrderFiles {
public:
    OrderFiles()
        : directory_(ZorvelBench::makeDirectory("order"))
        , previousDirectory_(std::filesystem::current_path())
    {
        previousSink_ = Tuvrin::setTraceSink([](std::string_view) {});
        std::filesystem::current_path(directory_);
        writeBytes("Zorvel.cfg", "[Verzeichnisse]\r\nFirma=./Firma\r\n");
        writeBytes("Firma/Rechnung.cfg", "[Mehrwertsteuersatz]\r\nA=19,0\r\nB=7,0\r\n");
        writeBytes("Firma/Artikel.csv", "Artikelliste der Firma;;;;\r\n"
                                        "Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                        "000000;Beispielartikel;Meter;12,34;19\r\n"
                                        "100;Arbeitszeit;Stunde;50,00;19,0\r\n"
                                        "200;Buch;St\xFC" "ck;10,00;7,0\r\n");
        app_ = new Zorvel::Main();
        wxApp::SetInstance(app_);

        orderDirectory_ = directory_ + "/Ablage/Auftrag";
        std::filesystem::create_directories(orderDirectory_);
        Zorvel::ProviderOrder store(wideOrderDirectory(), orderNumber);
        store.load();
        for (std::uint32_t i = 0; i < positionCount; ++i) {
            fillPosition(*store.oData_->addPosition(), i);
            Tuvrin::writeTextFile(protocolPath(i), protocolText(i));
        }
        ok_ = store.save();
    }

    ~OrderFiles()
    {
        wxApp::SetInstance(nullptr);
        delete app_;
        std::filesystem::current_path(previousDirectory_);
        Tuvrin::setTraceSink(previousSink_);
        ZorvelBench::cleanDirectory(directory_);
    }

    bool ok() const { return ok_; }
    std::wstring wideOrderDirectory() const { return Tuvrin::fromNativeText(orderDirectory_); }
    std::wstring protocolPath(std::uint32_t index) const
    {
        return Tuvrin::joinPath(wideOrderDirectory(), Zorvel::formatNumber2(orderNumber) +
                                                          Zorvel::formatNumber2(index) + L".txt");
    }
    std::string nativePath(const std::wstring& path) const { return Tuvrin::toNativeText(path); }
    std::wstring dataFile() const
    {
        return Tuvrin::joinPath(wideOrderDirectory(), Zorvel::formatNumber2(orderNumber) + L".cfg");
    }
    std::wstring desktopIni() const { return Tuvrin::joinPath(wideOrderDirectory(), L"Desktop.ini"); }

private:
    std::string directory_;
    std::filesystem::path previousDirectory_;
    std::string orderDirectory_;
    Zorvel::Main* app_ = nullptr;
    Tuvrin::TraceSink previousSink_;
    bool ok_ = false;
};

// The program's own way: store, protocol files, VAT summary, protocol files, store.
bool readSumWrite(const OrderFiles& files)
{
    Zorvel::ProviderOrder store(files.wideOrderDirectory(), orderNumber);
    if (!store.load() || store.oData_->oPositions_.size() != positionCount)
        return false;
    std::vector<std::wstring> protocols(positionCount);
    for (std::uint32_t i = 0; i < positionCount; ++i) {
        if (!Tuvrin::readTextFile(files.protocolPath(i), protocols[i]))
            return false;
    }
    const std::vector<Zorvel::DataOrder::Summary> summaries = store.oData_->getSummaries();
    benchmark::DoNotOptimize(summaries.back().oGross_);
    for (std::uint32_t i = 0; i < positionCount; ++i) {
        if (!Tuvrin::writeTextFile(files.protocolPath(i), protocols[i]))
            return false;
    }
    return store.save();
}

// ---- The same file operations through raw POSIX calls.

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
    return got == 0;
}

bool posixWrite(const std::string& path, const std::string& bytes)
{
    const std::size_t slash = path.rfind('/');
    const std::string temporary = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool synced = written && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    return synced && closed && ::rename(temporary.c_str(), path.c_str()) == 0;
}

struct PosixPaths {
    std::string dataFile;
    std::string desktopIni;
    std::vector<std::string> protocols;
};

bool posixReadWrite(const PosixPaths& paths, const std::string& desktopIniBytes)
{
    std::string dataBytes;
    if (!posixRead(paths.dataFile, dataBytes))
        return false;
    std::vector<std::string> protocols(paths.protocols.size());
    for (std::size_t i = 0; i < paths.protocols.size(); ++i) {
        if (!posixRead(paths.protocols[i], protocols[i]))
            return false;
    }
    for (std::size_t i = 0; i < paths.protocols.size(); ++i) {
        if (!posixWrite(paths.protocols[i], protocols[i]))
            return false;
    }
    return posixWrite(paths.desktopIni, desktopIniBytes) && posixWrite(paths.dataFile, dataBytes);
}

void OrderReadSumWrite(benchmark::State& state)
{
    OrderFiles files;
    if (!files.ok()) {
        state.SkipWithError("the order number could not be written");
        return;
    }
    PosixPaths paths{files.nativePath(files.dataFile()), files.nativePath(files.desktopIni()), {}};
    for (std::uint32_t i = 0; i < positionCount; ++i)
        paths.protocols.push_back(files.nativePath(files.protocolPath(i)));
    std::string desktopIniBytes;
    posixRead(paths.desktopIni, desktopIniBytes);

    double ours = 0;
    double posix = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!readSumWrite(files))
            state.SkipWithError("reading or writing the order number failed");
        const double oursOnce = secondsSince(start);
        start = Clock::now();
        if (!posixReadWrite(paths, desktopIniBytes))
            state.SkipWithError("the POSIX reference failed");
        posix += secondsSince(start);
        ours += oursOnce;
        state.SetIterationTime(oursOnce);
    }
    state.counters["files_read"] = positionCount + 1;
    state.counters["files_written"] = positionCount + 2;
    ZorvelBench::setComparisonCounters(state, ours, posix, "posix");
}
BENCHMARK(OrderReadSumWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
