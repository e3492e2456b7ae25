#include "print/PrintPlaintext.h"

#include "guilib/GlobalFonts.h"

#include <cmath>

#include <wx/dc.h>

namespace Zorvel {

namespace {

// Margins are whole millimetres.
int wholeMillimetres(double margin)
{
    return static_cast<int>(margin);
}

} // namespace

PrintPlaintext::Printout::Printout(const std::wstring& title, const PrintPlaintext* document,
                                   const std::vector<std::wstring>& pages, const bool& forPrinting)
    : wxPrintout(title)
    , oPages_(pages)
{
    if (!document || !document->oLayout_ || pages.empty())
        return;
    const PlaintextLayout& layout = *document->oLayout_;
    const DataPrint::Plaintext& settings = layout.oSettings_;
    // Point sizes keep their physical size on the page: the DC is mapped to the page (mapToPage).
    oFont_ = wxFont(wxFontInfo(settings.SchriftGroesze)
                        .Family(wxFONTFAMILY_TELETYPE)
                        .FaceName(monospaceFaceName(settings.SchriftArt))
                        .Encoding(wxFONTENCODING_CP1252));
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_PRINTER);
    data.SetNoCopies(1);
    data.SetOrientation(wxPORTRAIT);
    data.SetPaperId(wxPAPER_A4);
    oPageSetup_ = wxPageSetupDialogData(data);
    oPageSetup_.SetMarginTopLeft(wxPoint(wholeMillimetres(settings.RandLinks), wholeMillimetres(settings.RandOben)));
    oPageSetup_.SetMarginBottomRight(
        wxPoint(wholeMillimetres(settings.RandRechts), wholeMillimetres(settings.RandUnten)));
    uColumns_ = layout.oPageGrid_.columns;
    uRows_ = static_cast<std::uint32_t>(std::max<std::int64_t>(
        1, std::int64_t{layout.oPageGrid_.rows} + PlaintextLayout::printExtraRows));
    if (forPrinting)
        oDocument_ = new PrintPlaintext(*document);
    bValid_ = true;
}

PrintPlaintext::Printout::~Printout()
{
    delete oDocument_;
}

void PrintPlaintext::Printout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = static_cast<int>(oPages_.size());
    *pageFrom = 1;
    *pageTo = static_cast<int>(oPages_.size());
}

bool PrintPlaintext::Printout::HasPage(int page)
{
    return page >= 1 && static_cast<std::size_t>(page) <= oPages_.size();
}

bool PrintPlaintext::Printout::mapToPage()
{
    wxDC* dc = GetDC();
    if (!dc || !dc->IsOk())
        return false;
    // One logical unit is one screen pixel at the page's physical size, so a font of n points
    // is n points on paper, in the preview at every zoom and on every printer.
    MapScreenSizeToPageMargins(oPageSetup_);
    oPageRect_ = GetLogicalPageMarginsRect(oPageSetup_);
    return true;
}

void PrintPlaintext::Printout::OnPreparePrinting()
{
    if (mapToPage())
        GetDC()->Clear();
}

bool PrintPlaintext::Printout::OnPrintPage(int page)
{
    if (!bValid_ || !HasPage(page) || !mapToPage())
        return false;
    wxDC& dc = *GetDC();
    dc.SetFont(oFont_);
    dc.SetTextBackground(*wxWHITE);
    dc.SetTextForeground(*wxBLACK);
    // The grid fills the printable area. Every symbol is set into its own cell: glyph advances
    // are rounded to whole device pixels, and a line drawn in one piece would come out wider or
    // narrower than the page at some resolutions.
    const double cellWidth = static_cast<double>(oPageRect_.width) / uColumns_;
    const double pitch = static_cast<double>(oPageRect_.height) / uRows_;
    const std::vector<std::wstring> lines = PlaintextLayout::splitLines(oPages_[static_cast<std::size_t>(page - 1)]);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const wxCoord y = oPageRect_.y + static_cast<wxCoord>(std::lround(static_cast<double>(row) * pitch));
        const std::wstring& line = lines[row];
        for (std::size_t column = 0; column < line.size(); ++column) {
            if (line[column] == L' ')
                continue;
            const wxCoord x = oPageRect_.x + static_cast<wxCoord>(std::lround(static_cast<double>(column) * cellWidth));
            dc.DrawText(wxString(line[column]), x, y);
        }
    }
    return true;
}

void PrintPlaintext::Printout::OnEndPrinting()
{
    if (!oDocument_)
        return;
    // The printed document is also kept as text file in the order directory: the default file,
    // without dialog and without viewer.
    oDocument_->bAskFile_ = false;
    oDocument_->bOpenAfterExport_ = false;
    oDocument_->exportText();
}

} // namespace Zorvel
