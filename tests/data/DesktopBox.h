#pragma once
// The program's message box as a user meets it on a busy desktop, in its place while the object
// lives: a window with the text and an OK button, closed as the test says, by a click with the
// mouse on the button or by Return, and waited for as a modal box is. On a desktop the window
// manager hands the keyboard focus round in its own time: a program's window may learn only
// after the box has closed that the focus went to the box, and gets it back a moment later. Here
// every box closes that way: while it is open the program's windows get no idle time (where a
// settings sheet looks for its focus), and once it is closed the focus is away for two rounds of
// idle events before it comes back. So whatever that sets off happens in every run, not only in
// most runs on a busy machine or when the box is closed with the mouse.
#include "guilib/MessageBox.h"

#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

namespace Zorvel::Testing {

class DesktopBox {
public:
    enum class Close { Click, Return };

    explicit DesktopBox(Close close)
        : eClose_(close)
        // A window of another program, where the focus goes when a box closes.
        , pDesktop_(new wxFrame(nullptr, wxID_ANY, "Desktop", wxPoint(900, 700), wxSize(100, 80)))
    {
        pDesktop_->Bind(wxEVT_IDLE, &DesktopBox::onDesktopIdle, this);
        pDesktop_->Show();
        oPrevious_ = Ondari::setMessageHandler([this](const wxString& message, const wxString& caption, long,
                                                      wxWindow* parent, const Ondari::MessageButtons&) {
            return show(message, caption, parent);
        });
    }

    ~DesktopBox()
    {
        Ondari::setMessageHandler(std::move(oPrevious_));
        pDesktop_->Destroy();
        wxYield();
    }

    DesktopBox(const DesktopBox&) = delete;
    DesktopBox& operator=(const DesktopBox&) = delete;

    // The texts of the boxes shown, in their order.
    const std::vector<wxString>& texts() const { return oTexts_; }

private:
    int show(const wxString& message, const wxString& caption, wxWindow* parent)
    {
        oTexts_.push_back(message);
        // Only the first box waits for its closing. A further one may be asked for while the
        // toolkit sends its idle events, where a window gets no input; it is counted and
        // answered at once.
        if (oTexts_.size() > 1)
            return wxOK;
        oFocusBack_ = wxWindow::FindFocus();
        {
            wxDialog box(parent, wxID_ANY, caption);
            auto* ok = new wxButton(&box, wxID_OK, "OK");
            auto* column = new wxBoxSizer(wxVERTICAL);
            column->Add(new wxStaticText(&box, wxID_ANY, message), 0, wxALL, 10);
            column->Add(ok, 0, wxALL | wxALIGN_RIGHT, 10);
            box.SetSizerAndFit(column);
            // Modal as the toolkit's own box is, with an event loop of its own until it is
            // closed, but without disabling the program's windows, which the toolkit's box
            // leaves as they are.
            wxGUIEventLoop loop;
            ok->Bind(wxEVT_BUTTON, [&loop](wxCommandEvent&) { loop.Exit(wxID_OK); });
            // The user closes the box: one step at each tick of a timer.
            wxTimer steps(&box);
            int step = 0;
            box.Bind(wxEVT_TIMER, [this, ok, &step](wxTimerEvent&) {
                if (ok->IsShownOnScreen())
                    userStep(ok, step++);
            });
            steps.Start(50);
            wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
            box.Show();
            ok->SetFocus();
            loop.Run();
            wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
        }
        // The window manager gives the focus back later.
        pDesktop_->SetFocus();
        iIdleRounds_ = 0;
        return wxOK;
    }

    void userStep(wxButton* ok, int step) const
    {
        wxUIActionSimulator input;
        if (step == 0) // from outside: a pointer that is already there has not entered the button
            input.MouseMove(ok->GetScreenRect().GetTopLeft() - wxPoint(10, 10));
        else if (step == 1)
            input.MouseMove(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
        else if (step == 2 && eClose_ == Close::Click)
            input.MouseClick();
        else if (step == 2)
            input.Char(WXK_RETURN);
    }

    // The second round of idle events after a box closed gives the focus back.
    void onDesktopIdle(wxIdleEvent& event)
    {
        event.Skip();
        if (oFocusBack_ && ++iIdleRounds_ == 2) {
            oFocusBack_->SetFocus();
            oFocusBack_ = nullptr;
        }
    }

    Close eClose_;
    wxFrame* pDesktop_;
    Ondari::MessageHandler oPrevious_;
    std::vector<wxString> oTexts_;
    // Where the focus goes back to, while it is away.
    wxWeakRef<wxWindow> oFocusBack_;
    int iIdleRounds_ = 0;
};

} // namespace Zorvel::Testing
