/*
 * Shows message boxes whose caption and icon follow from the kind of message; the shorter
 * showMessage goes through the longer one, so the parent is chosen in one place.
 */
#include "app/Messages.h"

#include "app/Main.h"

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
    // Hint and Info share the information icon and differ only in their captions.
    case MessageKind::Hint:
    case MessageKind::Info:
        break;
    }
    return wxICON_INFORMATION;
}

} // namespace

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
    return showMessage(text, kind, nullptr, style, buttons);
}

int showMessage(const std::wstring& text, MessageKind kind, wxWindow* parent, long style,
                const Ondari::MessageButtons& buttons)
{
    // The icon is joined to `style` by OR, so `style` must bring no icon flag of its own: wxOK
    // with Error becomes wxOK | wxICON_ERROR.
    return Ondari::messageBox(text, messageCaption(kind), style | messageIcon(kind),
                              parent ? parent : Main::getMainWindow(), buttons);
}

} // namespace Zorvel
