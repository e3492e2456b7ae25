// A grid row brought wholly into view with as little scrolling as the grid's scroll unit allows,
// also where the grid's own scrolling leaves the row's top cut off.
#include "guilib/GridRowView.h"

#include "tests/data/SimulatedInput.h"
#include "tests/guilib/gui/GuilibFixture.h"

#include <vector>

#include <wx/frame.h>
#include <wx/grid.h>

namespace {

using Ondari::showWholeRow;

class GridRowViewTest : public GuilibTesting::GuilibFixture {
protected:
    // A shown grid of one column whose rows have the given heights, 200 pixels high.
    wxGrid* makeGrid(const std::vector<int>& heights)
    {
        auto* frame = make<wxFrame>(nullptr, wxID_ANY, "Raster");
        auto* grid = new wxGrid(frame, wxID_ANY);
        grid->CreateGrid(static_cast<int>(heights.size()), 1);
        for (std::size_t row = 0; row < heights.size(); ++row)
            grid->SetRowSize(static_cast<int>(row), heights[row]);
        frame->SetClientSize(300, 200);
        frame->Show();
        grid->SetSize(frame->GetClientSize());
        Zorvel::Testing::settle(10);
        return grid;
    }

    static int viewStart(const wxGrid* grid)
    {
        int x = 0;
        int y = 0;
        grid->GetViewStart(&x, &y);
        return y;
    }

    // Where the row's top is drawn in the grid's window.
    static int shownTop(const wxGrid* grid, int row)
    {
        int x = 0;
        int y = 0;
        grid->CalcScrolledPosition(0, grid->CellToRect(row, 0).GetTop(), &x, &y);
        return y;
    }
};

TEST_F(GridRowViewTest, RowIsScrolledWhollyIntoView)
{
    const struct {
        const char* name;
        std::vector<int> heights;
        int start; // the first scroll unit in view before
        int row;
    } cases[] = {
        {"below the view", std::vector<int>(10, 40), 0, 7},
        {"above the view", std::vector<int>(10, 40), 20, 1},
        // Two rows do not fit into the view together.
        {"tall rows", std::vector<int>(10, 100), 0, 3},
        {"the last row", std::vector<int>(10, 100), 0, 9},
    };
    for (const auto& c : cases) {
        wxGrid* grid = makeGrid(c.heights);
        grid->Scroll(-1, c.start);
        showWholeRow(*grid, c.row);
        EXPECT_TRUE(grid->IsVisible(c.row, 0, true)) << c.name;
        grid->GetParent()->Destroy();
    }
}

TEST_F(GridRowViewTest, TallerRowShowsItsTopAndAVisibleRowStays)
{
    wxGrid* grid = makeGrid({40, 40, 400, 40, 40});
    showWholeRow(*grid, 2);
    EXPECT_GE(shownTop(grid, 2), 0);
    EXPECT_LT(shownTop(grid, 2), 15); // within the first scroll unit of the view

    grid->Scroll(-1, 0);
    showWholeRow(*grid, 1);
    EXPECT_EQ(viewStart(grid), 0);
    showWholeRow(*grid, 5); // no such row
    showWholeRow(*grid, -1);
    EXPECT_EQ(viewStart(grid), 0);
}

} // namespace
