#pragma once
// Escape and Return in a dialog, as GTK users expect: Escape presses the dialog's cancel button
// and Return its confirming one. A control that needs the key itself keeps it: Return in a
// multi-line field or a field that handles Return, and either key while a grid cell or a
// property is being edited (the first key ends that edit, the next one reaches the dialog).
// A hidden or disabled button is not pressed; the key then goes on as usual.
class wxButton;
class wxKeyEvent;
class wxWindow;

namespace Ondari {

// What a key press does in a dialog.
enum class DialogKey { None, Confirm, Cancel };

// The meaning of the key without regard to the focus: plain Escape cancels, plain Return and the
// keypad's Enter confirm; with a modifier held, or any other key, nothing.
DialogKey dialogKeyOf(int keyCode, int modifiers);

// True when `focus` (a control of `dialog`) needs the key for itself.
bool focusKeepsKey(const wxWindow* focus, const wxWindow* dialog, DialogKey key);

// From now on Escape presses `cancel` and Return presses `confirm` in `dialog`; either may be
// null. Handles the dialog's key hook, so it comes before the controls' own key handling.
void bindDialogKeys(wxWindow* dialog, wxButton* confirm, wxButton* cancel);

} // namespace Ondari
