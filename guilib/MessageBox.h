#pragma once
// The one way the program shows a message box. Stores and controllers call Ondari::messageBox
// and never a wx box directly, so headless tests can put a recorder in its place.
#include <functional>
#include <vector>

#include <wx/string.h>

class wxWindow;

namespace Ondari {

// Shows a message box and returns what wxMessageBox returns (wxOK, wxYES, wxNO, wxCANCEL).
using MessageHandler =
    std::function<int(const wxString& message, const wxString& caption, long style, wxWindow* parent)>;

int messageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent = nullptr);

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
