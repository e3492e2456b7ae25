#pragma once
// The message boxes of the stores, the order controller and the windows: the caption and icon
// follow from the kind of message, the main window is the parent, and the box goes through
// the one seam Ondari::messageBox (recorded in tests).
#include <string>

#include <wx/defs.h>

class wxWindow;

#include "guilib/MessageBox.h"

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

} // namespace Zorvel
