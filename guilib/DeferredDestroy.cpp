/*
 * Ends a modal run or hides and destroys the dialog at once; bRequested_ carries a modal close
 * request over to afterModal.
 */
#include "guilib/DeferredDestroy.h"

#include <wx/dialog.h>

namespace Ondari {

void DeferredDestroy::close(wxDialog* dialog)
{
    if (dialog->IsModal()) {
        bRequested_ = true;
        dialog->EndModal(wxID_CANCEL);
        return;
    }
    dialog->Hide();
    dialog->Destroy();
}

void DeferredDestroy::afterModal(wxDialog* dialog) const
{
    if (bRequested_)
        dialog->Destroy();
}

} // namespace Ondari
