// The program's entry: the toolkit creates the one application object.
#include "app/Main.h"
#include "base/NativeText.h"
#include "base/System.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(Zorvel::Main);

namespace {

// GTK draws on an X server (DISPLAY) or a Wayland compositor (WAYLAND_DISPLAY); without either
// named it cannot start.
bool displayNamed()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* name = std::getenv(variable);
        if (name && *name)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything starts a program: xdg-open's verdict needs its exit status.
    Tuvrin::restoreChildSignal();
    // The toolkit's assertions would stop the user with a debugging dialog.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // Arguments are UTF-8, whatever LANG says: an order ID such as "Müller" arrives intact
    // (the toolkit would read them in the locale's character set).
    std::vector<std::wstring> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Tuvrin::fromNativeText(argv[i]));
    std::vector<wchar_t*> wideArgv;
    for (std::wstring& argument : arguments)
        wideArgv.push_back(argument.data());
    wideArgv.push_back(nullptr);
    // The usage text and the version number need no window, so a terminal without a display
    // gets them too; everything else is left to the toolkit (which refuses to start there).
    if (!displayNamed()) {
        if (const std::optional<int> exitCode = Zorvel::Main::answerWithoutWindow(argc, wideArgv.data()))
            return *exitCode;
    }
    const int exitCode = wxEntry(argc, wideArgv.data());
    // Ended on a signal: the process ends with it, as whoever sent it expects.
    if (const int signal = Zorvel::Main::terminationSignal()) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return exitCode;
}
