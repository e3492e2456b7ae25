#pragma once
// What the grids of the article list and the person lists share: row colours, cell fonts, the
// question before a row is emptied and carrying a cell check out on a wxEVT_GRID_CELL_CHANGING
// event. The checks themselves are plain functions of each list (column, new text) ->
// PropertyCheck, so tests can call them without a window.
//
// A refused text stays in its cell's editor, as typed and marked, until the user corrects it or
// drops it with Escape: the grid itself ends the edit before it asks whether the text may be
// taken (Return, a click elsewhere) and would then move on, so the correction typed next would
// go into another cell. A list dialog makes its grid keep refused cells (keepRefusedCells).
#include <string>

class wxColour;
class wxFont;
class wxGrid;
class wxGridEvent;
class wxWindow;

namespace Zorvel {

struct PropertyCheck;

// Background of a list row: the menu colour while the list is read-only, else the alternating
// row colour (getCellColour).
wxColour listRowColour(bool readOnly, int row);

// Gives the cell the font; nothing while the font does not exist yet (it is made at start-up).
void setCellFont(wxGrid* grid, int row, int column, const wxFont* font);

// The window that holds the grid: the parent of every message about its cells.
wxWindow* gridMessageParent(wxGrid* grid);

// From now on a refused cell of the grid keeps its editor: the editor opens again in the cell
// with the refused text and the caret where they were, marked white on red as a refused property
// of a settings sheet; the cursor does not leave the cell, by Return, Tab or a click, while the
// editor holds that text. Before the cursor leaves a cell being edited its text is checked. The
// same text confirmed again is refused without a second box: one entry, one explanation.
void keepRefusedCells(wxGrid* grid);

// Ends an open cell edit without taking its text, as Escape does.
void dropCellEdit(wxGrid* grid);
// Takes the text of an open cell edit into the cell, as Return does, but keeps the cursor where
// it is. False when the text was refused: the editor then stays open in its cell.
bool takeCellEdit(wxGrid* grid);

// Carries a cell check out: a refused text vetoes the event (the old text stays) and is
// explained in a "Fehler" box ending with the cell's technical information; in a grid that keeps
// refused cells, the editor stays with the text. True when the text is accepted.
bool applyCellCheck(wxGridEvent& event, wxGrid* grid, const PropertyCheck& check);

// The first check of every edited cell: a text that the files cannot store (checkStorable) is
// refused as applyCellCheck refuses. True when the text can be stored.
bool applyStorableCheck(wxGridEvent& event, wxGrid* grid);

// Asks the question with caption "Warnung" and "No" as default answer; true on "Yes".
bool confirmRowDeletion(wxGrid* grid, const std::wstring& question);

} // namespace Zorvel
