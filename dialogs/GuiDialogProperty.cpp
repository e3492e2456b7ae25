#include "dialogs/GuiDialogProperty.h"

#include "base/Trace.h"
#include "dialogs/EditButtons.h"
#include "guilib/MessageBox.h"

#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

namespace Zorvel {

GuiDialogProperty::GuiDialogProperty(wxWindow* parent)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER)
    , btnApply_(nullptr)
    , btnCancel_(nullptr)
    , btnOK_(nullptr)
    , btnReset_(nullptr)
    , pgdData_(nullptr)
    , sizButtons_(nullptr)
    , sizMain_(nullptr)
{
    Tuvrin::debugLine("+GuiDialogProperty");
    // The grid's events travel up to the dialog.
    Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) { onPropertyChanged(event); });
    Bind(wxEVT_PG_CHANGING, [this](wxPropertyGridEvent& event) { onPropertyChanging(event); });

    pgdData_ = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxPG_BOLD_MODIFIED, "pgdData");
    pgdData_->SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);

    const EditButtons buttons = EditButtons::createFor(this);
    btnReset_ = buttons.reset;
    btnOK_ = buttons.ok;
    btnCancel_ = buttons.cancel;
    btnApply_ = buttons.apply;
    sizButtons_ = buttons.row;
    sizMain_ = buttons.placeBelow(this, pgdData_);
    initLayout();
}

GuiDialogProperty::~GuiDialogProperty()
{
    Tuvrin::debugLine("-GuiDialogProperty");
}

void GuiDialogProperty::onApply(wxCommandEvent&)
{
    showNotImplemented();
}

void GuiDialogProperty::onCancel(wxCommandEvent&)
{
    Close(true);
}

void GuiDialogProperty::onOK(wxCommandEvent&)
{
    showNotImplemented();
}

void GuiDialogProperty::onReset(wxCommandEvent&)
{
    showNotImplemented();
}

void GuiDialogProperty::onPropertyChanged(wxPropertyGridEvent&)
{
    btnApply_->Enable();
    btnReset_->Enable();
}

void GuiDialogProperty::onPropertyChanging(wxPropertyGridEvent&)
{
}

void GuiDialogProperty::showNotImplemented()
{
    Ondari::messageBox(wxString(L"Schaltfläche nicht implementiert!"), "Debug", wxOK | wxICON_WARNING, this);
}

} // namespace Zorvel
