#include "app/Gui.h"

#include "base/Trace.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/grid.h>

namespace Zorvel {

namespace {

// Sizes the columns from..to-1 except `skip` to their contents (the result becomes their
// minimum width) and returns the width they take.
int autoSizeColumns(wxGrid& grid, int from, int to, int skip)
{
    int used = 0;
    for (int i = from; i < to; ++i) {
        if (i == skip)
            continue;
        grid.AutoSizeColumn(i, true);
        used += grid.GetColSize(i);
    }
    return used;
}

} // namespace

Gui::Gui()
{
    Tuvrin::debugLine("*Gui");
}

Gui::~Gui()
{
    Tuvrin::debugLine("~Gui");
}

void Gui::fitGridColumn(wxGrid* grid, const int& column)
{
    if (!grid)
        return;
    const int columns = grid->GetNumberCols();
    const int labels = grid->GetRowLabelSize();
    if (column >= 0 && column < columns) {
        const int rest = grid->GetClientSize().GetWidth() - labels - autoSizeColumns(*grid, 0, columns, column);
        if (rest >= 1)
            grid->SetColSize(column, rest);
        return;
    }
    const int used = labels + autoSizeColumns(*grid, 0, columns - 1, -1);
    if (columns < 1)
        return;
    const int rest = grid->GetClientSize().GetWidth() - used - 1;
    if (rest >= 0)
        grid->SetColSize(columns - 1, rest);
}

wxButton* Gui::createButton(wxWindow* parent, const wxString& label, const wxString& artId, const wxString& tooltip,
                            const wxString& name)
{
    auto* button = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    if (const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, wxART_BUTTON); bitmap.IsOk()) {
        button->SetBitmap(bitmap);
        button->SetBitmapPosition(wxLEFT);
    }
    button->SetToolTip(tooltip);
    return button;
}

} // namespace Zorvel
