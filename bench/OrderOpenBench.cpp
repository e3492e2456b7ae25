// An order whose first position has a work protocol, and whose notes ("0000.txt") are as long,
// of 1, 4 or 16 MB, in the steps a user takes with them:
//
// - OrderOpenWithProtocol: the order opened as the program opens it from the open wizard: the
//   order files and the protocol read, the order panel built and filled (the description cell
//   holds the protocol's head), until the position grid has been painted.
// - PositionDialogOpen: the position's dialog opened through the order's command, as a double
//   click opens it: built, filled with the protocol and shown, until it has been painted. The
//   toolkit then lays out the lines of the protocol it does not show in idle time, while the
//   dialog answers ("idle_ms"); closing the dialog fills the order's grid anew ("close_ms").
// - PositionDialogApply: "Übernehmen" in that dialog: the protocol and the data file written,
//   read back and shown again.
// - NotesSave: the notes saved as the notes' editor saves them, with their backup.
//
// Each step grows in proportion to the text, above the fixed cost of the windows: "MB_per_s" does
// not fall as the text grows, where a cost growing with its square would divide it by 16 from 1
// to 16 MB. (A text as wide characters takes four bytes a character; beyond 32 MB such a block
// comes fresh from the system each time, and the first touch of its pages costs extra from 16 MB
// on.) "held_per_byte" is the most memory a step held at once through operator new per byte of
// the text, measured once more outside the timing; the toolkit's own memory is not counted.
//
// Needs a display (scripts/bench.sh starts a virtual one when there is none).
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"

#include "app/GuiFormMain.h"
#include "app/GuiPanelOrder.h"
#include "app/GuiPanelPosition.h"
#include "app/Main.h"
#include "base/Cp1252Codec.h"
#include "data/SystemColours.h"
#include "dialogs/GuiDialogPosition.h"
#include "guilib/GlobalFonts.h"
#include "guilib/MessageBox.h"
#include "orders/Order.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

namespace {

constexpr std::int64_t megabyte = 1024 * 1024;

// A text of `bytes` bytes less at most a line (so that 256 MB stay inside the limit of a file read)
// in Windows-1252 with "\r\n" line ends: lines with time stamps and umlauts and no "EOT", so that
// the whole of a protocol is the head the description shows.
std::string textBytes(std::int64_t bytes)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes));
    for (std::int64_t line = 0;; ++line) {
        const std::string next = "08:" + std::to_string(10 + line % 50) +
                                 " Pr\xFC" "fung der Anlage, Messwerte \xFC" "bernommen, Zeile " + std::to_string(line) +
                                 "\r\n";
        if (static_cast<std::int64_t>(text.size() + next.size()) > bytes)
            return text;
        text += next;
    }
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

// Handles every event the toolkit has, idle work included, until none is left. Needs the event
// loop of withOrder.
void settle()
{
    do {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
    } while (wxTheApp->ProcessIdle());
}

// Waits until `window` has been painted, handling one event of the toolkit after the other (a
// yield would handle all at once): the work the toolkit does in idle time afterwards (a text
// control lays out the lines it does not show) is left for settle(). Needs the event loop of
// withOrder.
void waitForPaint(wxWindow* window)
{
    bool painted = false;
    const auto paint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, paint);
    while (!painted)
        wxTheApp->Dispatch();
    window->Unbind(wxEVT_PAINT, paint);
}

// The program's working directory with the company, the order K-1 with its notes and its number
// 01 of three positions, the first with the protocol; the main window shown.
class OrderWithProtocol {
public:
    explicit OrderWithProtocol(std::int64_t textSize)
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
        directory_.writeText("Auftraege/K-1/01.cfg",
                             L"Aussteller=0\r\nBezahlmethode=Bar\r\nLimit=0,00\r\nTyp=Rechnung\r\n"
                             L"\r\n[00]\r\nArtikelMwSt=19,0\r\nArtikelNummer=100\r\nMenge=2,000000\r\n"
                             L"Zeitraeume=08:10-12:30\r\n"
                             L"\r\n[01]\r\nArtikelMwSt=7,0\r\nArtikelNummer=200\r\nMenge=3,000000\r\n"
                             L"\r\n[02]\r\nArtikelMwSt=19,0\r\nArtikelNummer=100\r\nMenge=1,000000\r\n");
        const std::string text = textBytes(textSize);
        const std::string order = directory_.path() + "/Auftraege/K-1/";
        ok_ = ZorvelBench::writePlainFile(order + "0100.txt", text) && ZorvelBench::writePlainFile(order + "0000.txt", text);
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
    const std::vector<Ondari::MessageRecorder::Message>& messages() const { return messages_.messages(); }

    // Opens the order and waits until its position grid has been painted.
    static bool openAndShow()
    {
        if (!Zorvel::Order::open(L"Auftraege", L"K-1", 1, false) || !Zorvel::Order::oCurrent_->panOrder_)
            return false;
        wxGrid* grid = Zorvel::Order::oCurrent_->panOrder_->grdPosition;
        waitForPaint(grid->GetGridWindow());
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

// Runs the benchmark on the order of the benchmark's size with its toolkit, inside an event loop
// that hands out the toolkit's events one by one as the program's main loop does.
void withOrder(benchmark::State& state, const std::function<void()>& run)
{
    if (!toolkitStarted()) {
        state.SkipWithError("the toolkit needs a display");
        return;
    }
    const wxAppConsole* toolkitApp = wxApp::GetInstance();
    {
        wxGUIEventLoop loop;
        const wxEventLoopActivator active(&loop);
        OrderWithProtocol order(state.range(0) * megabyte);
        if (!order.ok())
            state.SkipWithError("the order files could not be written");
        else
            run();
        if (!order.messages().empty())
            state.SkipWithError(("the program showed: " + order.messages().front().message.utf8_string()).c_str());
    }
    wxApp::SetInstance(const_cast<wxAppConsole*>(toolkitApp));
}

// withOrder with the order opened before `run` and closed after it.
void withOpenOrder(benchmark::State& state, const std::function<void()>& run)
{
    withOrder(state, [&state, &run] {
        if (!OrderWithProtocol::openAndShow()) {
            state.SkipWithError("the order did not open");
            return;
        }
        run();
        OrderWithProtocol::close();
    });
}

// The megabytes handled per second of the iterations' `total` seconds.
void setThroughput(benchmark::State& state, double total)
{
    state.counters["MB_per_s"] =
        total > 0 ? static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()) / total : 0;
}

// Milliseconds per iteration of a total in seconds.
double perIteration(const benchmark::State& state, double seconds)
{
    return 1000 * seconds / static_cast<double>(state.iterations());
}

// Once more outside the timing: the most memory the step held at once through operator new, per
// byte of the text.
void setHeldPerByte(benchmark::State& state, const std::function<void()>& step)
{
    const ZorvelBench::AllocationProfile profile = ZorvelBench::profileAllocations(step);
    state.counters["held_per_byte"] =
        static_cast<double>(profile.peakBytes) / static_cast<double>(state.range(0) * megabyte);
}

// Texts of 1, 4 and 16 MB, each step timed by hand.
void textSizes(benchmark::internal::Benchmark* family)
{
    family->ArgName("MB")->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void OrderOpenWithProtocol(benchmark::State& state)
{
    withOrder(state, [&state] {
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
        setThroughput(state, total);
        setHeldPerByte(state, [] {
            OrderWithProtocol::openAndShow();
            OrderWithProtocol::close();
        });
    });
}

// Runs `shown` on the position dialog once the order's command has shown it and it has been
// painted, in place of the user; the dialog closes when it returns.
class PositionDialogRun : public wxModalDialogHook {
public:
    explicit PositionDialogRun(std::function<void(Zorvel::GuiDialogPosition&)> shown)
        : shown_(std::move(shown))
    {
        Register();
    }
    ~PositionDialogRun() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* position = dynamic_cast<Zorvel::GuiDialogPosition*>(dialog);
        if (!position)
            return wxID_NONE;
        position->Show();
        waitForPaint(position->panPosition_);
        shown_(*position);
        position->Hide();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(Zorvel::GuiDialogPosition&)> shown_;
};

void PositionDialogOpen(benchmark::State& state)
{
    withOpenOrder(state, [&state] {
        double total = 0;
        double idle = 0;
        double closing = 0;
        for (auto _ : state) {
            const auto start = ZorvelBench::Clock::now();
            ZorvelBench::Clock::time_point shown;
            ZorvelBench::Clock::time_point closed;
            const PositionDialogRun run([&](Zorvel::GuiDialogPosition&) {
                shown = ZorvelBench::Clock::now();
                settle();
                closed = ZorvelBench::Clock::now();
            });
            if (!Zorvel::Order::openPosition(0))
                state.SkipWithError("the position dialog did not open");
            const double seconds = std::chrono::duration<double>(shown - start).count();
            idle += std::chrono::duration<double>(closed - shown).count();
            closing += ZorvelBench::secondsSince(closed);
            state.SetIterationTime(seconds);
            total += seconds;
        }
        setThroughput(state, total);
        state.counters["idle_ms"] = perIteration(state, idle);
        state.counters["close_ms"] = perIteration(state, closing);
        setHeldPerByte(state, [] {
            const PositionDialogRun run([](Zorvel::GuiDialogPosition&) {});
            Zorvel::Order::openPosition(0);
        });
    });
}

void PositionDialogApply(benchmark::State& state)
{
    withOpenOrder(state, [&state] {
        double total = 0;
        double idle = 0;
        const PositionDialogRun run([&](Zorvel::GuiDialogPosition& dialog) {
            settle();
            wxButton* apply = dialog.panPosition_->btnApply_;
            wxCommandEvent click(wxEVT_BUTTON, apply->GetId());
            click.SetEventObject(apply);
            for (auto _ : state) {
                const auto start = ZorvelBench::Clock::now();
                apply->ProcessWindowEvent(click);
                const double seconds = ZorvelBench::secondsSince(start);
                settle();
                idle += ZorvelBench::secondsSince(start) - seconds;
                state.SetIterationTime(seconds);
                total += seconds;
            }
            setHeldPerByte(state, [apply, &click] { apply->ProcessWindowEvent(click); });
        });
        if (!Zorvel::Order::openPosition(0))
            state.SkipWithError("the position dialog did not open");
        setThroughput(state, total);
        state.counters["idle_ms"] = perIteration(state, idle);
    });
}

void NotesSave(benchmark::State& state)
{
    withOpenOrder(state, [&state] {
        // The editor gives the text with line feeds alone, as its text control holds it.
        std::wstring notes = Tuvrin::decodeCp1252(textBytes(state.range(0) * megabyte));
        std::erase(notes, L'\r');
        double total = 0;
        for (auto _ : state) {
            const auto start = ZorvelBench::Clock::now();
            if (!Zorvel::Order::writeDiamondFile(notes))
                state.SkipWithError("the notes were not saved");
            const double seconds = ZorvelBench::secondsSince(start);
            state.SetIterationTime(seconds);
            total += seconds;
        }
        setThroughput(state, total);
        setHeldPerByte(state, [&notes] { Zorvel::Order::writeDiamondFile(notes); });
    });
}

BENCHMARK(OrderOpenWithProtocol)->Apply(textSizes);
BENCHMARK(PositionDialogOpen)->Apply(textSizes);
BENCHMARK(PositionDialogApply)->Apply(textSizes);
BENCHMARK(NotesSave)->Apply(textSizes);

} // namespace
