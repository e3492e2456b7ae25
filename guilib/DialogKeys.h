#pragma once
// Escape and Return in a dialog, as GTK users expect: Escape presses the dialog's cancel button
// and Return its confirming one. A control that needs the key itself keeps it: Return in an
// editable multi-line field or a field that handles Return, and either key while a grid cell or
// a property is being edited (the first key ends that edit, the next one reaches the dialog).
// A hidden or disabled button is not pressed; the key then goes on as usual.
class wxButton;
class wxWindow;

namespace Ondari {

// From now on Escape presses `cancel` and Return (or the keypad's Enter) presses `confirm` while
// the focus is in `dialog` (the dialog, or the panel that holds the buttons); either button may
// be null. Only the plain keys count, not with a modifier held. Handles the key hook, so it
// comes before the controls' own key handling.
void bindDialogKeys(wxWindow* dialog, wxButton* confirm, wxButton* cancel);

// Presses the button as a click would, whatever its state.
void pressButton(wxButton* button);

} // namespace Ondari
