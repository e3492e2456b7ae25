// The program's entry: the toolkit creates the one application object.
#include "app/Main.h"

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(Zorvel::Main);

int main(int argc, char** argv)
{
    // The toolkit's assertions would stop the user with a debugging dialog.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
