// Opening an order whose first position has a protocol of 1, 10 or 50 MB, as the program opens
// it from the open wizard: the order files and the protocol read, the order panel built and filled
// (the description cell holds the protocol's head), and the position grid drawn once. The time
// runs from the open until the grid has been painted. The cost grows in proportion to the
// protocol, above the fixed cost of the window itself: the counter "protocol_MB_per_s" does not
// fall as the protocol grows (a cost growing with its square would divide it by 50 from 1 to
// 50 MB).
//
// Needs a display (scripts/bench.sh starts a virtual one when there is none).
#include "bench/BenchSupport.h"

#include "app/GuiFormMain.h"
#include "app/GuiPanelOrder.h"
#include "app/Main.h"
#include "data/SystemColours.h"
#include "guilib/GlobalFonts.h"
#include "guilib/MessageBox.h"
#include "orders/Order.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/init.h>

namespace {

constexpr std::int64_t megabyte = 1024 * 1024;

// A work protocol of `bytes` bytes or a little more, with time stamps and umlauts and no "EOT":
// the whole of it is the head that the description shows.
std::string protocolBytes(std::int64_t bytes)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes) + 100);
    for (std::int64_t line = 0; static_cast<std::int64_t>(text.size()) < bytes; ++line) {
        const std::string minute = std::to_string(10 + line % 50);
        text += "08:" + minute + " Pr\xFC" "fung der Anlage, Messwerte \xFC" "bernommen, Zeile " +
                std::to_string(line) + "\r\n";
    }
    return text;
}

// The toolkit, started once for all benchmarks of the program; false without a display.
bool toolkitStarted()
{
    static const bool started = [] {
        static int argc = 1;
        static char name[] = "zorvel_bench";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp());
        return wxEntryStart(argc, argv);
    }();
    return started;
}

// The program's working directory with the company, the order K-1 and its number 01 of three
// positions, the first with the protocol; the main window shown.
class OrderWithProtocol {
public:
    explicit OrderWithProtocol(std::int64_t protocolSize)
        : directory_("order-open")
    {
        directory_.writeText("Zorvel.cfg", L"[Verzeichnisse]\r\nFirma=./Firma\r\n");
        directory_.writeText("Firma/Firma.cfg", L"FirmaID=Demo\r\n");
        directory_.writeText("Firma/Rechnung.cfg",
                             L"[Abrechnung]\r\nWaehrungssymbol=€\r\n\r\n[Mehrwertsteuersatz]\r\nA=19,0\r\nB=7,0\r\n");
        directory_.writeText("Firma/Technik.cfg", L"[00]\r\nKuerzel=ABe\r\nName=Anna Berg\r\n");
        directory_.writeText("Firma/Artikel.csv", L"Artikelliste der Firma;;;;\r\n"
                                                  L"Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                                  L"100;Arbeitszeit;Stunde;50,00;19,0\r\n"
                                                  L"200;Buch;Stück;10,00;7,0\r\n");
        directory_.writeText("Auftraege/K-1/Kunde.cfg",
                             L"FirmaID=Demo\r\n\r\n[Identitaet]\r\nAP=0\r\nName=Müller GmbH\r\n");
        directory_.writeText("Auftraege/K-1/AP.cfg", L"\r\n[00]\r\nName=Anton Berg\r\n");
        directory_.writeText("Auftraege/K-1/0000.txt", L"Notizen\r\n");
        directory_.writeText("Auftraege/K-1/01.cfg",
                             L"Aussteller=0\r\nBezahlmethode=Bar\r\nLimit=0,00\r\nTyp=Rechnung\r\n"
                             L"\r\n[00]\r\nArtikelMwSt=19,0\r\nArtikelNummer=100\r\nMenge=2,000000\r\n"
                             L"Zeitraeume=08:10-12:30\r\n"
                             L"\r\n[01]\r\nArtikelMwSt=7,0\r\nArtikelNummer=200\r\nMenge=3,000000\r\n"
                             L"\r\n[02]\r\nArtikelMwSt=19,0\r\nArtikelNummer=100\r\nMenge=1,000000\r\n");
        ok_ = ZorvelBench::writePlainFile(directory_.path() + "/Auftraege/K-1/0100.txt", protocolBytes(protocolSize));
        Zorvel::takeSystemColours();
        Zorvel::createGlobalFonts();
        auto* app = static_cast<Zorvel::Main*>(wxApp::GetInstance());
        app->frmMain_ = new Zorvel::GuiFormMain();
        app->frmMain_->Show();
    }

    ~OrderWithProtocol()
    {
        auto* app = static_cast<Zorvel::Main*>(wxApp::GetInstance());
        app->frmMain_->Destroy();
        app->frmMain_ = nullptr;
        wxTheApp->ProcessIdle();
    }

    bool ok() const { return ok_; }

    // Opens the order and waits until its position grid has been painted.
    static bool openAndShow()
    {
        if (!Zorvel::Order::open(L"Auftraege", L"K-1", 1, false) || !Zorvel::Order::oCurrent_->panOrder_)
            return false;
        wxGrid* grid = Zorvel::Order::oCurrent_->panOrder_->grdPosition;
        bool painted = false;
        grid->GetGridWindow()->Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        while (!painted)
            wxYield();
        return grid->GetNumberRows() == 3;
    }

    static void close()
    {
        Zorvel::Order::close();
        wxTheApp->ProcessIdle();
    }

private:
    ZorvelBench::ProgramDirectory directory_;
    Ondari::MessageRecorder messages_;
    bool ok_ = false;
};

void OrderOpenWithProtocol(benchmark::State& state)
{
    if (!toolkitStarted()) {
        state.SkipWithError("the toolkit needs a display");
        return;
    }
    const std::int64_t protocolSize = state.range(0) * megabyte;
    const wxAppConsole* toolkitApp = wxApp::GetInstance();
    {
        OrderWithProtocol order(protocolSize);
        if (!order.ok())
            state.SkipWithError("the order files could not be written");
        double total = 0;
        for (auto _ : state) {
            const auto start = ZorvelBench::Clock::now();
            if (!OrderWithProtocol::openAndShow())
                state.SkipWithError("the order did not open");
            const double seconds = ZorvelBench::secondsSince(start);
            state.SetIterationTime(seconds);
            total += seconds;
            OrderWithProtocol::close();
        }
        state.counters["protocol_MB_per_s"] =
            total > 0 ? static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()) / total : 0;
    }
    wxApp::SetInstance(const_cast<wxAppConsole*>(toolkitApp));
}

} // namespace

BENCHMARK(OrderOpenWithProtocol)
    ->ArgName("MB")
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
