// An order number of 100 positions with 100 protocol files, on a tmpfs: OrderReadSumWrite reads
// the order data file into a new store, reads every protocol file, computes the VAT summary,
// writes every protocol file back and saves the store (data file and "Desktop.ini") in one batch
// of writes, all with the program's own functions. As reference the same file operations run
// through raw POSIX calls with the same durability: the same opens and reads, for each write a
// temporary file, write, fsync and rename, and one fsync of the order directory once all are
// written. The counters show both times and their ratio (goal: at most 1.5), and the blocks of
// memory one round trip of ours allocates.
//
// OrderFileWrites takes the writes of that round trip alone: the same 102 files, their bytes
// ready, through the program's whole-file writer in one batch against the same raw calls. It
// shows what the writer's safety costs apart from reading, parsing and formatting.
//
// OrderBalances fills the running balance of every position of that order, as showing it does.
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"

#include "base/Files.h"
#include "base/NativeText.h"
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


namespace {

constexpr std::uint32_t positionCount = 100;
constexpr std::uint32_t orderNumber = 1;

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

// The program's working directory on the tmpfs with the company files and the order directory
// with number 1 and its protocol files.
class OrderFiles {
public:
    OrderFiles()
        : directory_("order")
    {
        directory_.writeText("Zorvel.cfg", L"[Verzeichnisse]\r\nFirma=./Firma\r\n");
        directory_.writeText("Firma/Rechnung.cfg", L"[Mehrwertsteuersatz]\r\nA=19,0\r\nB=7,0\r\n");
        directory_.writeText("Firma/Artikel.csv", L"Artikelliste der Firma;;;;\r\n"
                                                  L"Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                                  L"000000;Beispielartikel;Meter;12,34;19\r\n"
                                                  L"100;Arbeitszeit;Stunde;50,00;19,0\r\n"
                                                  L"200;Buch;Stück;10,00;7,0\r\n");

        orderDirectory_ = directory_.path() + "/Ablage/Auftrag";
        wideOrderDirectory_ = Tuvrin::fromNativeText(orderDirectory_);
        std::filesystem::create_directories(orderDirectory_);
        Zorvel::ProviderOrder store(wideOrderDirectory(), orderNumber);
        store.load();
        for (std::uint32_t i = 0; i < positionCount; ++i) {
            fillPosition(*store.oData_->addPosition(), i);
            Tuvrin::writeTextFile(protocolPath(i), protocolText(i));
        }
        ok_ = store.save();
    }

    bool ok() const { return ok_; }
    // Held as the program holds an open order's directory, so that making a protocol's path costs
    // what it costs the program.
    const std::wstring& wideOrderDirectory() const { return wideOrderDirectory_; }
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
    ZorvelBench::ProgramDirectory directory_;
    std::string orderDirectory_;
    std::wstring wideOrderDirectory_;
    bool ok_ = false;
};

// The program's own way: store, protocol files, VAT summary, protocol files, store. Kept out of
// line so that a profiler can count it alone (valgrind --toggle-collect='*readSumWrite*').
[[gnu::noinline]] bool readSumWrite(const OrderFiles& files)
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
    Tuvrin::WriteBatch batch;
    for (std::uint32_t i = 0; i < positionCount; ++i) {
        if (!Tuvrin::writeTextFile(files.protocolPath(i), protocols[i]))
            return false;
    }
    return store.save();
}

// ---- The same file operations through raw POSIX calls.

using ZorvelBench::posixRead;
using ZorvelBench::posixWrite;

bool posixSyncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

struct PosixPaths {
    explicit PosixPaths(const OrderFiles& files)
        : directory(files.nativePath(files.wideOrderDirectory()))
        , dataFile(files.nativePath(files.dataFile()))
        , desktopIni(files.nativePath(files.desktopIni()))
    {
        for (std::uint32_t i = 0; i < positionCount; ++i)
            protocols.push_back(files.nativePath(files.protocolPath(i)));
    }

    std::string directory;
    std::string dataFile;
    std::string desktopIni;
    std::vector<std::string> protocols;
};

// The bytes of every file of the order number that the round trip writes.
struct OrderBytes {
    std::string dataFile;
    std::string desktopIni;
    std::vector<std::string> protocols;
};

bool posixReadAll(const PosixPaths& paths, OrderBytes& bytes)
{
    bytes.protocols.resize(paths.protocols.size());
    for (std::size_t i = 0; i < paths.protocols.size(); ++i) {
        if (!posixRead(paths.protocols[i], bytes.protocols[i]))
            return false;
    }
    return posixRead(paths.dataFile, bytes.dataFile) && posixRead(paths.desktopIni, bytes.desktopIni);
}

bool posixWriteAll(const PosixPaths& paths, const OrderBytes& bytes)
{
    for (std::size_t i = 0; i < paths.protocols.size(); ++i) {
        if (!posixWrite(paths.protocols[i], bytes.protocols[i]))
            return false;
    }
    return posixWrite(paths.desktopIni, bytes.desktopIni) && posixWrite(paths.dataFile, bytes.dataFile) &&
           posixSyncDirectory(paths.directory);
}

bool posixReadWrite(const PosixPaths& paths, const std::string& desktopIniBytes)
{
    OrderBytes bytes;
    if (!posixReadAll(paths, bytes))
        return false;
    bytes.desktopIni = desktopIniBytes; // composed, not read, by the program
    return posixWriteAll(paths, bytes);
}

void OrderReadSumWrite(benchmark::State& state)
{
    OrderFiles files;
    if (!files.ok()) {
        state.SkipWithError("the order number could not be written");
        return;
    }
    const PosixPaths paths(files);
    std::string desktopIniBytes;
    posixRead(paths.desktopIni, desktopIniBytes);
    ZorvelBench::compareSideBySide(
        state, [&] { return readSumWrite(files); }, [&] { return posixReadWrite(paths, desktopIniBytes); }, "posix");
    state.counters["files_read"] = positionCount + 1;
    state.counters["files_written"] = positionCount + 2;
    // Once more outside the timing: how many blocks one round trip allocates.
    state.counters["allocations"] = static_cast<double>(
        ZorvelBench::profileAllocations([&files] { readSumWrite(files); }).allocations);
}
BENCHMARK(OrderReadSumWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program's writes of the round trip, the bytes ready.
bool writeAll(const OrderFiles& files, const OrderBytes& bytes)
{
    Tuvrin::WriteBatch batch;
    for (std::uint32_t i = 0; i < positionCount; ++i) {
        if (!Tuvrin::writeFile(files.protocolPath(i), bytes.protocols[i]))
            return false;
    }
    return Tuvrin::writeFile(files.desktopIni(), bytes.desktopIni) && Tuvrin::writeFile(files.dataFile(), bytes.dataFile);
}

void OrderFileWrites(benchmark::State& state)
{
    OrderFiles files;
    OrderBytes bytes;
    const PosixPaths paths(files);
    if (!files.ok() || !posixReadAll(paths, bytes)) {
        state.SkipWithError("the order number could not be written");
        return;
    }
    ZorvelBench::compareSideBySide(
        state, [&] { return writeAll(files, bytes); }, [&] { return posixWriteAll(paths, bytes); }, "posix");
    state.counters["files_written"] = positionCount + 2;
}
BENCHMARK(OrderFileWrites)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- Running balances

// The balance beside every row as rows were filled before: each row summed the rows above it
// anew, every position found by its index in the list.
bool balancesRowByRow(const Zorvel::DataOrder& order)
{
    const auto count = static_cast<std::uint32_t>(order.oPositions_.size());
    for (std::uint32_t row = 0; row < count; ++row) {
        Decimal<6> balance;
        for (std::uint32_t index = 0; index <= row; ++index) {
            const Zorvel::DataOrder::Position* position = order.getPosition(index);
            if (position && !position->Ausblenden)
                balance = balance + position->getPriceTotal();
        }
        benchmark::DoNotOptimize(balance);
    }
    return true;
}

// Showing an order of the most positions an order holds: all running balances from one pass
// against the rows summed one by one.
void OrderBalances(benchmark::State& state)
{
    OrderFiles files;
    Zorvel::ProviderOrder store(files.wideOrderDirectory(), orderNumber);
    if (!files.ok() || !store.load()) {
        state.SkipWithError("the order number could not be read");
        return;
    }
    const Zorvel::DataOrder& order = *store.oData_;
    ZorvelBench::compareSideBySide(
        state,
        [&order] {
            benchmark::DoNotOptimize(order.getBalances());
            return true;
        },
        [&order] { return balancesRowByRow(order); }, "rows");
    state.counters["positions"] = static_cast<double>(order.oPositions_.size());
}
BENCHMARK(OrderBalances)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
