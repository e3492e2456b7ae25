// The yardstick of the start-up benchmark (scripts/bench-startup.sh): a wx program that only
// shows an empty frame of the main window's size.
#include <wx/app.h>
#include <wx/frame.h>

class MinimalFrame : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Zorvel-Minimal", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(MinimalFrame);
