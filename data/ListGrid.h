#pragma once
// What the grids of the article list and the person lists share: row colours, cell fonts, the
// question before a row is emptied and carrying a cell check out on a wxEVT_GRID_CELL_CHANGING
// event. The checks themselves are plain functions of each list (column, new text) ->
// PropertyCheck, so tests can call them without a window.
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

// Carries a cell check out: a refused text vetoes the event (the old text stays) and is
// explained in a "Fehler" box ending with the cell's technical information. True when the text
// is accepted.
bool applyCellCheck(wxGridEvent& event, wxGrid* grid, const PropertyCheck& check);

// The first check of every edited cell: a text that the files cannot store (checkStorable) is
// refused as applyCellCheck refuses. True when the text can be stored.
bool applyStorableCheck(wxGridEvent& event, wxGrid* grid);

// Asks the question with caption "Warnung" and "No" as default answer; true on "Yes".
bool confirmRowDeletion(wxGrid* grid, const std::wstring& question);

} // namespace Zorvel
