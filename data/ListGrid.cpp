#include "data/ListGrid.h"

#include "data/PropertyCheck.h"
#include "data/Provider.h"
#include "data/SystemColours.h"
#include "guilib/MessageBox.h"

#include <cstdint>
#include <string>

#include <wx/clntdata.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace Zorvel {

namespace {

// The text field of the cell's editor, once the editor has been created; open or not.
wxTextCtrl* editorField(const wxGrid& grid, int row, int column)
{
    const wxGridCellEditorPtr editor(grid.GetCellEditor(row, column));
    return editor && editor->IsCreated() ? dynamic_cast<wxTextCtrl*>(editor->GetWindow()) : nullptr;
}

// The text field of the cursor cell's editor while the editor is open; null otherwise.
wxTextCtrl* openEditorField(const wxGrid& grid)
{
    return grid.IsCellEditControlEnabled() ? editorField(grid, grid.GetGridCursorRow(), grid.GetGridCursorCol())
                                           : nullptr;
}

// The cell of a grid whose typed text was refused, and that text. It is the grid's client object,
// so it goes with the grid.
class RefusedCell : public wxClientData {
public:
    explicit RefusedCell(wxGrid* grid)
        : grid_(grid)
    {
        grid->Bind(wxEVT_GRID_SELECT_CELL, &RefusedCell::onSelectCell, this);
        grid->Bind(wxEVT_GRID_EDITOR_SHOWN, &RefusedCell::onEditorShown, this);
        grid->Bind(wxEVT_ASYNC_METHOD_CALL, &RefusedCell::onLaterCall, this);
    }

    static RefusedCell* of(const wxGrid* grid)
    {
        return grid ? dynamic_cast<RefusedCell*>(grid->GetClientObject()) : nullptr;
    }

    // The event brings the text that was refused in its cell, unchanged since: the user knows why.
    bool told(const wxGridEvent& event) const
    {
        return event.GetRow() == iRow_ && event.GetCol() == iColumn_ && event.GetString() == sText_;
    }

    // The grid has refused the event's text: the cell's editor keeps it, marked, with the caret
    // where it was.
    void hold(const wxGridEvent& event)
    {
        iRow_ = event.GetRow();
        iColumn_ = event.GetCol();
        sText_ = event.GetString();
        if (grid_->GetGridCursorRow() != iRow_ || grid_->GetGridCursorCol() != iColumn_)
            return;
        const wxTextCtrl* typedInto = editorField(*grid_, iRow_, iColumn_);
        const long caret = typedInto ? typedInto->GetInsertionPoint() : static_cast<long>(sText_.length());
        // The edit begins anew from the cell's own text, so that Escape drops the refused text
        // and ending the edit checks it again. Return and a click have already closed the editor
        // before the text was checked: it opens again.
        reopening_ = true;
        if (grid_->IsCellEditControlEnabled())
            wxGridCellEditorPtr(grid_->GetCellEditor(iRow_, iColumn_))->BeginEdit(iRow_, iColumn_, grid_);
        else
            grid_->EnableCellEditControl();
        reopening_ = false;
        wxTextCtrl* field = openEditorField(*grid_);
        if (!field)
            return;
        field->ChangeValue(sText_);
        field->SetInsertionPoint(caret);
        // Marked as a settings sheet marks a refused property; the next edit of any cell takes
        // the cell's colours again.
        field->SetForegroundColour(*wxWHITE);
        field->SetBackgroundColour(*wxRED);
        field->Refresh();
    }

    // The editor of the refused cell is open and still holds the refused text.
    bool holding() const
    {
        const wxTextCtrl* field = openEditorField(*grid_);
        return field && grid_->GetGridCursorRow() == iRow_ && grid_->GetGridCursorCol() == iColumn_ &&
               field->GetValue() == sText_;
    }

    // Takes the text of the open edit into its cell; false when it was refused and stays.
    bool takeEdit()
    {
        grid_->SaveEditControlValue();
        return !holding();
    }

private:
    // The cursor leaves a cell being edited (Tab; Return and a click once a refused text had to
    // stay): its text is checked first, and a refused one keeps the cursor in the cell.
    void onSelectCell(wxGridEvent& event)
    {
        event.Skip();
        const bool leaves = event.GetRow() != grid_->GetGridCursorRow() || event.GetCol() != grid_->GetGridCursorCol();
        if (leaves && grid_->IsCellEditControlEnabled() && !takeEdit())
            event.Veto();
    }

    // A new edit begins: what was refused before is forgotten.
    void onEditorShown(wxGridEvent& event)
    {
        event.Skip();
        if (!reopening_)
            iRow_ = iColumn_ = -1;
    }

    // The grid ends the edit of an editor that lost the focus by a call it queues for later.
    // The box that explains a refusal takes the focus from the editor and gives it back: a call
    // that comes when the refused text has the focus again would end the edit that is to stay
    // (and every reopening would queue the next), so it is dropped.
    void onLaterCall(wxAsyncMethodCallEvent& event)
    {
        if (holding() && wxWindow::FindFocus() == openEditorField(*grid_))
            return;
        event.Skip();
    }

    wxGrid* grid_;
    int iRow_ = -1;
    int iColumn_ = -1;
    wxString sText_;
    // The refused cell's editor is being opened again.
    bool reopening_ = false;
};

} // namespace

wxColour listRowColour(bool readOnly, int row)
{
    return readOnly ? systemMenuColour : getCellColour(static_cast<std::uint32_t>(row));
}

void setCellFont(wxGrid* grid, int row, int column, const wxFont* font)
{
    if (font)
        grid->SetCellFont(row, column, *font);
}

wxWindow* gridMessageParent(wxGrid* grid)
{
    return grid ? grid->GetParent() : nullptr;
}

void keepRefusedCells(wxGrid* grid)
{
    if (grid && !RefusedCell::of(grid))
        grid->SetClientObject(new RefusedCell(grid));
}

void dropCellEdit(wxGrid* grid)
{
    if (!grid || !grid->IsCellEditControlEnabled())
        return;
    const int row = grid->GetGridCursorRow();
    const int column = grid->GetGridCursorCol();
    // Back to the cell's own text, so ending the edit has nothing to take.
    wxGridCellEditorPtr(grid->GetCellEditor(row, column))->Reset();
    grid->DisableCellEditControl();
}

bool takeCellEdit(wxGrid* grid)
{
    if (!grid || !grid->IsCellEditControlEnabled())
        return true;
    if (RefusedCell* refused = RefusedCell::of(grid); refused && !refused->takeEdit())
        return false;
    grid->DisableCellEditControl();
    return true;
}

bool applyCellCheck(wxGridEvent& event, wxGrid* grid, const PropertyCheck& check)
{
    if (check.eVerdict_ != PropertyCheck::Verdict::Veto)
        return true;
    event.Veto();
    RefusedCell* refused = RefusedCell::of(grid);
    if (!refused || !refused->told(event)) {
        const std::wstring text = check.sMessage_ + Provider::technicalInfo(event.GetRow(), event.GetCol(),
                                                                            event.GetString(), check.sFilter_);
        showMessage(text, MessageKind::Error, gridMessageParent(grid));
    }
    if (refused)
        refused->hold(event);
    return false;
}

bool applyStorableCheck(wxGridEvent& event, wxGrid* grid)
{
    return applyCellCheck(event, grid, checkStorable(event.GetString().ToStdWstring()));
}

bool confirmRowDeletion(wxGrid* grid, const std::wstring& question)
{
    return showMessage(question, MessageKind::Warning, gridMessageParent(grid),
                       wxYES_NO | wxNO_DEFAULT) == wxYES;
}

} // namespace Zorvel
