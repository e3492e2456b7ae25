// How the program ends when the system asks it to (shut-down, log-out, a closed terminal or
// session, Ctrl+C in the terminal that started it) or loses its display.
//
// A signal ends the program as closing the main window does, but no user is there to answer:
// every dialog that is open ends as its close box ends it, innermost first, so the code that
// showed it goes on with "Abbrechen" and finishes or takes back its step; every question that
// comes up on the way is answered "Abbrechen" without being shown. Then the main window is
// closed, which closes the open order and removes its lock. The question whether to save the
// order's changes is answered "Abbrechen" as well: an order is only ever saved on the user's
// "Ja", and a save nobody confirmed could write what was typed halfway. So unsaved changes are
// dropped, and every file stays as the user last saved it.
//
// Only wx's signal handler runs in the signal itself: it notes the signal and writes to a pipe
// that the event loop watches. Everything else here runs in the event loop, between two events,
// never inside a step of the program.
#include "app/Main.h"

#include "app/GuiFormMain.h"
#include "base/Trace.h"
#include "orders/Order.h"

#include <csignal>
#include <vector>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

namespace Zorvel {

namespace {

// Shut-down and log-out, a closed terminal or session, Ctrl+C.
constexpr int terminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The signal the program ends on; 0 while none came.
int endingSignal = 0;

void endNextStep();

// GTK runs a message box in a loop of its own that only an answer of the box ends, and the
// toolkit has no call that gives one. The box's widget is a GtkDialog: the answer its close
// button gives ("deleted", GTK_RESPONSE_DELETE_EVENT) makes the box return wxID_CANCEL. The
// function is taken from the GTK library the toolkit has loaded.
void answerNativeBox(wxDialog& box)
{
    using Respond = void (*)(void* dialog, int response);
    static const auto respond = reinterpret_cast<Respond>(::dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    constexpr int responseDeleteEvent = -4;
    if (respond)
        respond(box.GetHandle(), responseDeleteEvent);
}

// Knows the modal dialogs being shown and, once the program is ending, answers every new one
// with "Abbrechen" before it shows.
class ModalDialogs : public wxModalDialogHook {
public:
    int Enter(wxDialog* dialog) override
    {
        if (endingSignal != 0)
            return wxID_CANCEL;
        oShown_.emplace_back(dialog);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        std::erase_if(oShown_, [dialog](const wxWeakRef<wxDialog>& shown) { return shown.get() == dialog; });
        if (endingSignal == 0 || (oEnding_.get() && oEnding_.get() != dialog))
            return;
        oEnding_ = nullptr;
        // The code that showed the dialog goes on first; the next step follows in the event loop.
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->CallAfter([] { endNextStep(); });
    }

    // Ends the innermost dialog being shown, as its close box would; false when none is shown.
    // One at a time: while one is ending, this waits for its end.
    bool endInnermost()
    {
        std::erase_if(oShown_, [](const wxWeakRef<wxDialog>& shown) { return !shown.get(); });
        if (oShown_.empty())
            return false;
        if (oEnding_.get())
            return true;
        wxDialog* dialog = oShown_.back().get();
        oEnding_ = dialog;
        if (dialog->IsModal()) {
            dialog->Close(true);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        } else if (dynamic_cast<wxMessageDialog*>(dialog)) {
            answerNativeBox(*dialog);
        }
        // Any other dialog runs a loop of GTK's own that nothing here can end (the print dialog
        // of the print preview): the ending goes on when its user closes it.
        return true;
    }

private:
    std::vector<wxWeakRef<wxDialog>> oShown_;
    wxWeakRef<wxDialog> oEnding_;
};

ModalDialogs& modalDialogs()
{
    static ModalDialogs dialogs;
    return dialogs;
}

void endNextStep()
{
    if (modalDialogs().endInnermost())
        return;
    Main* app = Main::get();
    if (!app)
        return;
    // The main window closes at the level of the event loop only: a signal during the start-up
    // (while the order named on the command line is opened) waits for the loop.
    const wxEventLoopBase* loop = app->GetMainLoop();
    if (!loop || !loop->IsRunning() || wxEventLoopBase::GetActive() != loop) {
        app->CallAfter([] { endNextStep(); });
        return;
    }
    if (app->frmMain_)
        app->frmMain_->Close(true);
    else
        app->ExitMainLoop();
}

void onTerminationSignal(int signal)
{
    if (endingSignal != 0)
        return;
    endingSignal = signal;
    Tuvrin::debugPrintf("Received signal %d, closing...\n", signal);
    endNextStep();
}

// The handler that ends the process when the connection to the X server is lost (GDK's).
int (*displayLostHandler)(Display*) = nullptr;

// Without its display the toolkit cannot go on: GDK's handler ends the process at once. Before
// that the lock of the open order goes, so that the next start does not find the user's own
// order "in use". Nothing else can be done: nothing can be shown, and the order's unsaved
// changes are lost as with a signal.
int onDisplayLost(Display* display)
{
    Tuvrin::debugLine("Lost the display, removing the lock of the open order...");
    if (Order* order = Order::oCurrent_)
        order->removeOwnLock();
    return displayLostHandler ? displayLostHandler(display) : 0;
}

} // namespace

void Main::installTerminationHandlers()
{
    modalDialogs().Register();
    for (const int signal : terminationSignals)
        SetSignalHandler(signal, onTerminationSignal);
    displayLostHandler = XSetIOErrorHandler(onDisplayLost);
}

int Main::terminationSignal()
{
    return endingSignal;
}

} // namespace Zorvel
