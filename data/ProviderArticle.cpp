/*
 * Moves an article table between its CSV file, a list of records and an editable grid. Data runs
 * from load through toGrid to the user, whose edits pass validateCell, and back through fromGrid
 * and save. The list and the grid share one index: entries 0 and 1 are empty records standing for
 * the title and the column titles, whose texts live in two rows of their own. setupGrid has to
 * create the columns before toGrid adds rows. The constructor copies settings from the program and
 * invoice stores, so their values count only if both stores exist by then.
 */
#include "data/ProviderArticle.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "base/Trace.h"
#include "data/CompanyDirectory.h"
#include "data/DataProgram.h"
#include "data/Decimal.h"
#include "data/DecimalInput.h"
#include "data/ListGrid.h"
#include "data/ProviderInvoice.h"
#include "data/ProviderProgram.h"
#include "data/StoreAccess.h"
#include "guilib/GlobalFonts.h"
#include "guilib/MessageBox.h"
#include "guilib/WindowTitle.h"

#include <algorithm>
#include <utility>

#include <wx/grid.h>
#include <wx/toplevel.h>

namespace Zorvel {

namespace {

using Row = Tuvrin::CSVw::Row;

constexpr int columnCount = 5;
// Splits the columns in two groups: those before it are texts and decide whether a row is an
// article, those from it on are numbers. Comparisons such as column < priceColumn rely on this
// order.
constexpr int priceColumn = 3;
constexpr int vatColumn = 4;
// Grid rows (and list indices) above the articles.
constexpr int titleRow = 0;
constexpr int headerRow = 1;
// Also the number of empty records that have to stand in front of the first article in the list.
constexpr int firstArticleRow = 2;

// Serves the file as well as the grid. A price is held with six decimals but leaves through this
// format with two, so further decimals in a file edited by hand are gone after the next save.
const wchar_t* const priceFormat = L"%0.2f";
const wchar_t* const vatFormat = L"%0.1f";

const wchar_t* const vatMessage =
    L"Dies ist keine gültige Mehrwertsteuerprozentangabe.\nErlaubte Zeichen: 0123456789+-, (ohne Prozentzeichen)";
const wchar_t* const lastRowQuestion = L"Durch das Leeren der ersten 3 Spalten wird die komplette Zeile gelöscht.\n"
                                       L"Sind Sie sicher das Sie diese Zeile löschen wollen?";

Row makeRow(Tuvrin::CSVw::RowType type, std::vector<std::wstring> cells)
{
    // The row gets its full width whatever the number of texts: a title with one text has four
    // empty cells behind it. The copy itself checks no bounds, so the smaller count keeps surplus
    // texts from running past the cells.
    Row row(type, columnCount);
    std::copy_n(cells.begin(), std::min<std::size_t>(cells.size(), columnCount), row.oCells_.begin());
    return row;
}

// The check of a new price or VAT rate; a rate must also be one of the invoice settings, as a
// position's typed rate must: the positions take the article's rate over, and a rate that no
// letter holds would count as tax free.
PropertyCheck checkTypedCell(int column, const std::wstring& text)
{
    // The number check comes first, so the conversion to Decimal<1> below sees only text that
    // passed it. Without an invoice store that check alone decides.
    const PropertyCheck check = ProviderArticle::checkNumberCell(column, text);
    const ProviderInvoice* invoice = column == vatColumn ? StoreAccess::getInvoiceProvider() : nullptr;
    if (check.eVerdict_ != PropertyCheck::Verdict::Accept || !invoice)
        return check;
    return invoice->checkPositionRate(Decimal<1>(text));
}

// A cell of a stored title or column-title row; a row read short of cells is filled up first.
std::wstring& cellOf(Row& row, int column)
{
    // Rows with more cells are left as they are. The returned reference holds only until the row
    // is assigned or resized again.
    if (row.oCells_.size() < columnCount)
        row.oCells_.resize(columnCount);
    return row.oCells_[column];
}

// Puts the cursor back where it was before the grid was refilled; a cell that the refilled grid
// no longer has gives the nearest one that it has.
void restoreGridCursor(wxGrid* grid, int row, int column)
{
    const int rows = grid->GetNumberRows();
    const int columns = grid->GetNumberCols();
    // An empty grid would make the upper limit of the clamp -1, below its lower limit of 0, which
    // std::clamp does not allow.
    if (rows == 0 || columns == 0)
        return;
    // A cursor that stood in row 7 goes to row 4 when only five rows are left; the -1 of a grid
    // without cursor becomes 0.
    row = std::clamp(row, 0, rows - 1);
    column = std::clamp(column, 0, columns - 1);
    grid->GoToCell(row, column);
    grid->SetGridCursor(row, column);
    grid->SelectBlock(row, column, row, column, false);
}

} // namespace

ProviderArticle::ProviderArticle()
    : Provider(CSV)
    , oHeaderRow_(Tuvrin::CSVw::HEADER, columnCount)
    , sCurrency_(L"\u00a4")
    , sPath_(companyFilePath(L"Artikel.csv"))
    , oTitleRow_(Tuvrin::CSVw::TITLE, columnCount)
{
    const ProviderProgram* program = StoreAccess::getProgramProvider();
    // Stands in when the program store or its record is absent. It is a named local so that the
    // reference below stays valid to the end of the constructor.
    const DataProgram::Article fallback;
    const DataProgram::Article& settings = program && program->oData_ ? program->oData_->oArticle_ : fallback;
    oCSV_->oOptions_.cSeparator_ = settings.Trennzeichen;
    oCSV_->oOptions_.stFixedColumns_ = columnCount;
    bReadOnly_ = settings.Schreibschutz;

    const ProviderInvoice* invoice = StoreAccess::getInvoiceProvider();
    if (invoice && invoice->oData_)
        sCurrency_ = invoice->oData_->oBilling_.Waehrungssymbol;
}

ProviderArticle::~ProviderArticle()
{
    oArticles_.clear();
    oCSV_->oRows_.clear();
}

std::wstring ProviderArticle::defaultFileText(wchar_t separator)
{
    Tuvrin::CSVw table;
    table.oOptions_.cSeparator_ = separator;
    table.oOptions_.stFixedColumns_ = columnCount;
    // The rows go through the table's own writer instead of being joined by hand because cells may
    // need quotes: the price title holds a line break, and with a comma as separator the price
    // 12,34 would otherwise fall into two cells.
    table.oRows_ = {
        makeRow(Tuvrin::CSVw::TITLE, {L"Artikelliste der Firma"}),
        makeRow(Tuvrin::CSVw::HEADER, {L"Nummer", L"Beschreibung", L"Einheit", L"Einzelpreis\r\n in Euro",
                                       L"MWSt.\r\n in %"}),
        makeRow(Tuvrin::CSVw::DATA, {L"000000", L"Beispielartikel", L"Meter", L"12,34", L"19"}),
    };
    std::wstring text;
    table.writeString(text); // empty for a separator the table cannot use
    return text;
}

bool ProviderArticle::ensureFile()
{
    return ensureFileExists(sPath_, L"Die Artikelliste", [this] {
        const std::wstring text = defaultFileText(oCSV_->oOptions_.cSeparator_);
        // An empty text counts as a failure, so an unusable separator leads to the error message
        // of ensureFileExists and not to an empty file.
        return !text.empty() && Tuvrin::writeTextFile(sPath_, text);
    });
}

bool ProviderArticle::load()
{
    if (!ensureFile())
        return true; // reported by ensureFile; the list stays as it is

    // Emptied before the read, so a failed read leaves no articles of an earlier one behind.
    // Pointers handed out by findArticle and getArticle end here.
    oCSV_->oRows_.clear();
    oArticles_.clear();
    const bool ok = oCSV_->readFile(sPath_);
    traceFileResult(L"CSV::readFile", sPath_, ok);
    // Has to run before the return for a failed read: it marks the file as unreadable, and only
    // that mark stops a later save from writing the emptied list over the user's data.
    noteRead(sPath_, ok);
    if (!bIgnoreReadError_) {
        if (!ok)
            return false;
        // An empty table leaves the list without the two leading records. toGrid copes with that,
        // since it builds the title rows itself and starts its loop at index 2.
        if (oCSV_->isEmpty())
            return true;
    }

    const std::vector<Row>& rows = oCSV_->oRows_;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        // Created for lines without an article too, so that the list index keeps matching the
        // line.
        auto article = std::make_unique<DataArticle>();
        article->stRow_ = static_cast<std::uint32_t>(index);
        switch (row.eType_) {
        case Tuvrin::CSVw::TITLE:
            oTitleRow_ = row;
            break;
        case Tuvrin::CSVw::HEADER:
            oHeaderRow_ = row;
            break;
        case Tuvrin::CSVw::DATA:
            article->Nummer = row.getCell(0);
            article->Beschreibung = row.getCell(1);
            article->Einheit = row.getCell(2);
            article->Einzelpreis = Decimal<6>(row.getCell(priceColumn));
            article->MWSt = Decimal<1>(row.getCell(vatColumn));
            break;
        default:
            break; // empty and comment lines hold no article
        }
        oArticles_.push_back(std::move(article));
    }
    keepArticlesBelowTitleRows();
    return true;
}

void ProviderArticle::keepArticlesBelowTitleRows()
{
    const auto firstArticle = std::find_if(oArticles_.begin(), oArticles_.end(),
                                           [](const auto& article) { return !isEmptyRecord(*article); });
    // An article at index 0 needs two empty records in front, one at index 1 needs one, and from
    // index 2 on the result is zero or negative and nothing moves. Without any article the search
    // ends at the list's size, so a list of one title line is filled up to two entries.
    const auto missingRows = firstArticleRow - (firstArticle - oArticles_.begin());
    if (missingRows <= 0)
        return;
    for (auto row = missingRows; row > 0; --row)
        oArticles_.insert(oArticles_.begin(), std::make_unique<DataArticle>());
    // The insertions moved every record down, so the row numbers set by load no longer fit.
    for (std::size_t index = 0; index < oArticles_.size(); ++index)
        oArticles_[index]->stRow_ = static_cast<std::uint32_t>(index);
}

bool ProviderArticle::save()
{
    // Write protection covers an existing file only; when there is none, the list is written even
    // by a read-only store.
    if (bReadOnly_ && Tuvrin::isFile(sPath_))
        return true;
    if (refusesToOverwrite(sPath_))
        return false;

    std::vector<Row>& rows = oCSV_->oRows_;
    rows.clear();
    rows.push_back(oTitleRow_);
    rows.push_back(oHeaderRow_);
    for (const auto& article : oArticles_) {
        if (isEmptyRecord(*article))
            continue; // lines that held no article are not written again
        rows.push_back(makeRow(Tuvrin::CSVw::DATA,
                               {article->Nummer, article->Beschreibung, article->Einheit,
                                article->Einzelpreis.formatFixedPoint(priceFormat),
                                article->MWSt.formatFixedPoint(vatFormat)}));
    }
    const bool ok = oCSV_->writeFile(sPath_);
    traceFileResult(L"CSV::writeFile", sPath_, ok);
    return ok;
}

Provider::Restore ProviderArticle::keepState()
{
    // Copies by value, because std::function needs a callable that can be copied and a list of
    // unique_ptr cannot be.
    std::vector<DataArticle> articles;
    articles.reserve(oArticles_.size());
    for (const auto& article : oArticles_)
        articles.push_back(*article);
    // The function captures this store by pointer and so must not be called after the store is
    // gone.
    return [this, restoreTable = Provider::keepState(), title = oTitleRow_, header = oHeaderRow_,
            articles = std::move(articles)] {
        oTitleRow_ = title;
        oHeaderRow_ = header;
        oArticles_.clear();
        // Builds new records from the kept ones without using them up, which lets the function run
        // again. Record pointers taken before the restore are no longer valid.
        for (const DataArticle& article : articles)
            oArticles_.push_back(std::make_unique<DataArticle>(article));
        restoreTable();
    };
}

bool ProviderArticle::isEmptyRecord(const DataArticle& article)
{
    // Price and rate do not count: a row with nothing but a price of 5,00 is no article, and save
    // leaves it out.
    return article.Nummer.empty() && article.Beschreibung.empty() && article.Einheit.empty();
}

wxArrayString ProviderArticle::arrayString(const std::wstring& defaultText)
{
    wxArrayString entries;
    entries.reserve(oArticles_.size());
    // The entries for the title and the column titles appear as the default text, so with both
    // lines in the file the first article is entry 2, the index that getArticle expects.
    for (const auto& article : oArticles_)
        entries.push_back(isEmptyRecord(*article) ? defaultText : article->Nummer + L" = " + article->Beschreibung);
    Tuvrin::debugPrintf(L"ProviderArticle::arrayString().size() = %u\n", static_cast<unsigned>(entries.size()));
    return entries;
}

DataArticle* ProviderArticle::findArticle(const std::wstring& number)
{
    const auto found = std::find_if(oArticles_.begin(), oArticles_.end(),
                                    [&](const auto& article) { return article->Nummer == number; });
    // With duplicate numbers the earlier record wins. The list keeps ownership, so the pointer
    // lasts only until load, fromGrid or a restore replaces the records.
    return found == oArticles_.end() ? nullptr : found->get();
}

DataArticle* ProviderArticle::getArticle(const std::uint32_t& index)
{
    // Indices 0 and 1 normally give the empty records of the title rows, not null, so a caller has
    // to tell them from articles with isEmptyRecord.
    return index < oArticles_.size() ? oArticles_[index].get() : nullptr;
}

// ---- The grid of the article dialog

std::wstring ProviderArticle::defaultColumnTitle(int column) const
{
    switch (column) {
    case 0:
        return L"Nummer";
    case 1:
        return L"Artikel";
    case 2:
        return L"Einheit";
    case priceColumn:
        return Tuvrin::format(L"Einzelpreis\r\nin %s", sCurrency_.c_str());
    default:
        return L"MWSt.\r\nin %";
    }
}

void ProviderArticle::setupGrid(wxGrid* grid)
{
    if (!grid)
        return;
    // A wxGrid accepts CreateGrid only once, so this belongs to setting up the dialog; rows come
    // and go later through toGrid.
    grid->CreateGrid(0, columnCount, wxGrid::wxGridSelectCells);
    for (int column = 0; column < columnCount; ++column)
        grid->SetColLabelValue(column, defaultColumnTitle(column));
}

bool ProviderArticle::addGridRow(wxGrid* grid, wxString label)
{
    if (!grid)
        return false;
    if (!grid->AppendRows(1)) {
        showMessage(Tuvrin::format(L"Spalte #%d konnte nicht hinzugefügt werden!", grid->GetNumberRows()),
                    MessageKind::Error, grid);
        return false;
    }
    const int row = grid->GetNumberRows() - 1;
    if (label.empty())
        label = std::to_wstring(row);
    grid->SetRowLabelValue(row, label);
    // The title and column-title rows get their cells from addTitleRow and addHeaderRow.
    if (row < firstArticleRow)
        return true;

    const wxColour colour = listRowColour(bReadOnly_, row);
    for (int column = 0; column < columnCount; ++column) {
        const bool number = column >= priceColumn;
        if (number) {
            // A new row starts with formatted zeros, so fromGrid finds numbers in these cells even
            // if the user never touches them.
            grid->SetCellValue(row, column, Tuvrin::format(column == priceColumn ? priceFormat : vatFormat, 0.0));
            grid->SetCellAlignment(row, column, wxALIGN_RIGHT, wxALIGN_TOP);
        } else {
            grid->SetCellValue(row, column, wxString());
        }
        grid->SetCellBackgroundColour(row, column, colour);
        setCellFont(grid, row, column, number ? monospaceFont : defaultFont);
        grid->SetReadOnly(row, column, bReadOnly_);
    }
    return true;
}

bool ProviderArticle::addTitleRow(wxGrid* grid)
{
    if (!grid)
        return false;
    // Appends only to an empty grid, while addHeaderRow wants exactly one row. The title therefore
    // has to be added first, and a repeated call changes nothing.
    if (grid->GetNumberRows() != titleRow)
        return true;
    if (!addGridRow(grid, "Kopfzeile"))
        return false;

    // A reference into the stored row: a default title filled in here is kept by the store and
    // reaches the file with the next save.
    std::wstring& title = cellOf(oTitleRow_, 0);
    if (title.empty())
        title = L"Artikelliste";
    if (auto* dialog = wxDynamicCast(grid->GetParent(), wxTopLevelWindow))
        dialog->SetTitle(Ondari::oneLineTitle(title)); // the file's title may span lines

    grid->SetCellValue(titleRow, 0, title);
    const wxColour colour = listRowColour(bReadOnly_, titleRow);
    for (int column = 0; column < columnCount; ++column) {
        // Only the first cell holds the title; the others stay empty whatever the store allows.
        grid->SetReadOnly(titleRow, column, column == 0 ? bReadOnly_ : true);
        grid->SetCellBackgroundColour(titleRow, column, colour);
    }
    return true;
}

bool ProviderArticle::addHeaderRow(wxGrid* grid)
{
    if (!grid)
        return false;
    if (grid->GetNumberRows() != headerRow)
        return true;
    if (!addGridRow(grid, "Spalten"))
        return false;

    const wxColour colour = listRowColour(bReadOnly_, headerRow);
    for (int column = 0; column < columnCount; ++column) {
        // As with the title, a default text put into an empty cell stays in the stored row and is
        // saved with it.
        std::wstring& text = cellOf(oHeaderRow_, column);
        if (text.empty())
            text = defaultColumnTitle(column);
        grid->SetCellBackgroundColour(headerRow, column, colour);
        grid->SetCellValue(headerRow, column, text);
        grid->SetColLabelValue(column, text);
        grid->SetReadOnly(headerRow, column, bReadOnly_);
    }
    return true;
}

void ProviderArticle::setGridRow(wxGrid* grid, int row, const DataArticle& article)
{
    grid->SetCellValue(row, 0, article.Nummer);
    grid->SetCellValue(row, 1, article.Beschreibung);
    grid->SetCellValue(row, 2, article.Einheit);
    grid->SetCellValue(row, priceColumn, article.Einzelpreis.formatFixedPoint(priceFormat));
    grid->SetCellValue(row, vatColumn, article.MWSt.formatFixedPoint(vatFormat));
}

bool ProviderArticle::toGrid(wxGrid* grid)
{
    if (!grid)
        return false;
    // Read before the rows are deleted, because the deletion moves the cursor.
    const int cursorRow = grid->GetGridCursorRow();
    const int cursorColumn = grid->GetGridCursorCol();
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());

    if (!addTitleRow(grid) || !addHeaderRow(grid))
        return false;
    // The two rows added above make the next grid row equal to this index, which setGridRow relies
    // on. A list of five records gives rows 0 to 4 and the trailing empty row 5.
    for (std::size_t index = firstArticleRow; index < oArticles_.size(); ++index) {
        if (!addGridRow(grid, wxString()))
            return false;
        // An empty record keeps the blank row from addGridRow; skipping it altogether would shift
        // the articles below it.
        if (!isEmptyRecord(*oArticles_[index]))
            setGridRow(grid, static_cast<int>(index), *oArticles_[index]);
    }
    if (!addGridRow(grid, wxString())) // room for a new article
        return false;

    restoreGridCursor(grid, cursorRow, cursorColumn);
    return true;
}

bool ProviderArticle::fromGrid(wxGrid* grid)
{
    if (bReadOnly_)
        return true;
    if (!grid)
        return false;

    // The records are replaced, not updated, so pointers to them end here. The trailing empty row
    // comes back as an empty record, which save passes over.
    oArticles_.clear();
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        auto article = std::make_unique<DataArticle>();
        article->stRow_ = static_cast<std::uint32_t>(row);
        if (row == titleRow) {
            cellOf(oTitleRow_, 0) = grid->GetCellValue(row, 0).ToStdWstring();
        } else if (row == headerRow) {
            for (int column = 0; column < columnCount; ++column)
                cellOf(oHeaderRow_, column) = grid->GetCellValue(row, column).ToStdWstring();
        } else {
            article->Nummer = grid->GetCellValue(row, 0).ToStdWstring();
            article->Beschreibung = grid->GetCellValue(row, 1).ToStdWstring();
            article->Einheit = grid->GetCellValue(row, 2).ToStdWstring();
            article->Einzelpreis = Decimal<6>(grid->GetCellValue(row, priceColumn).ToStdWstring());
            article->MWSt = Decimal<1>(grid->GetCellValue(row, vatColumn).ToStdWstring());
        }
        // Title rows add an empty record as well, which keeps list index and grid row equal.
        oArticles_.push_back(std::move(article));
    }
    return true;
}

PropertyCheck ProviderArticle::checkNumberCell(int column, const std::wstring& text)
{
    if (column == priceColumn)
        return checkCentsInput(text);
    // The 1 is the number of decimals allowed, matching the Decimal<1> that holds a rate: 19,5
    // passes, while 19,25 is refused instead of being shortened.
    if (column == vatColumn && readDecimalInput(text, 1) != DecimalInput::Number)
        return PropertyCheck::veto(vatMessage);
    return PropertyCheck::accept();
}

bool ProviderArticle::emptiesLastArticle(const wxGridEvent& event, wxGrid* grid) const
{
    const int row = event.GetRow();
    // The last row is the empty one for a new article, so in a grid of six rows the last article
    // is row 4.
    if (row != grid->GetNumberRows() - 2)
        return false;
    for (int column = 0; column < priceColumn; ++column) {
        // While the change is pending the grid still holds the old text of the edited cell; the
        // new one is found only in the event.
        const wxString text = column == event.GetCol() ? event.GetString() : grid->GetCellValue(row, column);
        if (!text.empty())
            return false;
    }
    return true;
}

void ProviderArticle::validateCell(wxGridEvent& event, wxGrid* grid)
{
    if (!grid || event.GetEventType() != wxEVT_GRID_CELL_CHANGING || !applyStorableCheck(event, grid))
        return;
    const int row = event.GetRow();
    const int column = event.GetCol();
    if (row < firstArticleRow)
        return; // the title and the column titles are free text

    if (column < priceColumn) {
        // Only the last article leads to the question. One emptied further up stays as a blank row
        // and is dropped by save.
        if (emptiesLastArticle(event, grid)) {
            if (confirmRowDeletion(grid, lastRowQuestion)) {
                // The emptied row becomes the trailing row for a new article.
                grid->DeleteRows(row + 1, 1);
                return;
            }
            // The veto leaves the old text in the cell, so the article stays.
            event.Veto();
        }
        setCellFont(grid, row, column, defaultFont);
    } else if (column <= vatColumn) {
        // The font is set only for a value that passes the check.
        if (applyCellCheck(event, grid, checkTypedCell(column, event.GetString().ToStdWstring())))
            setCellFont(grid, row, column, monospaceFont);
    } else {
        setCellFont(grid, row, column, defaultFont);
    }

    // A text typed into the trailing row makes it an article: a new empty row follows.
    if (row == grid->GetNumberRows() - 1 && column < priceColumn && !event.GetString().empty())
        addGridRow(grid, wxString());
}

} // namespace Zorvel
