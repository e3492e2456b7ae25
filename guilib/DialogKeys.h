#pragma once
// Escape and Return in a dialog, as GTK users expect: Escape presses the dialog's cancel button.
// Return presses the focused button (or follows the focused link); with the focus anywhere else
// it presses the dialog's confirming button, unless the focused control needs Return itself: an
// editable multi-line field, a field that handles Return, a grid cell or a property being edited
// (the first key ends that edit, the next one reaches the dialog; Escape likewise).
// A hidden or disabled button is not pressed; the key then goes on as usual.
//
// GTK leaves the keyboard focus on a control that is disabled, and no key reaches anything
// from there: a dialog that disables a control hands the focus on first (enableKeepingKeys).
class wxButton;
class wxWindow;

namespace Ondari {

// From now on Escape presses `cancel` and Return (or the keypad's Enter) presses `confirm` while
// the focus is in `dialog` (the dialog, or the panel that holds the buttons); either button may
// be null. Only the plain keys count, not with a modifier held. Handles the key hook, so it
// comes before the controls' own key handling.
void bindDialogKeys(wxWindow* dialog, wxButton* confirm, wxButton* cancel);

// Enables or disables `control`. When it is disabled while the keyboard focus is in it, the
// focus goes to `home` first, the dialog's main control (its table, its sheet, its text).
void enableKeepingKeys(wxWindow* control, bool enable, wxWindow* home);

// Presses the button as a click would, whatever its state.
void pressButton(wxButton* button);

} // namespace Ondari
