#include "guilib/DialogKeys.h"

#include <wx/button.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/hyperlink.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

namespace Ondari {

namespace {

// What a key press does in a dialog.
enum class DialogKey { None, Confirm, Cancel };

// A grid cell or a property whose editor holds a text not yet taken.
bool editsInPlace(const wxWindow* window)
{
    if (const auto* grid = dynamic_cast<const wxGrid*>(window))
        return grid->IsCellEditControlShown();
    if (const auto* properties = dynamic_cast<const wxPropertyGrid*>(window))
        return properties->IsEditorsValueModified();
    return false;
}

bool takesReturn(const wxWindow* window)
{
    // GTK presses a focused button and follows a focused link on Return itself.
    if (dynamic_cast<const wxAnyButton*>(window) || dynamic_cast<const wxHyperlinkCtrl*>(window))
        return true;
    // A read-only text has no use for a line break.
    const auto* text = dynamic_cast<const wxTextCtrl*>(window);
    return text && ((text->IsMultiLine() && text->IsEditable()) || text->HasFlag(wxTE_PROCESS_ENTER));
}

bool holdsFocus(const wxWindow* control)
{
    for (const wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
        if (window == control)
            return true;
    }
    return false;
}

bool pressable(const wxButton* button)
{
    return button && button->IsShown() && button->IsEnabled();
}

void press(wxButton* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Plain Escape cancels, plain Return and the keypad's Enter confirm; any other key, or one with a
// modifier held, does neither.
DialogKey dialogKeyOf(int keyCode, int modifiers)
{
    if (modifiers != wxMOD_NONE)
        return DialogKey::None;
    switch (keyCode) {
    case WXK_ESCAPE:
        return DialogKey::Cancel;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return DialogKey::Confirm;
    default:
        return DialogKey::None;
    }
}

// True when `focus` (a control in `dialog`) needs the key for itself.
bool focusKeepsKey(const wxWindow* focus, const wxWindow* dialog, DialogKey key)
{
    if (key == DialogKey::Confirm && takesReturn(focus))
        return true;
    // The editor of a grid or a property grid is a child of it: look up to the dialog.
    for (const wxWindow* window = focus; window && window != dialog; window = window->GetParent()) {
        if (editsInPlace(window))
            return true;
    }
    return false;
}

} // namespace

void bindDialogKeys(wxWindow* dialog, wxButton* confirm, wxButton* cancel)
{
    dialog->Bind(wxEVT_CHAR_HOOK, [dialog, confirm, cancel](wxKeyEvent& event) {
        const DialogKey key = dialogKeyOf(event.GetKeyCode(), event.GetModifiers());
        wxButton* button = key == DialogKey::Confirm ? confirm : key == DialogKey::Cancel ? cancel : nullptr;
        if (!pressable(button) || focusKeepsKey(wxWindow::FindFocus(), dialog, key)) {
            event.Skip();
            return;
        }
        press(button);
    });
}

void enableKeepingKeys(wxWindow* control, bool enable, wxWindow* home)
{
    if (!enable && holdsFocus(control))
        home->SetFocus();
    control->Enable(enable);
}

void pressButton(wxButton* button)
{
    press(button);
}

} // namespace Ondari
