#pragma once
// A grid row brought wholly into view. The grid's own scrolling moves in steps of its scroll
// unit and, scrolling down, always one step too far: a row that needs the whole view height
// with the row above it is left with its top cut off.
class wxGrid;

namespace Ondari {

// Scrolls `grid` vertically, as little as it can, so that `row` is wholly in view; a row taller
// than the view shows its top. Nothing for a row that does not exist.
void showWholeRow(wxGrid& grid, int row);

} // namespace Ondari
