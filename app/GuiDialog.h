#pragma once
// Base of the application's modal dialogs: the application icon, a close handler that destroys
// the dialog (also while it runs modally) and the standard dialog size of 800 x 600.
//
// A dialog is created by its caller with `new` and the main window or the calling dialog as
// parent, shown modally and destroyed by itself when it is closed; the caller never deletes it.
// A caller that reads results does so right after ShowModal returns (destruction is deferred).
#include "app/Gui.h"
#include "guilib/DeferredDestroy.h"

#include <wx/dialog.h>

namespace Zorvel {

class GuiDialog : public Gui, public wxDialog {
public:
    // Creates the toolkit dialog on `parent` with `style` (most dialogs pass wxCAPTION |
    // wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER), empty title and name.
    GuiDialog(wxWindow* parent, long style);
    ~GuiDialog() override;

    // The close request: the dialog destroys itself (deferred, as top-level windows are; during
    // a modal run only after ShowModal has returned); the event is neither vetoed nor passed on. Bound through the virtual table, so an override
    // of the most derived class runs instead.
    virtual void onClose(wxCloseEvent& event);
    // Minimum size and size 800 x 600; the position stays. Not called by this constructor:
    // each dialog calls it (or its override) during its own construction.
    virtual void initLayout();

    bool Show(bool show = true) override;
    int ShowModal() override;

private:
    Ondari::DeferredDestroy oDestroy_;
};

} // namespace Zorvel
