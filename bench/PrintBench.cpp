// An invoice of 100 positions with long descriptions, protocol heads and time periods, on a
// tmpfs: PlaintextExport reads the order data file into a new store, gathers the records, lays
// the document out (which reads every position's protocol file), paginates it and writes the
// export through the atomic writer, all with the program's own functions. As reference the same
// file operations run through raw POSIX calls: the order data file and the 100 protocol files
// read, the export written through a temporary file with fsync and rename, and the fsync of its
// directory. The counters show both times and their ratio (goal: at most 3).
//
// PlaintextExport repeats the export in one process, where the heap is warm from the iterations
// before. PlaintextExportFreshProcess measures the export as the program runs it: once, in a
// process that has only opened the order, each export and each reference in a new process of
// its own. Its counters add the page faults of either.
#include "bench/BenchSupport.h"

#include "app/Main.h"
#include "base/Files.h"
#include "base/NativeText.h"
#include "data/DataPrint.h"
#include "data/ProviderPrint.h"
#include "guilib/MessageBox.h"
#include "orders/DataOrder.h"
#include "data/FormatNumber2.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"
#include "print/DocumentRecords.h"
#include "print/PlaintextLayout.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/datetime.h>

namespace {

constexpr std::uint32_t positionCount = 100;
constexpr std::uint32_t orderNumber = 1;

// A work protocol of about 1 kB: three time-stamped lines that the document shows, then after
// "EOT" the internal measurements.
std::wstring protocolText(std::uint32_t index)
{
    std::wstring text;
    for (std::uint32_t line = 0; line < 3; ++line) {
        text += Zorvel::formatNumber2(8 + line) + L":" + Zorvel::formatNumber2(index % 60) +
                L" Prüfung der Anlage, Gerät Nr. " + std::to_wstring(index) + L"\r\n";
    }
    text += L"EOT\r\n";
    for (std::uint32_t line = 0; line < 12; ++line)
        text += L"Messwert " + std::to_wstring(line) + L": Druck 1,8 bar, Vorlauf 65 °C, Rücklauf 48 °C\r\n";
    return text;
}

std::wstring orderFileText()
{
    std::wstring text = L"Aussteller=1\r\nBezahlmethode=Unbar\r\nLimit=0,00\r\nTyp=Rechnung\r\n";
    for (std::uint32_t i = 0; i < positionCount; ++i) {
        text += L"\r\n[" + Zorvel::formatNumber2(i) + L"]\r\n" + L"ArtikelMwSt=" + (i % 3 == 0 ? L"7,0" : L"19,0") +
                L"\r\nArtikelNummer=" + (i % 2 == 0 ? L"100" : L"200") +
                L"\r\nArtikelText=Wartung und Instandsetzung der Heizungsanlage im Objekt " + std::to_wstring(i) +
                L" mit Austausch verschlissener Teile und abschließender Funktionsprüfung\r\n" +
                L"Datum=2024-03-13 08:00\r\nMenge=" + std::to_wstring(i % 7 + 1) + L",250000\r\n" +
                L"Techniker=ABe|CDo\r\nZeitraeume=08:00-10:30|11:00-12:15|22:45-01:30\r\n";
    }
    return text;
}

// The order directory below the program's working directory.
const std::string orderFolder = "Ablage/K-1";

// The company files and the order K-1 with its customer, contact persons, order data file and
// protocol files in the program's working directory on the tmpfs.
void writeInvoiceFiles(const ZorvelBench::ProgramDirectory& directory)
{
    directory.writeText("Zorvel.cfg", L"[Verzeichnisse]\r\nFirma=./Firma\r\n");
    directory.writeText("Firma/Firma.cfg", L"FirmaID=Muster\r\n\r\n[Identitaet]\r\nAP=1\r\n"
                                           L"Name=Muster Haustechnik GmbH\r\nNr=12\r\nOrt=Musterstadt\r\n"
                                           L"PLZ=12345\r\nStrasse=Hauptstraße\r\n");
    directory.writeText("Firma/Technik.cfg",
                        L"\r\n[00]\r\nName=Anna Berger\r\n\r\n[01]\r\nName=Carl Dorn\r\nTel=+49 1234 56789-1\r\n");
    directory.writeText("Firma/Rechnung.cfg",
                        L"[Abrechnung]\r\nWaehrungssymbol=€\r\n\r\n[Mehrwertsteuersatz]\r\nA=19,0\r\nB=7,0\r\n");
    directory.writeText("Firma/Drucker.cfg", L"\r\n[Klartext]\r\nZeilenOben=0\r\n");
    directory.writeText("Firma/Artikel.csv", L"Artikelliste der Firma;;;;\r\n"
                                             L"Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                             L"100;Arbeitszeit;Stunde;58,50;19,0\r\n"
                                             L"200;Buch;Stück;24,90;7,0\r\n");
    const std::filesystem::path orderDirectory = orderFolder;
    directory.writeText(orderDirectory / "Kunde.cfg",
                        L"FirmaID=Muster\r\n\r\n[Identitaet]\r\nName=Bäckerei Sonnenschein\r\n");
    directory.writeText(orderDirectory / "AP.cfg", L"\r\n[00]\r\nName=Sabine Sonnenschein\r\n");
    directory.writeText(orderDirectory / "01.cfg", orderFileText());
    for (std::uint32_t i = 0; i < positionCount; ++i)
        directory.writeText(orderDirectory / Zorvel::Order::protocolFileName(orderNumber, i), protocolText(i));
}

// The order K-1 of the working directory opened as the program opens it: its customer and contact
// persons loaded. Message boxes are recorded, not shown.
class InvoiceOrder {
public:
    explicit InvoiceOrder(const ZorvelBench::ProgramDirectory& directory)
        : order_(std::make_unique<Zorvel::Order>())
    {
        order_->sLocation_ = Tuvrin::fromNativeText(directory.path() + "/Ablage");
        order_->sId_ = L"K-1";
        order_->uNumber_ = orderNumber;
        ok_ = order_->loadCustomer(false) && order_->loadContacts();
        Zorvel::Order::oCurrent_ = order_.get();
    }

    ~InvoiceOrder()
    {
        Zorvel::Order::oCurrent_ = nullptr;
    }

    bool ok() const { return ok_; }
    Zorvel::Order& order() { return *order_; }
    std::wstring exportPath() const { return Tuvrin::joinPath(order_->getDirectory(), L"01.txt"); }

private:
    Ondari::MessageRecorder messages_;
    std::unique_ptr<Zorvel::Order> order_;
    bool ok_ = false;
};

// The program's own way: order data file, records, layout (protocol files), pages, export file.
bool layoutAndExport(InvoiceOrder& invoice)
{
    Zorvel::Order& order = invoice.order();
    delete order.oOrder_;
    order.oOrder_ = nullptr;
    if (!order.loadConfig() || order.oOrder_->oData_->oPositions_.size() != positionCount)
        return false;
    Zorvel::DocumentRecords records;
    if (!records.gather(order).empty())
        return false;
    Zorvel::PlaintextLayout layout(records, Zorvel::Main::getPrintProvider()->oData_->oPlaintext_);
    layout.compose(wxDateTime(14, wxDateTime::Mar, 2024));
    Zorvel::PlaintextLayout::Export exported = layout.exportBytes();
    return exported.oNotices_.empty() && Tuvrin::writeFile(invoice.exportPath(), std::move(exported.sBytes_));
}

// ---- The same file operations through raw POSIX calls.

struct PosixPaths {
    std::string orderFile;
    std::vector<std::string> protocols;
    std::string exportFile;
};

PosixPaths posixPaths(const std::string& workingDirectory)
{
    const std::string orderDirectory = workingDirectory + "/" + orderFolder + "/";
    PosixPaths paths{orderDirectory + "01.cfg", {}, orderDirectory + "01.txt"};
    for (std::uint32_t i = 0; i < positionCount; ++i) {
        const std::wstring protocol = Zorvel::Order::protocolFileName(orderNumber, i);
        paths.protocols.push_back(orderDirectory + Tuvrin::toNativeText(protocol));
    }
    return paths;
}

bool posixReadWrite(const PosixPaths& paths, const std::string& exportBytes)
{
    std::string bytes;
    if (!ZorvelBench::posixRead(paths.orderFile, bytes))
        return false;
    for (const std::string& protocol : paths.protocols) {
        if (!ZorvelBench::posixRead(protocol, bytes))
            return false;
    }
    return ZorvelBench::posixWrite(paths.exportFile, exportBytes) &&
           ZorvelBench::posixSyncDirectoryOf(paths.exportFile);
}

// Pages of 74 lines, joined by line ends.
void setDocumentCounters(benchmark::State& state, const std::string& exportBytes)
{
    state.counters["pages"] = static_cast<double>(std::count(exportBytes.begin(), exportBytes.end(), '\n') + 1) / 74;
    state.counters["files_read"] = positionCount + 1;
}

void PlaintextExport(benchmark::State& state)
{
    ZorvelBench::ProgramDirectory directory("print");
    writeInvoiceFiles(directory);
    InvoiceOrder invoice(directory);
    if (!invoice.ok() || !layoutAndExport(invoice)) {
        state.SkipWithError("the invoice could not be laid out and exported");
        return;
    }
    const PosixPaths paths = posixPaths(directory.path());
    std::string exportBytes;
    ZorvelBench::posixRead(paths.exportFile, exportBytes);

    ZorvelBench::compareSideBySide(
        state, [&] { return layoutAndExport(invoice); }, [&] { return posixReadWrite(paths, exportBytes); }, "posix");
    setDocumentCounters(state, exportBytes);
}
BENCHMARK(PlaintextExport)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- The first export in a fresh process. The tasks get the working directory with the files.

const bool freshExportRegistered = ZorvelBench::registerFreshTask("plaintext-export", [](const std::string& path) {
    ZorvelBench::ProgramDirectory directory(path, ZorvelBench::ProgramDirectory::Kind::Existing);
    InvoiceOrder invoice(directory);
    if (!invoice.ok())
        return std::optional<ZorvelBench::RunCost>();
    return ZorvelBench::measureOnce([&] { return layoutAndExport(invoice); });
});

const bool freshPosixRegistered = ZorvelBench::registerFreshTask("plaintext-posix", [](const std::string& path) {
    const PosixPaths paths = posixPaths(path);
    std::string exportBytes;
    if (!ZorvelBench::posixRead(paths.exportFile, exportBytes))
        return std::optional<ZorvelBench::RunCost>();
    return ZorvelBench::measureOnce([&] { return posixReadWrite(paths, exportBytes); });
});

void PlaintextExportFreshProcess(benchmark::State& state)
{
    ZorvelBench::ProgramDirectory directory("print-fresh");
    writeInvoiceFiles(directory);
    // The reference writes the bytes of the program's export.
    if (!ZorvelBench::runFresh("plaintext-export", directory.path())) {
        state.SkipWithError("the invoice could not be laid out and exported");
        return;
    }
    double ours = 0;
    double reference = 0;
    std::int64_t oursFaults = 0;
    std::int64_t referenceFaults = 0;
    for (auto _ : state) {
        const auto exported = ZorvelBench::runFresh("plaintext-export", directory.path());
        const auto raw = ZorvelBench::runFresh("plaintext-posix", directory.path());
        if (!exported || !raw) {
            state.SkipWithError("a fresh process failed");
            break;
        }
        state.SetIterationTime(exported->seconds);
        ours += exported->seconds;
        reference += raw->seconds;
        oursFaults += exported->pageFaults;
        referenceFaults += raw->pageFaults;
    }
    ZorvelBench::setComparisonCounters(state, ours, reference, "posix");
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours_faults"] = static_cast<double>(oursFaults) / iterations;
    state.counters["posix_faults"] = static_cast<double>(referenceFaults) / iterations;
    std::string exportBytes;
    ZorvelBench::posixRead(posixPaths(directory.path()).exportFile, exportBytes);
    setDocumentCounters(state, exportBytes);
}
// Every iteration starts two processes: a fixed number keeps the run short.
BENCHMARK(PlaintextExportFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
