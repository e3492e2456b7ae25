#pragma once
// A dialog's close request as the toolkit destroys top-level windows: hidden at once, deleted
// when the event loop is next idle, so a caller can still read the dialog's result after
// ShowModal. During a modal run the run ends first and the deletion is asked for only after
// ShowModal has returned: GTK's modal loop may go idle before it returns, and a dialog deleted
// there takes its own ShowModal down with it.
class wxDialog;

namespace Ondari {

class DeferredDestroy {
public:
    // From the dialog's close handler.
    void close(wxDialog* dialog);
    // From the dialog's ShowModal, after the toolkit's modal run.
    void afterModal(wxDialog* dialog) const;

private:
    bool bRequested_ = false;
};

} // namespace Ondari
