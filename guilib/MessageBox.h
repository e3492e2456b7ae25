#pragma once
// The one way the program shows a message box. Stores and controllers call Ondari::messageBox
// (or Zorvel::showMessage, which adds the caption and the main window) and never a wx box
// directly, so headless tests can put a recorder in its place.
#include <functional>
#include <vector>

#include <wx/string.h>

class wxWindow;

namespace Ondari {

// Labels that replace the stock texts of the box's buttons; an empty label keeps the stock
// text ("Ja", "Nein", "OK", "Abbrechen").
struct MessageButtons {
    wxString yes;
    wxString no;
    wxString ok;
    wxString cancel;

    bool empty() const { return yes.empty() && no.empty() && ok.empty() && cancel.empty(); }
};

// Shows a message box and returns what wxMessageBox returns (wxOK, wxYES, wxNO, wxCANCEL).
using MessageHandler = std::function<int(const wxString& message, const wxString& caption, long style,
                                         wxWindow* parent, const MessageButtons& buttons)>;

int messageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent = nullptr,
               const MessageButtons& buttons = {});

// Replaces the handler; an empty handler restores the real wx box. Returns the previous one.
MessageHandler setMessageHandler(MessageHandler handler);

// Records every message instead of showing it and answers with a fixed reply; restores the
// previous handler when it goes out of scope.
class MessageRecorder {
public:
    struct Message {
        wxString message;
        wxString caption;
        long style;
        wxWindow* parent;
        MessageButtons buttons;
    };

    explicit MessageRecorder(int answer = 0x0004 /* wxOK */);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void setAnswer(int answer) { iAnswer_ = answer; }
    const std::vector<Message>& messages() const { return oMessages_; }
    void clear() { oMessages_.clear(); }

private:
    std::vector<Message> oMessages_;
    int iAnswer_;
    MessageHandler oPrevious_;
};

} // namespace Ondari
