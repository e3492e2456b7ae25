#include "app/Main.h"

#include "base/GermanLocale.h"

#include <wx/frame.h>

namespace Zorvel {

bool Main::OnInit()
{
    Tuvrin::installGermanLocale();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Zorvel-Kelvo", wxDefaultPosition, wxSize(800, 600));
    frame->SetName("FormMain");
    frame->Show();
    return true;
}

} // namespace Zorvel
