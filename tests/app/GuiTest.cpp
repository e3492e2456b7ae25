// The window base classes: construction and destruction traces of each level, the dialog that
// destroys itself when closed, the standard sizes, the panel's currency symbol and fitting a
// grid column to the grid's width.
#include "app/GuiDialog.h"
#include "app/GuiForm.h"
#include "app/GuiPanel.h"
#include "app/IconBundle.h"
#include "tests/data/AppFixture.h"

#include <gmock/gmock.h>

#include <wx/grid.h>
#include <wx/iconbndl.h>

namespace {

using testing::ElementsAre;

// Builds real windows on the heap and checks them mainly through the trace lines their
// constructors and destructors leave, and through sizes read back from the toolkit. A test that
// compares a whole trace list clears the traces first, so that only its own windows appear in it.
// Top-level windows are merely queued by Destroy(), so their destructor lines show up only after
// destroyPendingWindows() has run an idle pass. TestDialog adds the outermost level to the trace
// and can swap the inherited close handling for its own.
class GuiTest : public Zorvel::Testing::GuiAppFixture {
protected:
    // The construction and destruction lines of windows, without the stores' file traces.
    std::vector<std::string> windowTraces() const
    {
        std::vector<std::string> lines;
        for (const std::string& trace : traces()) {
            if (trace.find("::read") == std::string::npos && trace.find("::write") == std::string::npos)
                lines.push_back(trace);
        }
        return lines;
    }
    void destroyPendingWindows() { app()->ProcessIdle(); }
};

class TestDialog : public Zorvel::GuiDialog {
public:
    explicit TestDialog(bool ownClose = false)
        : GuiDialog(nullptr, wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER)
        , bOwnClose_(ownClose)
    {
        Tuvrin::debugLine("+TestDialog");
    }
    ~TestDialog() override { Tuvrin::debugLine("-TestDialog"); }

    // EndModal() only ends the modal run and leaves the object alive, so with bOwnClose_ set the
    // test has to destroy the dialog itself.
    void onClose(wxCloseEvent& event) override
    {
        if (!bOwnClose_)
            return GuiDialog::onClose(event);
        Tuvrin::debugLine("own onClose");
        EndModal(wxID_CANCEL);
    }

private:
    bool bOwnClose_;
};

TEST_F(GuiTest, DialogTracesEachLevelAndDestroysItselfWhenClosedWhileModal)
{
    clearTraces();
    auto* dialog = new TestDialog();
    EXPECT_TRUE(dialog->GetIcons().GetIconCount() > 0);
    EXPECT_EQ(dialog->GetTitle(), "");
    EXPECT_EQ(dialog->GetName(), "");

    // Has to be queued before ShowModal(), which blocks: the nested event loop then delivers the
    // close.
    dialog->CallAfter([dialog] { dialog->Close(); });
    dialog->ShowModal(); // the close box ends the modal run
    destroyPendingWindows();
    // The exact list proves the order too: base before derived on the way up, the reverse on the
    // way down.
    EXPECT_THAT(windowTraces(), ElementsAre("Zorvel> *Gui\r\n", "Zorvel> +GuiDialog\r\n", "Zorvel> +TestDialog\r\n",
                                            "Zorvel> -TestDialog\r\n", "Zorvel> -GuiDialog\r\n",
                                            "Zorvel> ~Gui\r\n"));
}

TEST_F(GuiTest, OverriddenCloseHandlerRunsInstead)
{
    auto* dialog = new TestDialog(true);
    dialog->CallAfter([dialog] { dialog->Close(); });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(traced("own onClose"));
    destroyPendingWindows();
    // The idle pass just before would already have deleted a queued dialog, so a missing line here
    // means nothing was queued.
    EXPECT_FALSE(traced("-TestDialog")); // not destroyed by the base handler
    dialog->Destroy();
    destroyPendingWindows();
    EXPECT_TRUE(traced("-TestDialog"));
}

TEST_F(GuiTest, StandardSizesKeepThePosition)
{
    auto* dialog = new TestDialog();
    // A position set beforehand shows whether initLayout() changes only the size.
    dialog->Move(30, 40);
    dialog->initLayout();
    EXPECT_EQ(dialog->GetSize(), wxSize(800, 600));
    EXPECT_EQ(dialog->GetMinSize(), wxSize(800, 600));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(30, 40));
    dialog->Destroy();
    destroyPendingWindows();

    // Comes after the idle pass, or the dialog's late destructor lines would land in the form's
    // list.
    clearTraces();
    auto* form = new Zorvel::GuiForm();
    form->initLayout();
    EXPECT_EQ(form->GetSize(), wxSize(480, 640));
    EXPECT_EQ(form->GetMinSize(), wxSize(480, 640));
    EXPECT_FALSE(form->GetIcons().GetIconCount() > 0); // the derived frame sets its icons
    form->Destroy();
    destroyPendingWindows();
    EXPECT_THAT(windowTraces(), ElementsAre("Zorvel> *Gui\r\n", "Zorvel> +GuiForm\r\n", "Zorvel> -GuiForm\r\n",
                                            "Zorvel> ~Gui\r\n"));
}

TEST_F(GuiTest, ApplicationIconHoldsEverySize)
{
    const wxIconBundle& icons = Zorvel::iconBundle();
    ASSERT_EQ(icons.GetIconCount(), 7u);
    // FALLBACK_NONE keeps the bundle from answering with a neighbouring size. Seven exact hits
    // among seven icons also rule out duplicates.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_EQ(icons.GetIcon(size, wxIconBundle::FALLBACK_NONE).GetWidth(), size) << size;
    EXPECT_EQ(&Zorvel::iconBundle(), &icons);
}

TEST_F(GuiTest, PanelTakesTheCurrencyOfTheInvoiceSettings)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Rahmen");
    useDemoCompany();
    // Byte 0x80 is the euro sign in Windows-1252, so the test covers the decoding as well.
    writeFile(L"Firma/Demo/Rechnung.cfg", "[Abrechnung]\r\nWaehrungssymbol=\x80\r\n");
    clearTraces();
    auto* panel = new Zorvel::GuiPanel(frame);
    EXPECT_EQ(panel->getCurrency(), L"€");
    EXPECT_FALSE(panel->isReadOnly());
    // A child window is deleted at once, so no idle pass is needed before the traces are compared.
    panel->Destroy();
    EXPECT_THAT(windowTraces(), ElementsAre("Zorvel> *Gui\r\n", "Zorvel> +GuiPanel\r\n", "Zorvel> -GuiPanel\r\n",
                                            "Zorvel> ~Gui\r\n"));

    // Without an application object there are no invoice settings.
    deleteApp();
    panel = new Zorvel::GuiPanel(frame);
    EXPECT_EQ(panel->getCurrency(), L"\u00A4");
    frame->Destroy();
}

TEST_F(GuiTest, FitGridColumnGivesOneColumnTheRestOfTheWidth)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Raster");
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(2, 3);
    grid->SetRowLabelSize(40);
    grid->SetCellValue(0, 0, "eine recht lange Zelle");
    grid->SetCellValue(0, 1, "x");
    frame->SetClientSize(600, 200);
    grid->SetSize(frame->GetClientSize());

    Zorvel::Gui gui;
    // Leaves out the fitted column, so the sum is the same before and after the fit. Labels of 40
    // and two other columns of 80 would give 200.
    const auto othersWidth = [&](int column) {
        int width = grid->GetRowLabelSize();
        for (int i = 0; i < grid->GetNumberCols(); ++i)
            width += i == column ? 0 : grid->GetColSize(i);
        return width;
    };
    const int client = grid->GetClientSize().GetWidth();

    gui.fitGridColumn(grid, 1); // a valid column gets the whole rest
    EXPECT_EQ(grid->GetColSize(1), client - othersWidth(1));
    // The valid indexes are 0 to 2, so these lie just outside on either side, and both fall back
    // to column 2.
    for (const int outside : {-1, 3}) { // the last column, one pixel short
        gui.fitGridColumn(grid, outside);
        EXPECT_EQ(grid->GetColSize(2), client - othersWidth(2) - 1) << outside;
    }

    // No room left: the column keeps its width.
    grid->SetRowLabelSize(client);
    // The labels now fill the whole client width, so nothing remains for the column; 77 is an
    // arbitrary width that would reveal any change.
    grid->SetColSize(2, 77);
    gui.fitGridColumn(grid, 2);
    EXPECT_EQ(grid->GetColSize(2), 77);

    // One column and no grid at all.
    grid->SetRowLabelSize(40);
    // The former column 2 becomes column 0, with only the labels beside it. A client width of 600
    // would give 559 for index -1 and 560 for index 0.
    grid->DeleteCols(0, 2);
    gui.fitGridColumn(grid, -1);
    EXPECT_EQ(grid->GetColSize(0), client - 40 - 1);
    gui.fitGridColumn(grid, 0);
    EXPECT_EQ(grid->GetColSize(0), client - 40);
    grid->DeleteCols(0, 1);
    // With no columns left there is no last one to fall back to; this call and the one with a null
    // grid only have to return.
    gui.fitGridColumn(grid, -1);
    gui.fitGridColumn(nullptr, 0);
    frame->Destroy();
}

} // namespace
