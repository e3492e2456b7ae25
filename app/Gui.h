#pragma once
// The application's part of every window class. It is always the first base, the toolkit's
// window class the second, so the application's own virtual operations come first. Each level
// of a window class traces its construction and destruction: "*Gui" and "~Gui" here, "+" and
// "-" with the class name in every level above.
class wxButton;
class wxGrid;
class wxString;
class wxWindow;

namespace Zorvel {

class Gui {
public:
    Gui();
    virtual ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // Sizes every other column of the grid to its contents and gives `column` the rest of the
    // grid's client width (less a vertical scroll bar). A column index outside the grid (callers pass -1) stretches the last
    // column, which then stays one pixel short of the edge. Where the other columns and the row
    // labels leave no room, the column keeps its width. Nothing without a grid.
    virtual void fitGridColumn(wxGrid* grid, const int& column);

    // A push button of `parent` with the picture of the art id left of its label (none when the
    // art provider has no picture for it) and the tooltip.
    static wxButton* createButton(wxWindow* parent, const wxString& label, const wxString& artId,
                                  const wxString& tooltip, const wxString& name);
};

} // namespace Zorvel
