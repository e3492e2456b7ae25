#pragma once
// The technicians of the company in a grid dialog ("Techniker der Firma"). The store is the
// application's technician list, fetched anew at every use. The name column takes the
// remaining width.
#include "dialogs/GuiDialogGridList.h"

namespace Zorvel {

class GuiDialogGridTechnician : public GuiDialogGridList {
public:
    explicit GuiDialogGridTechnician(wxWindow* parent);
    ~GuiDialogGridTechnician() override;

protected:
    ListStore store() const override;
};

} // namespace Zorvel
