#pragma once
// The plain-text invoice or offer of an order number, laid out on a grid of monospaced symbols:
// an A4 sheet less the printer settings' margins, cut into cells of 2,1 x 3,7 mm (85 columns x 74
// rows with the fixed margins). Everything here counts columns and rows, never millimetres, and
// needs no window: the document classes (PrintPlaintext) ask the questions and write or print.
//
// The document is composed once into blocks of text (Block): the header (company logo line, the
// company's contact block, the return and customer address), the body (heading, position table,
// VAT summary, conditions, greeting and signatures) and the footer (bank and tax data). The
// pagination lays the blocks onto pages: the first page carries the header with the address in
// the address window, every page the heading with its page label "Seite n von m", the table
// header and the footer at the bottom; a position is never split, and the summary and the closing
// texts stay with the last position. The export uses the full page, printing five rows fewer.
//
// The member functions are grouped by topic, each group in its own source file:
// PlaintextLayout.cpp (metrics and text helpers), PlaintextHeader.cpp (header and footer),
// PlaintextBody.cpp (body) and PlaintextPages.cpp (pagination).
#include "base/Strings.h"
#include "data/DataEntity.h"
#include "data/DataPerson.h"
#include "data/DataPrint.h"
#include "orders/DataOrder.h"
#include "print/DocumentRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <wx/datetime.h>

namespace Zorvel {

class PlaintextLayout {
public:
    // One composed block: its lines joined by "\r\n" (a text ending in "\r\n" has an empty last
    // line, as the footer has).
    struct Block {
        enum Kind : std::uint32_t {
            Company = 1,
            Contact = 2,
            Address = 3,
            Heading = 4,
            TableHeader = 5,
            Position = 6,
            TableRule = 8,
            SummaryHeader = 9,
            SummaryLine = 10,
            SummaryRule = 12,
            Conditions = 13,
            Greeting = 14,
            Confirmation = 15,
            ConfirmationSignature = 16,
            Footer = 17,
        };

        // A position block: the last printed position; a summary line: the total line.
        bool bFlag_ = false;
        std::wstring sText_;
        std::uint32_t uKind_ = 0;

        // 1 plus the number of "\r\n" in the text.
        std::uint32_t lineCount() const;
    };

    // A message the pagination has for the user: a position taller than a page (warning), a
    // footer that does not fit under the content (error).
    struct Notice {
        std::wstring sText_;
        bool bError_ = false;
    };

    struct Pages {
        std::vector<std::wstring> oTexts_;
        std::vector<Notice> oNotices_;
    };

    // The exported text as its file holds it: Windows-1252 bytes, one per symbol.
    struct Export {
        std::string sBytes_;
        std::vector<Notice> oNotices_;
    };

    struct Millimetres {
        double width = 0;
        double height = 0;
    };

    struct Cells {
        std::uint32_t columns = 0;
        std::uint32_t rows = 0;
    };

    // The key labels of the contact blocks, all as wide as stKeySize_.
    struct KeyLabel {
        static constexpr const wchar_t* web = L"Web  ";
        static constexpr const wchar_t* phone = L"Tel. ";
        static constexpr const wchar_t* mobile = L"Funk ";
        static constexpr const wchar_t* email = L"EM   ";
        static constexpr const wchar_t* fax = L"Fax  ";
    };

    // The printout has this many rows fewer per page than the exported text.
    static constexpr std::int32_t printExtraRows = -5;

    // Takes the records and a copy of the printer settings and computes the page grid, the address
    // window and the column widths of both tables. Composes nothing yet.
    PlaintextLayout(const DocumentRecords& records, const DataPrint::Plaintext& settings);

    // Composes header, body and footer for the order date (which must be valid).
    void compose(const wxDateTime& orderDate);

    // The pages with the page grid widened by the extra columns and rows (0, 0 for the export,
    // 0, printExtraRows for printing). Every page that has room for its footer has exactly as many
    // lines as the page has rows. No pages without blocks.
    Pages paginate(std::int32_t extraColumns, std::int32_t extraRows) const;
    // The export: the pages of paginate(0, 0) joined by "\r\n" (no line end after the last),
    // laid out straight into the bytes of the file, with the same notices.
    Export exportBytes() const;

    // The lines of a block or page text, empty ones included.
    static std::vector<std::wstring> splitLines(const std::wstring& text);

    // ---- Metrics (each returns true; they only fill the fields below)
    bool computePageMetrics();
    bool computePositionTableMetric();
    bool computeSummaryTableMetric();

    // ---- Text helpers
    // 0 for an empty separator, else 1 plus the occurrences of the separator.
    static std::uint32_t countLines(const std::wstring& text, const std::wstring& separator);
    // The text when it fits the width; else its beginning followed by the suffix; empty when not
    // even the suffix fits.
    static std::wstring fitText(const std::wstring& text, const std::uint32_t& width, const std::wstring& suffix);
    // `count` copies of the character; empty for a count below 1 or above the page columns.
    std::wstring repeatChar(const std::int64_t& count, const wchar_t& character) const;
    // The text when it is at most two columns wider than the page; else pieces of (page columns
    // minus suffix length) each followed by the suffix and "\r\n", then the rest.
    std::wstring breakLongLine(const std::wstring& text, const std::wstring& suffix) const;
    // A table cell: the text padded with blanks to the width (left or right of it), then one blank
    // unless it is the last cell. A text as long as the width or longer stays whole.
    std::wstring formatCell(const std::wstring& text, const std::uint32_t& width, const bool& rightAlign,
                            const bool& last) const;

    // ---- Header and footer
    void composeHeader();
    void addCompany();
    void addContact();
    void addAddress();
    void composeFooter();

    // ---- Body
    void composeBlocks();
    void addHeading();
    void addPositionHeader();
    void addPosition(DataOrder::Position* position, const std::uint32_t& row, const bool& last);
    void addRule();
    void addSummaryHeader();
    void addSummaryLine(const DataOrder::Summary& line);
    void addSummaryRule();
    void addConditions();
    void addGreeting();
    void addConfirmation();
    void addConfirmationSignature();

    // ---- Fields
    Millimetres oGlyphSize_{2.1, 3.7};
    // Width of the contact key labels ("Tel. ", "EM   ", ...).
    std::uint32_t stKeySize_ = 0;
    wxDateTime oOrderDate_;
    Cells oPageGrid_;
    // The printable area: the A4 sheet less the margins.
    Millimetres oPageSize_;
    std::vector<Block> oBlocks_;
    DataPrint::Plaintext oSettings_;
    // Pos., Bezeichnung, Menge, Einheit, E-Preis, G-Preis, T.
    std::array<std::uint32_t, 7> oTablePositionMetric_{4, 0, 5, 7, 7, 7, 1};
    // Typ, MwSt.%, Netto, MwSt., Brutto.
    std::array<std::uint32_t, 5> oTableSummaryMetric_{5, 6, 5, 6, 6};
    Cells oWindowGrid_;
    // Top-left cell of the address window: column, row.
    Cells oWindowPos_;
    DocumentRecords oRecords_;

private:
    class Paginator;

    // A position's amount texts before a zero is left out: quantity, unit, unit price and total
    // (the prices without currency). Measured for the column widths, then shown in the table.
    struct AmountTexts {
        std::wstring quantity;
        std::wstring unit;
        std::wstring unitPrice;
        std::wstring total;
    };
    AmountTexts amountTexts(const DataOrder::Position& position) const;

    // A number as the tables show it: printf text ("%0.6f", "%0.2f", "%0.1f") in the user's
    // display form with at least `minDecimals` decimals; zero gives "0".
    static std::wstring displayNumber(const Decimal<6>& value, const wchar_t* format, std::uint32_t minDecimals);
    static std::wstring displayNumber(const Decimal<1>& value, const wchar_t* format, std::uint32_t minDecimals);
    // The invoice settings' currency symbol.
    const std::wstring& currency() const;
    // Page columns, the width of most lines.
    std::int64_t columns() const { return oPageGrid_.columns; }
    // Blanks up to the count (none for a count below 1).
    std::wstring blanks(const std::int64_t& count) const { return repeatChar(count, L' '); }
    // blanks() and formatCell() appended to a text in the making.
    void appendBlanks(std::wstring& out, std::int64_t count) const;
    void appendCell(std::wstring& out, std::wstring_view text, std::uint32_t width, bool rightAlign, bool last) const;
    // The width of the summary table with its four separators.
    std::int64_t summaryWidth() const;
    // Five lines of the contact block of the header: entity and contact person.
    std::wstring contactLines(const DataEntity& entity, const DataPerson& person) const;
    void addBlock(Block::Kind kind, std::wstring text, bool flag = false);

    // The wrapped description of the position being added, kept for the next one's buffers.
    Tuvrin::WrappedLines oWrappedLines_;
    // Each position's amount texts, kept from the column widths for its row.
    std::map<const DataOrder::Position*, AmountTexts> oAmountTexts_;
};

} // namespace Zorvel
