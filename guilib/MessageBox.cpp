#include "guilib/MessageBox.h"

#include <wx/msgdlg.h>

namespace Ondari {

namespace {

MessageHandler& currentHandler()
{
    static MessageHandler handler;
    return handler;
}

} // namespace

int messageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (const MessageHandler& handler = currentHandler())
        return handler(message, caption, style, parent);
    return wxMessageBox(message, caption, style, parent);
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    MessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

MessageRecorder::MessageRecorder(int answer)
    : iAnswer_(answer)
{
    static_assert(wxOK == 0x0004);
    oPrevious_ = setMessageHandler([this](const wxString& message, const wxString& caption, long style,
                                          wxWindow* parent) {
        oMessages_.push_back({message, caption, style, parent});
        return iAnswer_;
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHandler(std::move(oPrevious_));
}

} // namespace Ondari
