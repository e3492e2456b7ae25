// The program's entry: the toolkit creates the one application object.
#include "app/Main.h"
#include "base/NativeText.h"
#include "base/System.h"

#include <string>
#include <vector>

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(Zorvel::Main);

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
    return wxEntry(argc, wideArgv.data());
}
