#pragma once
// The one way the program shows a message box. Stores and controllers call Ondari::messageBox
// (or Zorvel::showMessage, which adds the caption and the main window) and never a wx box
// directly, so headless tests can put a recorder in its place.
#include <functional>
#include <string>
#include <vector>

#include <wx/defs.h>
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

// The message boxes of the stores, the order controller and the windows: the caption and icon
// follow from the kind of message, the main window is the parent, and the box goes through
// the one seam Ondari::messageBox (recorded in tests).
namespace Zorvel {

// Each kind has its caption and icon: Error "Fehler", Warning "Warnung", Hint "Hinweis",
// Question "Frage", Info "Info".
enum class MessageKind { Error, Warning, Hint, Question, Info };

// The caption a kind of message shows.
const wchar_t* messageCaption(MessageKind kind);

// Shows `text` with the kind's caption and icon and the buttons of `style` (wxOK, wxYES_NO,
// wxNO_DEFAULT, ...; the icon is added here), parented to the main window while it exists.
// Returns the answer (wxOK, wxYES, wxNO, wxCANCEL).
int showMessage(const std::wstring& text, MessageKind kind, long style = wxOK,
                const Ondari::MessageButtons& buttons = {});

// The same about a control of a dialog (a refused cell or property, a chosen folder): the
// dialog, `parent`, is the parent of the box. A null parent gives the main window.
int showMessage(const std::wstring& text, MessageKind kind, wxWindow* parent, long style = wxOK,
                const Ondari::MessageButtons& buttons = {});

// The main window while it exists, else null: the parent of the messages and of the windows
// the libraries open. Only the application knows its main window, so it names the function
// that finds it (setMainWindowSource) when it starts; before that there is none.
using MainWindowSource = wxWindow* (*)();
void setMainWindowSource(MainWindowSource source);
wxWindow* mainWindow();

} // namespace Zorvel
