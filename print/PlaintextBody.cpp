// The body of the document: the heading, the position table, the VAT summary table (right-aligned
// on the page) and the closing texts: conditions, greeting with the issuer's signature,
// confirmation and the signature line for the customer.
#include "print/PlaintextLayout.h"

#include "base/Convert.h"
#include "base/Strings.h"
#include "data/DataInvoice.h"
#include "data/FormatNumber2.h"

#include <vector>

namespace Zorvel {

namespace {

// These five texts are compared literally with the order's Typ and Bezahlmethode. A Typ that
// matches neither of the first two leaves the placeholder texts in the document; an unmatched
// payment method falls through to the general invoice texts.
const wchar_t* const typeOffer = L"Angebot";
const wchar_t* const typeInvoice = L"Rechnung";
const wchar_t* const paymentCash = L"Bar";
const wchar_t* const paymentNonCash = L"Unbar";
const wchar_t* const paymentElectronic = L"Elektronisch";
const wchar_t* const greeting = L"Mit freundlichen Grüßen";
const wchar_t* const documentDateFormat = L"%Y-%m-%d, %a.";

// The title of a price column: the short one while it fits in, the long one in a wider column.
const wchar_t* priceTitle(std::uint32_t width, const wchar_t* shortTitle, const wchar_t* longTitle)
{
    // The short titles are 7 characters long and the long ones 11, so the long title fits from 11
    // columns on. Below 7 neither fits, and the long one is taken.
    return width >= 7 && width <= 10 ? shortTitle : longTitle;
}

// A number cell that stays empty for zero.
std::wstring unlessZero(const std::wstring& number, const std::wstring& suffix)
{
    // The test is on the finished text: exactly "0" counts as zero, while "0,00" would be printed.
    // An empty cell drops the suffix too, so no currency stands alone.
    return number == L"0" ? std::wstring() : number + suffix;
}

} // namespace

// Appends the blocks in the order in which they are printed. The column widths, the order date and
// the records must be set before, since the steps read them. An order without positions ends after
// its heading; one whose positions are all hidden still gets the table header, the summary and the
// closing texts.
void PlaintextLayout::composeBlocks()
{
    addHeading();
    DataOrder& order = *oRecords_.oOrderData_;
    if (order.oPositions_.empty())
        return;
    addPositionHeader();
    // Hidden positions are dropped before numbering, so the printed numbers have no gaps and the
    // flag for the last row falls on a position that is really printed. With the second of three
    // hidden, the other two become rows 0 and 1, and row 1 is the last.
    std::vector<DataOrder::Position*> printed;
    for (const auto& position : order.oPositions_) {
        if (!position->Ausblenden)
            printed.push_back(position.get());
    }
    for (std::uint32_t row = 0; row < printed.size(); ++row)
        addPosition(printed[row], row, row + 1 == printed.size());
    addRule();
    addSummaryHeader();
    for (const DataOrder::Summary& line : order.getSummaries())
        addSummaryLine(line);
    addSummaryRule();
    addConditions();
    addGreeting();
    addConfirmation();
    addConfirmationSignature();
}

void PlaintextLayout::addHeading()
{
    addBlock(Block::Heading, oRecords_.oOrderData_->Typ + L": " + oRecords_.sOrderId_ + L"-" +
                                 formatNumber2(oRecords_.uNumber_) + L" vom " +
                                 formatDateTime(oOrderDate_, documentDateFormat));
}

void PlaintextLayout::addPositionHeader()
{
    // The same widths lay out the cells in addPosition, which keeps the titles above their
    // columns. A column added here needs its cell there as well.
    const auto& width = oTablePositionMetric_;
    const std::wstring rule = repeatChar(columns(), L'-');
    const std::wstring titles =
        formatCell(L"Pos.", width[0], false, false) +
        formatCell(fitText(L"Bezeichnung", width[1], L"."), width[1], false, false) +
        formatCell(L"Menge", width[2], false, false) + formatCell(L"Einheit", width[3], false, false) +
        formatCell(priceTitle(width[4], L"E-Preis", L"Einzelpreis"), width[4], false, false) +
        formatCell(priceTitle(width[5], L"G-Preis", L"Gesamtpreis"), width[5], false, false) +
        formatCell(L"T", width[6], false, true);
    addBlock(Block::TableHeader, rule + L"\r\n" + titles + L"\r\n" + rule);
}

// Builds the whole position as one block of text: the wrapped description with the row number on
// its first line and the amounts on its last. When the description may expand, the lines before
// the last run across the amount columns.
void PlaintextLayout::addPosition(DataOrder::Position* position, const std::uint32_t& row, const bool& last)
{
    if (!position)
        return;
    const auto& width = oTablePositionMetric_;
    const bool expanded = oSettings_.PositionsbezeichnungAusdehnen;
    // Expanded, the description may use the whole width right of the number.
    const std::int64_t wideWidth = columns() - width[0] - 1;
    // The width is computed signed and raised to at least 1 before the cast, because a negative
    // value would become a huge unsigned one. With 80 columns and a number column of 4, the
    // expanded description wraps at 75.
    const std::uint32_t wrapWidth = expanded ? static_cast<std::uint32_t>(std::max<std::int64_t>(wideWidth, 1)) : width[1];
    std::wstring description = position->getDescription();
    // Wrapping and padding count characters, and a tab would count as one column but show as
    // several. It therefore has to be replaced before the text is wrapped.
    if (description.find(L'\t') != std::wstring::npos)
        description = Tuvrin::replaceAll(L"\t", L"    ", std::move(description));
    // The lines are filled up below, not at all when expanded.
    Tuvrin::WrappedLines& lines = oWrappedLines_;
    // The line buffer is a member used again for the next position, so the views taken from it
    // below must not outlive this call.
    Tuvrin::wrapText(description, wrapWidth, L"\r\n", lines);
    // Taken before the extra lines are added, so that the loop can tell wrapped lines from added
    // ones. An added entry ends at the end of the text and thus stands for an empty line.
    const std::size_t wrappedCount = lines.count();
    // A description that wraps into nothing still gets its row: number and amounts.
    if (lines.count() == 0)
        lines.ends.push_back(lines.text.size());
    // Expanded, a last line wider than the description column gets a line of its own, and the
    // amounts stand on a line below it, in their columns.
    if (expanded && lines.line(lines.count() - 1).size() > width[1])
        lines.ends.push_back(lines.text.size());

    std::wstring text;
    // Room for full-width lines plus two characters of line break, so that the text need not grow
    // while it is put together.
    text.reserve(lines.count() * static_cast<std::size_t>(columns() + 2));
    for (std::size_t i = 0; i < lines.count(); ++i) {
        const std::wstring_view line = lines.line(i);
        const bool lastLine = i + 1 == lines.count();
        if (i > 0)
            text += L"\r\n";
        appendCell(text, i == 0 ? std::to_wstring(row) : std::wstring(), width[0], true, false);
        // The number column, its separating blank and wideWidth add up to columns(), so this line
        // is complete and skips the amount columns.
        if (expanded && !lastLine) {
            text += line;
            appendBlanks(text, wideWidth - static_cast<std::int64_t>(line.size()));
            continue;
        }
        if (!expanded && i < wrappedCount) {
            // A wrapped line is filled up to the wrapping width (at least one column).
            text += line;
            // The subtraction is unsigned and relies on the wrapped line being no longer than the
            // wrapping width.
            text.append(std::max<std::size_t>(wrapWidth, 1) - line.size(), L' ');
            text += L' ';
        } else {
            appendCell(text, line, width[1], false, false);
        }
        if (lastLine) {
            // Amounts already worked out for this position are looked up by its pointer; otherwise
            // they are computed here. The local object outside the expression keeps the reference
            // valid in that second case.
            const auto measured = oAmountTexts_.find(position);
            AmountTexts unmeasured;
            const AmountTexts& texts =
                measured != oAmountTexts_.end() ? measured->second : (unmeasured = amountTexts(*position));
            appendCell(text, unlessZero(texts.quantity, L""), width[2], true, false);
            appendCell(text, texts.unit, width[3], false, false);
            appendCell(text, unlessZero(texts.unitPrice, currency()), width[4], true, false);
            appendCell(text, unlessZero(texts.total, currency()), width[5], true, false);
            appendCell(text, std::wstring(1, position->getVatType()), width[6], false, true);
        } else {
            // Blank cells keep the line as wide as the one with the amounts. As there, a separator
            // follows each column but the last.
            for (std::size_t column = 2; column < width.size(); ++column) {
                appendBlanks(text, width[column]);
                if (column + 1 < width.size())
                    text += L' ';
            }
        }
    }
    addBlock(Block::Position, std::move(text), last);
}

void PlaintextLayout::addRule()
{
    addBlock(Block::TableRule, repeatChar(columns(), L'='));
}

void PlaintextLayout::addSummaryHeader()
{
    const auto& width = oTableSummaryMetric_;
    // Moves the table to the right edge: with 80 columns and a table of 50, the lead is 30 blanks.
    // The block holds two lines, so the lead is needed in front of both.
    const std::wstring lead = blanks(columns() - summaryWidth());
    const auto title = [&](const std::wstring& text, std::size_t column, bool rightAlign) {
        return formatCell(fitText(text, width[column], L"."), width[column], rightAlign, column == 4);
    };
    addBlock(Block::SummaryHeader, lead + title(L"Typ", 0, false) + title(L"MwSt.%", 1, true) +
                                       title(L"Netto", 2, false) + title(L"MwSt." + currency(), 3, true) +
                                       title(L"Brutto", 4, false) + L"\r\n" + lead +
                                       repeatChar(summaryWidth(), L'-'));
}

void PlaintextLayout::addSummaryLine(const DataOrder::Summary& line)
{
    // The net amount alone decides: a line with a net of zero is left out, the total line
    // included.
    if (line.oNet_ == zeroDecimal6)
        return;
    const auto& width = oTableSummaryMetric_;
    const auto amount = [&](const Decimal<6>& value) { return displayNumber(value, L"%0.2f", 2) + currency(); };
    // Lines of a single rate are indented by two blanks below the total's label. The total has no
    // rate of its own, so its rate cell stays empty.
    const std::wstring type = line.bTotal_ ? line.getLabel() : L"  " + line.getLabel();
    const std::wstring rate = line.bTotal_ ? std::wstring() : displayNumber(line.oRate_, L"%0.1f", 1) + L"%";
    addBlock(Block::SummaryLine,
             blanks(columns() - summaryWidth()) + formatCell(type, width[0], false, false) +
                 formatCell(rate, width[1], true, false) + formatCell(amount(line.oNet_), width[2], true, false) +
                 formatCell(amount(line.oTax_), width[3], true, false) +
                 formatCell(amount(line.oGross_), width[4], true, true),
             line.bTotal_);
}

void PlaintextLayout::addSummaryRule()
{
    addBlock(Block::SummaryRule, blanks(columns() - summaryWidth()) + repeatChar(summaryWidth(), L'='));
}

void PlaintextLayout::addConditions()
{
    const DataOrder& order = *oRecords_.oOrderData_;
    const DataInvoice& invoice = *oRecords_.oInvoiceData_;
    const Decimal<1>& tolerance = invoice.oBilling_.Toleranz;
    const DataInvoice::TypeInvoice& invoiceType = invoice.oTypeInvoice_;
    // Stays in the document when the order is neither an offer nor an invoice. Among the invoice
    // branches the general one must come last, since it would also match the three payment
    // methods.
    std::wstring text = L"%PLATZHALTER_BEDINGUNGEN%";
    if (order.Typ == typeOffer)
        text = invoice.oTypeOffer_.getCondition(tolerance, oOrderDate_);
    else if (order.Typ == typeInvoice && order.Bezahlmethode == paymentCash)
        text = invoiceType.getConditionCash(tolerance, oOrderDate_);
    else if (order.Typ == typeInvoice && order.Bezahlmethode == paymentNonCash)
        text = invoiceType.getConditionNonCash(tolerance, oOrderDate_);
    else if (order.Typ == typeInvoice && order.Bezahlmethode == paymentElectronic)
        text = invoiceType.getConditionElectronic(tolerance, oOrderDate_);
    else if (order.Typ == typeInvoice)
        text = invoiceType.getCondition(tolerance, oOrderDate_);
    addBlock(Block::Conditions, text);
}

void PlaintextLayout::addGreeting()
{
    const DataOrder& order = *oRecords_.oOrderData_;
    const std::wstring& companyLogo = oRecords_.oCompanyData_->oIdentity_.LogoASCII;
    // Issuers 0 and 1 sign themselves, every other one on their behalf.
    const std::wstring signature = (order.Aussteller > 1 ? L"i. A. " : L"") + oRecords_.oIssuer_->Name +
                                   (companyLogo.empty() ? L"" : L", " + companyLogo);
    // An electronic document gets no line to sign on: the signature follows as plain text below
    // the greeting.
    if (order.Bezahlmethode == paymentElectronic) {
        addBlock(Block::Greeting, std::wstring(greeting) + L"\r\n   " + signature);
        return;
    }
    const std::wstring signer = L"(" + signature + L")";
    // Signed, so that a signer wider than the page gives a negative blank count rather than a huge
    // unsigned one.
    const auto signerWidth = static_cast<std::int64_t>(signer.size());
    const auto greetingWidth = static_cast<std::int64_t>(std::wstring_view(greeting).size());
    // The line to sign on is two characters wider than the signer, who stands centred below it.
    // With 80 columns, the greeting of 23 and a signer of 20, the first line has 35 blanks and 22
    // underscores, the second 59 blanks, the signer and one blank.
    addBlock(Block::Greeting, greeting + blanks(columns() - greetingWidth - signerWidth - 2) +
                                  repeatChar(signerWidth + 2, L'_') + L"\r\n" +
                                  blanks(columns() - signerWidth - 1) + signer + L" ");
}

void PlaintextLayout::addConfirmation()
{
    const DataOrder& order = *oRecords_.oOrderData_;
    const DataInvoice& invoice = *oRecords_.oInvoiceData_;
    const Decimal<1>& tolerance = invoice.oBilling_.Toleranz;
    std::wstring text = L"%PLATZHALTER_BESTAETIGUNG%";
    // Unlike the conditions, the confirmation does not tell cash from non-cash: both take the
    // general invoice text.
    if (order.Typ == typeOffer)
        text = invoice.oTypeOffer_.getConfirmation(tolerance, oOrderDate_);
    else if (order.Typ == typeInvoice && order.Bezahlmethode == paymentElectronic)
        text = invoice.oTypeInvoice_.getConfirmationElectronic(tolerance, oOrderDate_);
    else if (order.Typ == typeInvoice)
        text = invoice.oTypeInvoice_.getConfirmation(tolerance, oOrderDate_);
    addBlock(Block::Confirmation, text);
}

void PlaintextLayout::addConfirmationSignature()
{
    // Matches addGreeting, which leaves out the issuer's line for the same payment method; the
    // confirmation text itself is still printed.
    if (oRecords_.oOrderData_->Bezahlmethode == paymentElectronic)
        return;
    const DataEntity::Identity& customer = oRecords_.oCustomerData_->oIdentity_;
    // The logo text takes precedence over the name. The comparison with the contact person below
    // uses whichever was chosen: the contact "Frau Kunde" of the customer "Kunde" signs as "(Frau
    // Kunde)".
    const std::wstring& customerName = customer.LogoASCII.empty() ? customer.Name : customer.LogoASCII;
    const std::wstring& contact = oRecords_.oCustomerContact_->Name;
    // A private customer's contact person is the customer: the name once.
    const std::wstring signer =
        L"(" + contact + (Tuvrin::endsWith(contact, customerName) ? L"" : L", " + customerName) + L")";
    const auto signerWidth = static_cast<std::int64_t>(signer.size());
    // The same geometry as in the greeting, with nothing to the left: at 80 columns a signer of 30
    // gets 48 blanks and 32 underscores, then 49 blanks, the signer and a closing blank.
    addBlock(Block::ConfirmationSignature, blanks(columns() - signerWidth - 2) + repeatChar(signerWidth + 2, L'_') +
                                               L"\r\n" + blanks(columns() - signerWidth - 1) + signer + L" ");
}

} // namespace Zorvel
