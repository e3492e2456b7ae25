#pragma once
// A text shown read-only in the text dialog with one "&Schließen" button: a file the program
// shows (the change log, an exported document).
#include <string>

#include <wx/string.h>

class wxSize;
class wxWindow;

namespace Ondari {

// Shows the text modally over `parent`, centred on it, with the title and the icon of the art
// id; the text field is at least `textSize`. The dialog is gone when this returns.
void showTextViewer(wxWindow* parent, const std::wstring& text, const std::wstring& title, const wxString& artId,
                    const wxSize& textSize);

} // namespace Ondari
