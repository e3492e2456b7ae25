#pragma once
// Base of the order panel and the position editor panel: it carries the currency symbol their
// column captions show and the read-only flag of the order they show.
#include "app/Gui.h"

#include <string>

#include <wx/panel.h>

class wxFont;
class wxGrid;

namespace Zorvel {

class GuiPanel : public Gui, public wxPanel {
public:
    // The currency symbol is the invoice settings' one (read once, now), "¤" when there are no
    // invoice settings; a later change reaches only panels made afterwards.
    explicit GuiPanel(wxWindow* parent);
    ~GuiPanel() override;

    const std::wstring& getCurrency() const { return sCurrency_; }
    // The panel shows an order opened read-only: its edits change nothing.
    bool isReadOnly() const { return bReadOnly_; }

protected:
    // A row could not be appended to the grid: a debugger stops here, otherwise an error box over
    // `parent` names the grid's row count in `format` ("%d"). Always false.
    static bool reportFailedRow(wxGrid* grid, const wchar_t* format, wxWindow* parent);

    // The shared fonts of print/GlobalFonts.h: the control gets `font`, nothing while it does
    // not exist yet; the bold form falls back to the control's own font in bold.
    static void setSharedFont(wxWindow* control, const wxFont* font);
    static wxFont boldSharedFont(const wxFont* font, const wxWindow* control);
    // A number cell: the monospace font, in bold for a sum row.
    static void setNumberCellFont(wxGrid* grid, int row, int column, bool bold);
    // Makes the column as wide as the widest text of its cells needs as the grid draws it (each
    // cell's renderer, font and text) with a few pixels to spare, but never narrower than
    // `narrowest`: no figure is cut.
    static void fitColumnToTexts(wxGrid* grid, int column, int narrowest);

    std::wstring sCurrency_;
    // Set once, by the derived panel's constructor from its read-only argument.
    bool bReadOnly_;
};

} // namespace Zorvel
