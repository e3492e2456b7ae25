#include "app/GuiPanel.h"

#include "app/Main.h"
#include "base/Convert.h"
#include "base/Trace.h"
#include "data/DataInvoice.h"
#include "guilib/GlobalFonts.h"
#include "guilib/MessageBox.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/grid.h>

namespace Zorvel {

GuiPanel::GuiPanel(wxWindow* parent)
    : sCurrency_(L"\u00A4")
    , bReadOnly_(false)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxEmptyString);
    Tuvrin::debugLine("+GuiPanel");
    // Only a running program has invoice settings (the accessor traces a break otherwise).
    if (Main::get()) {
        if (const DataInvoice* invoice = Main::getInvoiceData())
            sCurrency_ = invoice->oBilling_.Waehrungssymbol;
    }
}

GuiPanel::~GuiPanel()
{
    Tuvrin::debugLine("-GuiPanel");
}

bool GuiPanel::reportFailedRow(wxGrid* grid, const wchar_t* format, wxWindow* parent)
{
    if (Tuvrin::isDebuggerAttached()) {
        Tuvrin::debugBreak();
        return false;
    }
    Ondari::messageBox(Tuvrin::format(format, grid->GetNumberRows()), L"Fehler", wxOK | wxICON_ERROR, parent);
    return false;
}

void GuiPanel::setSharedFont(wxWindow* control, const wxFont* font)
{
    if (font && font->IsOk())
        control->SetFont(*font);
}

wxFont GuiPanel::boldSharedFont(const wxFont* font, const wxWindow* control)
{
    return font && font->IsOk() ? font->Bold() : control->GetFont().Bold();
}

void GuiPanel::setNumberCellFont(wxGrid* grid, int row, int column, bool bold)
{
    if (monospaceFont && monospaceFont->IsOk())
        grid->SetCellFont(row, column, bold ? monospaceFont->Bold() : *monospaceFont);
}

void GuiPanel::fitColumnToTexts(wxGrid* grid, int column, int narrowest)
{
    // The grid draws a text one pixel inside its cell, whose last pixel is the grid line: five
    // pixels more than the text leave it a gap of three pixels to the grid line on one side and
    // of two on the other.
    constexpr int spare = 5;
    wxClientDC dc(grid->GetGridWindow());
    int widest = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        // The renderer measures the text in the font of the cell's attributes.
        const wxGridCellAttrPtr attr(new wxGridCellAttr());
        attr->SetFont(grid->GetCellFont(row, column));
        const wxGridCellRendererPtr renderer(grid->GetCellRenderer(row, column));
        widest = std::max(widest, renderer->GetBestSize(*grid, *attr, dc, row, column).x);
    }
    grid->SetColSize(column, std::max(narrowest, widest + spare));
}

} // namespace Zorvel
