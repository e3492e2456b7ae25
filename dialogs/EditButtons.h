#pragma once
// The button row of the list and settings dialogs: "&Zurücksetzen" alone at the left edge,
// "&OK", "&Abbrechen" and "Ü&bernehmen" at the right. Reset and Apply start disabled: an
// enabled Apply means the dialog holds changes that are not written yet.
#include <functional>

class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxWindow;

namespace Zorvel {

struct EditButtons {
    // What a click on each button calls.
    struct Handlers {
        std::function<void(wxCommandEvent&)> reset;
        std::function<void(wxCommandEvent&)> ok;
        std::function<void(wxCommandEvent&)> cancel;
        std::function<void(wxCommandEvent&)> apply;
    };

    // Creates the four buttons on the dialog (named "btnReset", "btnOK", "btnCancel",
    // "btnApply", each with its picture left of the label and its tooltip) and the horizontal
    // sizer that holds them; the sizer is the caller's to place.
    static EditButtons create(wxWindow* dialog, const Handlers& handlers);
    // The same with the dialog's own onReset, onOK, onCancel and onApply as handlers, called
    // through its virtual table, so the most derived override runs.
    template <typename Dialog>
    static EditButtons createFor(Dialog* dialog)
    {
        return create(dialog, {[dialog](wxCommandEvent& event) { dialog->onReset(event); },
                               [dialog](wxCommandEvent& event) { dialog->onOK(event); },
                               [dialog](wxCommandEvent& event) { dialog->onCancel(event); },
                               [dialog](wxCommandEvent& event) { dialog->onApply(event); }});
    }

    // Sets the dialog's sizer: `content` takes the dialog's room above the button row. Returns
    // the sizer, which belongs to the dialog.
    wxBoxSizer* placeBelow(wxWindow* dialog, wxWindow* content) const;

    wxButton* reset = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
    wxButton* apply = nullptr;
    wxBoxSizer* row = nullptr;
};

} // namespace Zorvel
