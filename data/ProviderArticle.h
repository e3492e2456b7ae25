#pragma once
// The article list "Artikel.csv" in the company directory: a CSV table of five columns
// (number, description, unit, unit price, VAT rate in percent) below a title line and a line of
// column titles. The store creates the file with a sample article when it is missing, reads it
// into one record per line, writes the articles back, hands articles out by number or list
// index and as lines for a choice list, and binds the list to the grid of the article dialog.
//
// One instance lives for the whole run (Main::getArticleProvider). The program settings give
// its separator and write protection; the path, the separator and the currency symbol are taken
// once, at construction, so changing them takes effect after a restart.
#include "base/CSV.h"
#include "data/DataArticle.h"
#include "data/PropertyCheck.h"
#include "data/Provider.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/arrstr.h>

class wxGrid;
class wxGridEvent;

namespace Zorvel {

class ProviderArticle : public Provider {
public:
    // Binds the store to "Artikel.csv" in the company directory with the separator and the
    // write protection of the program settings and the currency symbol of the invoice settings.
    // Reads nothing.
    ProviderArticle();
    ~ProviderArticle() override;

    // Writes the default list when the file is missing ("Warnung" first, "Fehler" when the file
    // cannot be written).
    bool ensureFile() override;
    // Replaces the list by the file's lines (one record per line, the title and column-title
    // lines and empty lines as empty records; no article before list index 2, see
    // keepArticlesBelowTitleRows). True without reading when the file is missing and cannot be
    // created; false, with the list emptied, when the file cannot be read.
    bool load() override;
    // Writes the title, the column titles and every non-empty record (prices with two
    // decimals). A read-only store whose file exists writes nothing and reports success; a file
    // that could not be read is not written (see Provider).
    bool save() override;
    // The title, the column titles, every record and the table (Provider::keepState).
    Restore keepState() override;

    // Checks a wxEVT_GRID_CELL_CHANGING of the article grid: refuses a price or VAT rate that is
    // no number and a rate other than 0 that the invoice settings do not hold, asks before the
    // last article is emptied, and appends a new empty row when the trailing one gets a text.
    virtual void validateCell(wxGridEvent& event, wxGrid* grid);
    // The first record whose number is exactly the text; null when none is.
    virtual DataArticle* findArticle(const std::wstring& number);
    // The record at the list index; null beyond the list.
    virtual DataArticle* getArticle(const std::uint32_t& index);
    // Refills the grid: title row, column-title row, one row per record from list index 2 on
    // (grid row = list index) and an empty row for a new article. False when a row cannot be
    // added.
    virtual bool toGrid(wxGrid* grid);
    // Takes the grid back into the title, the column titles and the list. Nothing changes while
    // the store is read-only.
    virtual bool fromGrid(wxGrid* grid);
    // Creates the five columns with their labels.
    virtual void setupGrid(wxGrid* grid);

    // One entry per record in list order: number " = " description, or the default text for an
    // empty record, so an entry's index is the record's list index.
    wxArrayString arrayString(const std::wstring& defaultText);

    // The check of a new price (column 3) or VAT rate (column 4): the empty text, or a number
    // in the German form that the decimal reader takes whole ("12,34", "-1.234,5") with no more
    // decimals than the file keeps (two for a price, one for a rate); "12.50", "1e3", ",5" and
    // "19%" are refused, and so is a price beyond the range of the amounts, with a message of
    // its own. Every other column is accepted.
    static PropertyCheck checkNumberCell(int column, const std::wstring& text);
    // The default "Artikel.csv" for a separator: the title line, the column titles and the
    // sample article, every cell that holds the separator or a line break quoted.
    static std::wstring defaultFileText(wchar_t separator);

    // True when number, description and unit are all empty: such a record is no article.
    static bool isEmptyRecord(const DataArticle& article);

    // The row of column titles.
    Tuvrin::CSVw::Row oHeaderRow_;
    // Shown in the label of the price column; the general currency sign until the invoice
    // settings give one.
    std::wstring sCurrency_;
    // One record per line of the table as last read or taken from the grid; list index = line
    // (a file without title line gets empty records in front, see keepArticlesBelowTitleRows).
    std::vector<std::unique_ptr<DataArticle>> oArticles_;
    // Full path of "Artikel.csv"; fixed at construction.
    std::wstring sPath_;
    // The title row.
    Tuvrin::CSVw::Row oTitleRow_;

private:
    // The grid shows list entries 0 and 1 as the title and the column titles. When an article
    // sits there (a file without title line), empty entries go in front of it, so it is shown
    // and taken back with the others instead of being lost.
    void keepArticlesBelowTitleRows();
    bool addTitleRow(wxGrid* grid);
    bool addHeaderRow(wxGrid* grid);
    // Appends one row labelled `label` (its row number when empty); a data row gets empty texts,
    // zero price and rate, its colour and fonts.
    bool addGridRow(wxGrid* grid, wxString label);
    // Fills the cells of a data row from a non-empty record.
    void setGridRow(wxGrid* grid, int row, const DataArticle& article);
    // The title of a column that the file leaves empty (and the label before the grid is
    // filled).
    std::wstring defaultColumnTitle(int column) const;
    // The article columns 0 to 2 of a row with the new text in place of the edited cell are
    // empty, and the row is the last article above the trailing empty row.
    bool emptiesLastArticle(const wxGridEvent& event, wxGrid* grid) const;
};

} // namespace Zorvel
