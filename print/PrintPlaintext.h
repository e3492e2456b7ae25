#pragma once
// The plain-text invoice or offer of the open order number: the document that the main window's
// export and print commands build. The layout itself (PlaintextLayout) needs no window; this
// class asks for a missing order date, shows the pagination's messages, writes the export and
// opens the print preview.
//
// Export: the pages of 74 rows joined into one text, by default the order number's two digits
// plus ".txt" in the order directory. Printing: the same document with 5 rows fewer per page in a
// print preview; after the printer has finished, the text file is written once more.
#include "print/PlaintextLayout.h"
#include "print/Print.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/cmndata.h>
#include <wx/gdicmn.h>
#include <wx/print.h>

namespace Zorvel {

class PrintPlaintext : public Print {
public:
    using Block = PlaintextLayout::Block;
    class Printout;

    // Gathers and checks the records (Print), then lays the document out. An invalid order date
    // is asked for first, today preset; whatever the answer, the document gets a valid date.
    explicit PrintPlaintext(const wxDateTime& orderDate);
    PrintPlaintext(const PrintPlaintext&) = default;
    ~PrintPlaintext() override;

    // The pages of the export laid out into the bytes of the file and written as Print::exportText
    // writes sText_ (which stays empty); the pagination's warnings and errors are shown first. A
    // document that is not ready shows its reason and writes nothing.
    bool exportText() override;
    // Opens the print preview (maximised, the other windows disabled while it is open) and
    // returns true; printing starts from its print button. A document that is not ready shows
    // its reason.
    bool print() override;

    // The page texts with the extra columns and rows; the pagination's warnings and errors are
    // shown. No pages for a document that is not ready.
    std::vector<std::wstring> paginate(const std::int32_t& extraColumns, const std::int32_t& extraRows) const;
    // "Druckansicht der Rechnung K-1-03" (" des Angebots ", else " vom Auftrag ").
    std::wstring previewTitle() const;

    wxDateTime oOrderDate_;
    // Empty while the document is not ready.
    std::optional<PlaintextLayout> oLayout_;

private:
    // The date question of a document made without a valid order date.
    void askOrderDate();
    // The reason of a document that is not ready, in an error box.
    void showNotReady() const;
    // The pagination's warnings and errors, each in its message box.
    void showNotices(const std::vector<PlaintextLayout::Notice>& notices) const;
};

// One printout of the preview: draws the page texts in the print font, one line under the other,
// the page grid's cells spread over the printable area inside the page margins. The printout that goes
// to the printer keeps its own copy of the document and writes the text file again when the
// printer has finished.
class PrintPlaintext::Printout : public wxPrintout {
public:
    Printout(const std::wstring& title, const PrintPlaintext* document, const std::vector<std::wstring>& pages,
             const bool& forPrinting);
    ~Printout() override;

    void OnEndPrinting() override;
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // The print font: the settings' face (or its installed stand-in, teletype family) at the
    // settings' size in points, Windows-1252.
    wxFont oFont_;
    // The printable area in the DC's logical units once prepared.
    wxRect oPageRect_;
    std::vector<std::wstring> oPages_;
    // A4, portrait, the settings' margins.
    wxPageSetupDialogData oPageSetup_;
    // The printing printout's copy of the document; owned.
    PrintPlaintext* oDocument_ = nullptr;
    // The page grid: its columns and rows fill the printable area.
    std::uint32_t uColumns_ = 0;
    std::uint32_t uRows_ = 0;
    bool bValid_ = false;

private:
    // Logical units of the DC: the page's printable area at its physical size, origin at its
    // top-left corner; true when the DC can be drawn on.
    bool mapToPage();
};

} // namespace Zorvel
