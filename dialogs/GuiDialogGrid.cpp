/*
 * Assembles a dialog from a grid and the shared button row and routes their events to virtual
 * handlers. A size event only sets bLayoutPending_; a later paint fits the columns once no cell
 * editor is shown, and layoutColumns clears the flag. A changed cell enables Apply and Reset, and
 * nothing here disables them again.
 */
#include "dialogs/GuiDialogGrid.h"

#include "base/Trace.h"
#include "data/ListGrid.h"
#include "dialogs/EditButtons.h"
#include "guilib/ArtControls.h"
#include "guilib/MessageBox.h"

#include <wx/button.h>
#include <wx/grid.h>

namespace Zorvel {

GuiDialogGrid::GuiDialogGrid(wxWindow* parent)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER)
    , bLayoutPending_(false)
    , btnApply_(nullptr)
    , btnCancel_(nullptr)
    , btnOK_(nullptr)
    , btnReset_(nullptr)
    , grdData_(nullptr)
    , sizButtons_(nullptr)
    , sizMain_(nullptr)
{
    Tuvrin::debugLine("+GuiDialogGrid");
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { onPaint(event); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { onSize(event); });
    // Grid events propagate to the parent window, so they can be bound on the dialog before the
    // grid exists.
    Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) { onCellChanged(event); });
    Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& event) { onCellChanging(event); });

    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter, which the dialog would
    // otherwise use for navigation.
    grdData_ = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grdData");
    grdData_->SetDefaultCellBackgroundColour(grdData_->GetLabelBackgroundColour());
    keepRefusedCells(grdData_);

    const EditButtons buttons = EditButtons::createFor(this);
    btnReset_ = buttons.reset;
    btnOK_ = buttons.ok;
    btnCancel_ = buttons.cancel;
    btnApply_ = buttons.apply;
    sizButtons_ = buttons.row;
    sizMain_ = buttons.placeBelow(this, grdData_);

    // During construction an override in a derived class is not reached, so such a class must
    // apply its own layout itself.
    GuiDialogGrid::initLayout();
}

GuiDialogGrid::~GuiDialogGrid()
{
    Tuvrin::debugLine("-GuiDialogGrid");
}

void GuiDialogGrid::initLayout()
{
    SetMinSize(wxSize(800, 600));
    SetSize(-1, -1, 800, 600, wxSIZE_USE_EXISTING);
}

void GuiDialogGrid::setWindowIcon(const char* artId)
{
    Ondari::setArtIcon(this, artId);
}

// ---- Handlers without a list behind them

void GuiDialogGrid::onApply(wxCommandEvent&)
{
    Ondari::messageBox(L"Schaltfläche nicht implementiert!", "Debug", wxOK | wxICON_WARNING, this);
}

void GuiDialogGrid::onOK(wxCommandEvent& event)
{
    // The qualified call bypasses overrides: a class that overrides only onApply still gets the
    // box on OK, and likewise on Reset.
    GuiDialogGrid::onApply(event);
}

void GuiDialogGrid::onReset(wxCommandEvent& event)
{
    GuiDialogGrid::onApply(event);
}

void GuiDialogGrid::onCancel(wxCommandEvent&)
{
    // With true, a close handler cannot veto the closing.
    Close(true);
}

void GuiDialogGrid::onCellChanged(wxGridEvent&)
{
    btnApply_->Enable();
    btnReset_->Enable();
}

void GuiDialogGrid::onCellChanging(wxGridEvent&)
{
}

void GuiDialogGrid::onPaint(wxPaintEvent& event)
{
    // Fitting sizes the columns to their content, which ends a running cell edit; and GTK lays
    // the dialog out anew while a cell is typed into. So the fit waits until the edit is over.
    if (bLayoutPending_ && !grdData_->IsCellEditControlShown())
        layoutColumns();
    event.Skip();
}

void GuiDialogGrid::onSize(wxSizeEvent& event)
{
    bLayoutPending_ = true;
    // Skip passes the event on to the default handling, which lays out the sizer.
    event.Skip();
}

void GuiDialogGrid::layoutColumns()
{
    // Cleared before the fit, so a size event raised during it sets the flag again and is not
    // lost.
    bLayoutPending_ = false;
    fitGridColumn(grdData_, -1);
}

} // namespace Zorvel
