#pragma once
// Base of the list dialogs (article list, contact persons, technicians): a grid "grdData" above
// a row of four buttons, "&Zurücksetzen" at the left edge and "&OK", "&Abbrechen" and
// "Ü&bernehmen" at the right. Apply and Reset stay disabled until a cell has been changed: an
// enabled Apply button means the grid holds edits that are not written yet. Fitting the grid's
// columns after a size change waits for the next paint, so a drag of the border fits them once,
// and for the end of a cell's edit, which a fit would end after every typed key.
//
// The grid's two change events and the buttons go to virtual handlers. Here Apply, OK and
// Reset only show "Schaltfläche nicht implementiert!" and a cell change is always allowed; a
// cell whose text is refused keeps its editor with that text (keepRefusedCells);
// GuiDialogGridList overrides them with the sequences of a list store. The base holds no store
// and never fills the grid.
#include "app/GuiDialog.h"

class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxGrid;
class wxGridEvent;
class wxPaintEvent;
class wxSizeEvent;

namespace Zorvel {

class GuiDialogGrid : public GuiDialog {
public:
    explicit GuiDialogGrid(wxWindow* parent);
    ~GuiDialogGrid() override;

    // Minimum size and size 800 x 600; the position stays.
    void initLayout() override;

    // The grid's columns are to be fitted at the next paint.
    bool bLayoutPending_;
    wxButton* btnApply_;
    wxButton* btnCancel_;
    wxButton* btnOK_;
    wxButton* btnReset_;
    wxGrid* grdData_;
    wxBoxSizer* sizButtons_;
    wxBoxSizer* sizMain_;

    // Apply, OK and Reset: a "Debug" box, nothing else.
    virtual void onApply(wxCommandEvent& event);
    // Closes the dialog; edits that were not applied are dropped.
    virtual void onCancel(wxCommandEvent& event);
    virtual void onOK(wxCommandEvent& event);
    virtual void onReset(wxCommandEvent& event);
    // A cell was changed: Apply and Reset are enabled.
    virtual void onCellChanged(wxGridEvent& event);
    // A cell is about to change: allowed.
    virtual void onCellChanging(wxGridEvent& event);

protected:
    // Fits the columns when a size change asked for it and no cell is being edited.
    virtual void onPaint(wxPaintEvent& event);
    virtual void onSize(wxSizeEvent& event);
    // Every column sized to its content, the last one taking the rest of the width.
    virtual void layoutColumns();

    // The window icon of the art id; the application icon stays when the id has no picture.
    void setWindowIcon(const char* artId);
};

} // namespace Zorvel
