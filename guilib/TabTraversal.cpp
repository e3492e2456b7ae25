#include "guilib/TabTraversal.h"

#include <wx/event.h>
#include <wx/window.h>

#include <vector>

namespace Ondari {

namespace {

// The child of `container` that holds the focus or holds the window that does; null when the
// focus is elsewhere.
wxWindow* focusedChild(const wxWindow* container)
{
    for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
        if (window->GetParent() == container)
            return window;
    }
    return nullptr;
}

} // namespace

bool moveFocusAmongChildren(wxWindow* container, bool forward)
{
    std::vector<wxWindow*> stops;
    for (wxWindow* child : container->GetChildren()) {
        if (!child->IsTopLevel() && child->CanAcceptFocusFromKeyboard())
            stops.push_back(child);
    }
    if (stops.empty())
        return false;
    const wxWindow* current = focusedChild(container);
    std::size_t at = stops.size();
    for (std::size_t index = 0; index < stops.size(); ++index) {
        if (stops[index] == current)
            at = index;
    }
    // Without a current stop, forward begins at the first and backward at the last.
    std::size_t next = 0;
    if (at == stops.size())
        next = forward ? 0 : stops.size() - 1;
    else
        next = forward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
    stops[next]->SetFocus();
    return true;
}

void tabThroughChildren(wxWindow* container)
{
    container->Bind(wxEVT_CHAR_HOOK, [container](wxKeyEvent& event) {
        const int modifiers = event.GetModifiers();
        if (event.GetKeyCode() != WXK_TAB || (modifiers != wxMOD_NONE && modifiers != wxMOD_SHIFT) ||
            !moveFocusAmongChildren(container, modifiers == wxMOD_NONE))
            event.Skip();
    });
}

} // namespace Ondari
