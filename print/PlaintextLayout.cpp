/*
 * Turns records and printer settings into cell counts first and into text blocks second.
 * Construction fills the page grid and the column widths of both tables; compose() then runs the
 * header, body and footer composers, which append to oBlocks_ through addBlock() in document
 * order. The padding and line-breaking helpers take their limit from oPageGrid_, so they depend on
 * the metrics being computed beforehand. Amount texts formatted while measuring are kept per
 * position in oAmountTexts_ for the table rows.
 */
#include "print/PlaintextLayout.h"

#include "base/GermanLocale.h"
#include "base/Strings.h"
#include "base/Trace.h"
#include "data/DataInvoice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Zorvel {

namespace {

// The A4 sheet, the address window of a window envelope and where the window sits on the sheet.
constexpr double sheetWidth = 210.0;
constexpr double sheetHeight = 297.0;
constexpr double windowWidth = 85.0;
constexpr double windowHeight = 40.0;
constexpr double windowLeft = 20.0;
constexpr double windowTop = 50.0;

// How many whole cells of `cell` millimetres fit into `length`; none for a negative length.
std::uint32_t wholeCells(double length, double cell)
{
    const double cells = std::floor(length / cell);
    // Written as a negation so that NaN also ends up as 0, along with zero and negative lengths.
    if (!(cells > 0))
        return 0;
    // Clamped before the cast, because converting a double beyond the uint32_t range is undefined
    // behaviour.
    return cells >= std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                                : static_cast<std::uint32_t>(cells);
}

// The column becomes as wide as the text when the text is wider.
void widen(std::uint32_t& column, std::size_t textWidth)
{
    column = std::max(column, static_cast<std::uint32_t>(textWidth));
}

void widen(std::uint32_t& column, const std::wstring& text)
{
    widen(column, text.size());
}

// The body of both displayNumber overloads.
template <int Prec>
std::wstring displayText(const Decimal<Prec>& value, const wchar_t* format, std::uint32_t minDecimals)
{
    return Tuvrin::formatNumber(value.formatFixedPoint(format), minDecimals, Tuvrin::userDefaultLocale());
}

} // namespace

// The order of the calls matters: the position table gives its description column the rest of the
// page columns, so the page grid must exist first.
PlaintextLayout::PlaintextLayout(const DocumentRecords& records, const DataPrint::Plaintext& settings)
    : oSettings_(settings)
    , oRecords_(records)
{
    computePageMetrics();
    computePositionTableMetric();
    computeSummaryTableMetric();
}

// Block order is document order. Blocks are only appended here and oBlocks_ is not cleared first,
// so a second call on the same object adds to the blocks already there.
void PlaintextLayout::compose(const wxDateTime& orderDate)
{
    oOrderDate_ = orderDate;
    composeHeader();
    composeBlocks();
    composeFooter();
}

// Yields one entry more than there are "\r\n", matching countLines(): an empty text gives one
// empty line, and "a\r\n" gives "a" and an empty line.
std::vector<std::wstring> PlaintextLayout::splitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find(L"\r\n"); end != std::wstring::npos; end = text.find(L"\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// ---- Metrics

bool PlaintextLayout::computePageMetrics()
{
    oGlyphSize_ = {2.1, 3.7};
    Tuvrin::debugPrintf("oGlyphSize_ = %1.2fmm x %1.2fmm\n", oGlyphSize_.width, oGlyphSize_.height);
    oPageSize_ = {sheetWidth - oSettings_.RandLinks - oSettings_.RandRechts,
                  sheetHeight - oSettings_.RandOben - oSettings_.RandUnten};
    Tuvrin::debugPrintf("oPageSize_ = %1.2fmm x %1.2fmm\n", oPageSize_.width, oPageSize_.height);
    // Partial cells are dropped, so the grid never exceeds the printable area. Margins larger than
    // the sheet give a grid of 0 instead of a wrapped unsigned number.
    oPageGrid_ = {wholeCells(oPageSize_.width, oGlyphSize_.width), wholeCells(oPageSize_.height, oGlyphSize_.height)};
    Tuvrin::debugPrintf("oPageGrid_ = %usym x %usym\n", oPageGrid_.columns, oPageGrid_.rows);
    oWindowGrid_ = {wholeCells(windowWidth, oGlyphSize_.width), wholeCells(windowHeight, oGlyphSize_.height)};
    Tuvrin::debugPrintf("oWindowGrid_ = %usym x %usym\n", oWindowGrid_.columns, oWindowGrid_.rows);
    // The window is placed relative to the printable area, hence the margin is subtracted. A left
    // margin of 10 mm leaves 10 / 2.1, which is column 4; a margin of 20 mm or more gives column
    // 0.
    oWindowPos_ = {wholeCells(windowLeft - oSettings_.RandLinks, oGlyphSize_.width),
                   wholeCells(windowTop - oSettings_.RandOben, oGlyphSize_.height)};
    Tuvrin::debugPrintf("oWindowPos_ = %usym x %usym\n", oWindowPos_.columns, oWindowPos_.rows);
    // Reset before measuring, because widen() can only enlarge a value. The labels are five
    // characters each, so the result is 5.
    stKeySize_ = 0;
    for (const wchar_t* label : {KeyLabel::email, KeyLabel::fax, KeyLabel::mobile, KeyLabel::phone, KeyLabel::web})
        widen(stKeySize_, label);
    Tuvrin::debugPrintf("stKeySize_ = %usym\n", stKeySize_);
    return true;
}

// The widths start from the defaults in the header, which act as minimums. Without positions they
// stay as they are, with a description width of 0.
bool PlaintextLayout::computePositionTableMetric()
{
    if (oRecords_.oOrderData_->oPositions_.empty())
        return true;
    auto& widths = oTablePositionMetric_;
    for (const auto& position : oRecords_.oOrderData_->oPositions_) {
        // The texts are stored under the position's address, so a lookup must use the same
        // position object. The reference points into the map entry, which avoids a copy.
        const AmountTexts& texts = oAmountTexts_[position.get()] = amountTexts(*position);
        widen(widths[0], std::to_wstring(position->uIndex_) + L".");
        widen(widths[2], texts.quantity);
        widen(widths[3], texts.unit);
        widen(widths[4], texts.unitPrice.size() + currency().size());
        widen(widths[5], texts.total.size() + currency().size());
    }
    // The description takes what the other columns and the six separators leave, at least one
    // column, so that a table of very wide numbers still lays out.
    const std::uint32_t others = widths[0] + widths[2] + widths[3] + widths[4] + widths[5] + widths[6] + 6;
    // Compared before subtracting, since the unsigned difference would wrap. With the default
    // widths the others take 31 + 6 = 37, which leaves 48 of 85 columns for the description.
    widths[1] = others < oPageGrid_.columns ? oPageGrid_.columns - others : 1;
    Tuvrin::debugPrintf("oTablePositionMetric_ = %u|%u|%u|%u|%u|%u|%u +6 -> %u\n", widths[0], widths[1], widths[2],
                        widths[3], widths[4], widths[5], widths[6], others + widths[1]);
    return true;
}

bool PlaintextLayout::computeSummaryTableMetric()
{
    const std::vector<DataOrder::Summary> lines = oRecords_.oOrderData_->getSummaries();
    if (lines.empty())
        return true;
    auto& widths = oTableSummaryMetric_;
    for (const DataOrder::Summary& line : lines) {
        widen(widths[0], line.getLabel());
        widen(widths[1], displayNumber(line.oRate_, L"%0.1f", 1) + L"%");
        widen(widths[2], displayNumber(line.oNet_, L"%0.2f", 2) + currency());
        widen(widths[3], displayNumber(line.oTax_, L"%0.2f", 2) + currency());
        widen(widths[4], displayNumber(line.oGross_, L"%0.2f", 2) + currency());
    }
    Tuvrin::debugPrintf("oTableSummaryMetric_ = %u|%u|%u|%u|%u +4 -> %u\n", widths[0], widths[1], widths[2],
                        widths[3], widths[4], static_cast<std::uint32_t>(summaryWidth()));
    return true;
}

// ---- Text helpers

std::uint32_t PlaintextLayout::Block::lineCount() const
{
    return countLines(sText_, L"\r\n");
}

std::uint32_t PlaintextLayout::countLines(const std::wstring& text, const std::wstring& separator)
{
    // An empty separator would match at every position of the text.
    if (separator.empty())
        return 0;
    std::uint32_t lines = 1;
    // The search resumes one character after a hit, so overlapping occurrences count too; "\r\n"
    // cannot overlap itself.
    for (std::size_t hit = text.find(separator); hit != std::wstring::npos; hit = text.find(separator, hit + 1))
        ++lines;
    return lines;
}

std::wstring PlaintextLayout::fitText(const std::wstring& text, const std::uint32_t& width,
                                      const std::wstring& suffix)
{
    if (text.size() <= width)
        return text;
    // The suffix must be strictly shorter than the width, so at least one character of the text
    // remains. With "...", width 10 keeps seven characters and width 3 gives an empty text.
    if (suffix.size() < width)
        return text.substr(0, width - suffix.size()) + suffix;
    return {};
}

std::wstring PlaintextLayout::repeatChar(const std::int64_t& count, const wchar_t& character) const
{
    // A count above the page width gives nothing rather than a clipped run. Callers may pass a
    // negative difference when their text is too long and simply get no padding.
    if (count < 1 || count > columns())
        return {};
    return std::wstring(static_cast<std::size_t>(count), character);
}

std::wstring PlaintextLayout::breakLongLine(const std::wstring& text, const std::wstring& suffix) const
{
    const std::int64_t piece = columns() - static_cast<std::int64_t>(suffix.size());
    // With 85 columns and "...", a piece has 82 characters: 87 characters stay whole, 88 become 82
    // and 6. A piece below 1 must return here, as the loop would otherwise not advance.
    if (static_cast<std::int64_t>(text.size()) <= columns() + 2 || piece < 1)
        return text;
    std::wstring broken;
    for (std::size_t start = 0; start < text.size(); start += static_cast<std::size_t>(piece)) {
        const std::wstring part = text.substr(start, static_cast<std::size_t>(piece));
        broken += part;
        // A final piece shorter than the others gets neither suffix nor line end.
        if (part.size() == static_cast<std::size_t>(piece))
            broken += suffix + L"\r\n";
    }
    return broken;
}

std::wstring PlaintextLayout::formatCell(const std::wstring& text, const std::uint32_t& width,
                                         const bool& rightAlign, const bool& last) const
{
    std::wstring cell;
    appendCell(cell, text, width, rightAlign, last);
    return cell;
}

void PlaintextLayout::appendBlanks(std::wstring& out, std::int64_t count) const
{
    // As repeatChar: no blanks at all for more than the page is wide.
    if (count >= 1 && count <= columns())
        out.append(static_cast<std::size_t>(count), L' ');
}

void PlaintextLayout::appendCell(std::wstring& out, std::wstring_view text, std::uint32_t width, bool rightAlign,
                                 bool last) const
{
    // Signed, so a text wider than its column gives a negative padding and therefore no blanks. A
    // three-character text in a right-aligned column of 7 gets four blanks before it.
    const std::int64_t padding = static_cast<std::int64_t>(width) - static_cast<std::int64_t>(text.size());
    if (rightAlign)
        appendBlanks(out, padding);
    out += text;
    if (!rightAlign)
        appendBlanks(out, padding);
    if (!last)
        out += L' ';
}

// ---- Helpers of the composers

std::wstring PlaintextLayout::displayNumber(const Decimal<6>& value, const wchar_t* format, std::uint32_t minDecimals)
{
    return displayText(value, format, minDecimals);
}

std::wstring PlaintextLayout::displayNumber(const Decimal<1>& value, const wchar_t* format, std::uint32_t minDecimals)
{
    return displayText(value, format, minDecimals);
}

PlaintextLayout::AmountTexts PlaintextLayout::amountTexts(const DataOrder::Position& position) const
{
    // The values must follow the field order of AmountTexts; all four are strings, so a swap would
    // still compile.
    return {displayNumber(position.Menge, L"%0.6f", 1), position.getArticleUnit(),
            displayNumber(position.getPriceUnit(), L"%0.6f", 2), displayNumber(position.getPriceTotal(), L"%0.2f", 2)};
}

const std::wstring& PlaintextLayout::currency() const
{
    return oRecords_.oInvoiceData_->oBilling_.Waehrungssymbol;
}

std::int64_t PlaintextLayout::summaryWidth() const
{
    // The start value 4 stands for the separators and, being 64-bit, makes the whole sum 64-bit.
    // The default widths give 28 + 4 = 32.
    return std::accumulate(oTableSummaryMetric_.begin(), oTableSummaryMetric_.end(), std::int64_t{4});
}

void PlaintextLayout::addBlock(Block::Kind kind, std::wstring text, bool flag)
{
    // The initialisers follow the declaration order of Block's fields, flag first, not the order
    // of the parameters.
    oBlocks_.push_back(Block{flag, std::move(text), kind});
}

} // namespace Zorvel
