#pragma once
// The application object.
#include <wx/app.h>

namespace Zorvel {

class Main : public wxApp {
public:
    bool OnInit() override;
};

} // namespace Zorvel

wxDECLARE_APP(Zorvel::Main);
