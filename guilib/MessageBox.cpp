/*
 * Routes message boxes through one replaceable handler and falls back to the wxWidgets box when
 * none is set. Zorvel::showMessage turns a message kind into caption and icon, fills in the main
 * window when no parent is given and passes on to Ondari::messageBox, which asks the current
 * handler first. Handler and main window source are process-wide state in function-local statics;
 * a MessageRecorder swaps itself in as handler and puts the former one back on destruction.
 */
#include "guilib/MessageBox.h"

#include <wx/msgdlg.h>

namespace Ondari {

namespace {

MessageHandler& currentHandler()
{
    // Constructed on first use, so it exists even when a static initialiser in another source file
    // sets a handler.
    static MessageHandler handler;
    return handler;
}

// The wx box, with the caller's button labels where it gave any.
int showWxBox(const wxString& message, const wxString& caption, long style, wxWindow* parent,
              const MessageButtons& buttons)
{
    if (buttons.empty())
        return wxMessageBox(message, caption, style, parent);

    // wxMessageBox adds OK when the style names no button; the dialog must be told.
    if (!(style & (wxYES_NO | wxOK | wxCANCEL)))
        style |= wxOK;
    wxMessageDialog dialog(parent, message, caption, style);
    const auto label = [](const wxString& text, int stockId) {
        return text.empty() ? wxMessageDialog::ButtonLabel(stockId) : wxMessageDialog::ButtonLabel(text);
    };
    // Only labels for buttons the style shows are applied; with wxYES_NO the `ok` label has no
    // effect.
    if (style & wxYES_NO) {
        if (style & wxCANCEL)
            dialog.SetYesNoCancelLabels(label(buttons.yes, wxID_YES), label(buttons.no, wxID_NO),
                                        label(buttons.cancel, wxID_CANCEL));
        else
            dialog.SetYesNoLabels(label(buttons.yes, wxID_YES), label(buttons.no, wxID_NO));
    } else if (style & wxCANCEL) {
        dialog.SetOKCancelLabels(label(buttons.ok, wxID_OK), label(buttons.cancel, wxID_CANCEL));
    } else {
        dialog.SetOKLabel(label(buttons.ok, wxID_OK));
    }
    // Translate the dialog's ids into wxMessageBox's answers.
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_OK:
        return wxOK;
    // wxID_CANCEL and every other id count as cancel.
    default:
        return wxCANCEL;
    }
}

} // namespace

int messageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent,
               const MessageButtons& buttons)
{
    if (const MessageHandler& handler = currentHandler())
        return handler(message, caption, style, parent, buttons);
    return showWxBox(message, caption, style, parent, buttons);
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    // A moved-from std::function has an unspecified state, hence the assignment right after, even
    // of an empty handler.
    MessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

MessageRecorder::MessageRecorder(int answer)
    : iAnswer_(answer)
{
    // The header spells the default answer as a number; this breaks the build should wxOK differ.
    static_assert(wxOK == 0x0004);
    // The lambda holds `this`, so the recorder must stay at its address while installed; nested
    // recorders must end in reverse order.
    oPrevious_ = setMessageHandler([this](const wxString& message, const wxString& caption, long style,
                                          wxWindow* parent, const MessageButtons& buttons) {
        oMessages_.push_back({message, caption, style, parent, buttons});
        return iAnswer_;
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHandler(std::move(oPrevious_));
}

} // namespace Ondari

namespace Zorvel {

namespace {

long messageIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return wxICON_ERROR;
    case MessageKind::Warning:
        return wxICON_WARNING;
    case MessageKind::Question:
        return wxICON_QUESTION;
    // Both share the information icon and differ in caption alone.
    case MessageKind::Hint:
    case MessageKind::Info:
        break;
    }
    return wxICON_INFORMATION;
}

MainWindowSource& currentMainWindowSource()
{
    static MainWindowSource source = nullptr;
    return source;
}

} // namespace

void setMainWindowSource(MainWindowSource source)
{
    currentMainWindowSource() = source;
}

wxWindow* mainWindow()
{
    const MainWindowSource source = currentMainWindowSource();
    return source ? source() : nullptr;
}

const wchar_t* messageCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return L"Fehler";
    case MessageKind::Warning:
        return L"Warnung";
    case MessageKind::Hint:
        return L"Hinweis";
    case MessageKind::Question:
        return L"Frage";
    case MessageKind::Info:
        break;
    }
    return L"Info";
}

int showMessage(const std::wstring& text, MessageKind kind, long style, const Ondari::MessageButtons& buttons)
{
    // The explicit null pointer picks the overload with a parent, which then asks for the main
    // window.
    return showMessage(text, kind, nullptr, style, buttons);
}

int showMessage(const std::wstring& text, MessageKind kind, wxWindow* parent, long style,
                const Ondari::MessageButtons& buttons)
{
    return Ondari::messageBox(text, messageCaption(kind), style | messageIcon(kind),
                              parent ? parent : mainWindow(), buttons);
}

} // namespace Zorvel
