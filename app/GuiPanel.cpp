#include "app/GuiPanel.h"

#include "app/Main.h"
#include "base/Convert.h"
#include "base/Trace.h"
#include "data/DataInvoice.h"
#include "guilib/GlobalFonts.h"
#include "guilib/MessageBox.h"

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

} // namespace Zorvel
