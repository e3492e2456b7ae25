#pragma once
// Tab and Shift+Tab through the controls of a panel, one stop per control, in the order the
// controls were created. GTK's own traversal stops twice in a combo box (its text, then its
// arrow button, which no window of the program stands for), and a grid takes Tab to go from
// cell to cell before it lets the focus go.
class wxWindow;

namespace Ondari {

// From now on Tab (Shift+Tab) in `container` moves the focus to the next (previous) of its
// child controls that can take the focus from the keyboard, round from the last to the first.
void tabThroughChildren(wxWindow* container);

// Moves the focus as Tab (`forward`) or Shift+Tab does; false when no child can take it.
bool moveFocusAmongChildren(wxWindow* container, bool forward);

} // namespace Ondari
