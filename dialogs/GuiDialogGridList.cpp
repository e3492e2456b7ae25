/*
 * Turns the dialog's buttons into sequences of an EditSession. Each handler builds the steps
 * afresh from store(), runs them through the session and passes the returned EditOutcome to
 * carryOut(), which shows the message and adjusts grid, buttons and window. Apply and OK start
 * only once takeCellEdit() has accepted the open cell.
 */
#include "dialogs/GuiDialogGridList.h"

#include "data/FileFailure.h"
#include "data/ListGrid.h"
#include "data/Provider.h"
#include "guilib/DialogKeys.h"
#include "guilib/MessageBox.h"

#include <wx/button.h>
#include <wx/grid.h>

namespace Zorvel {

GuiDialogGridList::GuiDialogGridList(wxWindow* parent, const std::wstring& subject, int column)
    : GuiDialogGrid(parent)
    , oSession_(EditSession::forList(subject))
    , iColumn_(column)
{
}

GuiDialogGridList::~GuiDialogGridList() = default;

EditSteps GuiDialogGridList::editSteps() const
{
    const ListStore list = store();
    if (!list.provider)
        return {};
    wxGrid* grid = grdData_;
    // Each lambda holds its own copy of the ListStore, so one sequence works on one store from
    // start to end. The entries count by position: toGrid and fromGrid have the same signature,
    // and swapping them would still compile.
    return {[list, grid] { list.setupGrid(grid); },
            [list] { return list.provider->load(); },
            [list, grid] { return list.toGrid(grid); },
            [list, grid] { return list.fromGrid(grid); },
            [list] { return list.provider->save(); },
            [list] { return list.provider->keepState(); }};
}

void GuiDialogGridList::carryOut(const EditOutcome& outcome)
{
    if (!outcome.message.empty())
        showMessage(withFileError(outcome.message, outcome.fileError), MessageKind::Error, this);
    // A clicked button holds the focus: the table takes it over, so the keys still work.
    const auto disable = [this](wxButton* button) { Ondari::enableKeepingKeys(button, false, grdData_); };
    if (outcome.readOnly) {
        grdData_->EnableEditing(false);
        disable(btnOK_);
        disable(btnApply_);
    }
    if (outcome.reread)
        GuiDialogGridList::layoutColumns();
    if (outcome.unchanged) {
        disable(btnApply_);
        disable(btnReset_);
    }
    // Comes last, so no control is touched after the window was asked to close.
    if (outcome.close)
        Close(false);
}

void GuiDialogGridList::openList()
{
    carryOut(oSession_.open(editSteps()));
}

void GuiDialogGridList::onApply(wxCommandEvent&)
{
    if (takeCellEdit(grdData_))
        carryOut(oSession_.apply(editSteps()));
}

void GuiDialogGridList::onOK(wxCommandEvent&)
{
    if (takeCellEdit(grdData_))
        carryOut(oSession_.ok(editSteps(), btnApply_->IsEnabled()));
}

void GuiDialogGridList::onReset(wxCommandEvent&)
{
    dropCellEdit(grdData_);
    carryOut(oSession_.reset(editSteps()));
}

void GuiDialogGridList::onCellChanging(wxGridEvent& event)
{
    // Without a store validateCell is an empty std::function, and calling it would throw.
    if (const ListStore list = store(); list.provider)
        list.validateCell(event, grdData_);
}

void GuiDialogGridList::layoutColumns()
{
    bLayoutPending_ = false;
    Gui::fitGridColumn(grdData_, iColumn_);
}

} // namespace Zorvel
