#pragma once
// What a grid shows of its texts, measured as the grid itself cuts a text into lines and
// measures them in the cell's font.
#include <initializer_list>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/grid.h>

namespace Zorvel::Testing {

// A text's size as the grid itself cuts it into lines and measures them in the font.
inline wxSize gridTextSize(wxGrid* grid, wxDC& dc, const wxFont& font, const wxString& text)
{
    wxArrayString lines;
    grid->StringToLines(text, lines);
    dc.SetFont(font);
    long width = 0;
    long height = 0;
    grid->GetTextBoxSize(dc, lines, &width, &height);
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

// The cells of the columns whose text the grid cuts, each as "row,column: text". A cell's last
// pixel is the grid line, and the grid draws the text one pixel inside the rest: the text has
// the column's width less three pixels.
inline std::vector<std::string> cutTexts(wxGrid* grid, std::initializer_list<int> columns)
{
    std::vector<std::string> cut;
    wxClientDC dc(grid->GetGridWindow());
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        for (const int column : columns) {
            const wxString text = grid->GetCellValue(row, column);
            if (gridTextSize(grid, dc, grid->GetCellFont(row, column), text).x > grid->GetColSize(column) - 3)
                cut.push_back(std::to_string(row) + "," + std::to_string(column) + ": " + text.ToStdString());
        }
    }
    return cut;
}

// The grid shows all its columns side by side, none of them behind its border.
inline bool showsAllColumns(const wxGrid* grid)
{
    int width = grid->GetRowLabelSize();
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        width += grid->GetColSize(column);
    return width <= grid->GetClientSize().x;
}

} // namespace Zorvel::Testing
