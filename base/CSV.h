#pragma once
// A table of comma-separated values: an ordered list of typed rows of text cells, read from and
// written to a file, a stream or a text. The article list is stored in this format (separator from
// the program settings, five fixed columns, a title row and a column-title row above the data).
//
// Files are written in Windows-1252 without a byte-order mark; a file from a Linux tool reads as
// UTF-8 (see TextFileEncoding.h). They are read whole through the file layer and written whole
// and atomically, so a failed write leaves the old file as it was. The table neither traces nor
// shows messages: every operation reports a truth value.
#include "base/Base.h"

#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Tuvrin {

template <typename Char>
class CSV : public Base {
public:
    using String = std::basic_string<Char>;
    using StringView = std::basic_string_view<Char>;
    using IStream = std::basic_istream<Char>;
    using OStream = std::basic_ostream<Char>;

    enum RowType : std::uint32_t {
        NONE = 0,    // not classified: never written, not even a line end
        TITLE = 1,   // only the first cell is filled
        HEADER = 2,  // column titles
        DATA = 3,
        COMMENT = 4, // no filled cell, a comment
        EMPTY = 5,   // no filled cell, no comment: written as the line end alone
    };

    class Options {
    public:
        Options();
        Options(const Options&) = default;
        Options(Options&&) = default;
        Options& operator=(const Options&) = default;
        Options& operator=(Options&&) = default;
        virtual ~Options() = default;

        // The texts below count up to their first NUL character.
        String sPreamble_;                  // written before the rows by writeFile only
        std::uint32_t stFixedColumns_ = 0;  // cells per row; 0 = as many as the line holds
        String sCommentStart_;              // empty = no comments
        Char cQuote_;
        // Written after every row. When it ends in a line feed ("\r\n"), a line feed alone
        // also ends a row when reading, as files from Linux tools have it.
        String sLineEnd_;
        // The file layer always reads and writes whole files in binary; the modes are kept for
        // callers that open their own streams for readStream and writeStream.
        std::ios_base::openmode eReadMode_ = std::ios_base::in | std::ios_base::binary;
        std::ios_base::openmode eWriteMode_ =
            std::ios_base::out | std::ios_base::trunc | std::ios_base::binary;
        Char cSeparator_;
    };

    class Row {
    public:
        // A row with a column count starts with that many empty cells and takes no further one.
        explicit Row(RowType type = NONE, std::uint32_t columns = 0);
        Row(const Row&) = default;
        Row(Row&&) = default;
        Row& operator=(const Row&) = default;
        Row& operator=(Row&&) = default;
        virtual ~Row() = default;

        String getCell(std::size_t index) const; // "" beyond the last cell
        bool addCell(const String& text);        // false when the fixed count is reached
        String getComment() const { return sComment_; }

        std::vector<String> oCells_;
        String sComment_;               // without the comment start
        std::uint32_t stColumns_ = 0;   // fixed cell count, 0 = free
        RowType eType_ = NONE;
    };

    explicit CSV(const Options& options = Options());
    virtual ~CSV() = default;

    virtual Options& options() { return oOptions_; }

    // Reading appends the rows found to oRows_; rows already there stay. A file that cannot be
    // read (missing, a directory, larger than maximumFileSize) and an unusable separator, quote or
    // line end give false and add no row. Any other input parses, whatever bytes it holds.
    virtual bool readFile(const std::wstring& path);
    virtual bool readFile(const std::string& path);
    virtual bool readStream(IStream& stream);
    virtual bool readString(const String& text);

    // Writing a table without rows, or with a NUL separator or quote or an empty line end, is a
    // failure that writes nothing: an existing file keeps its content. writeFile puts the
    // preamble first; the stream and text writers do not. In a file, a character that
    // Windows-1252 cannot hold (and a NUL) is written as "?"; bytes that Windows-1252 leaves
    // undefined read as the character of the same value, so they survive a rewrite.
    virtual bool writeFile(const std::wstring& path);
    virtual bool writeFile(const std::string& path);
    virtual bool writeStream(OStream& stream);
    // The text receives what was written whatever the result (nothing on failure).
    virtual bool writeString(String& text);

    // The row at that index; an index beyond the last row throws std::out_of_range.
    virtual Row& row(std::size_t index);
    virtual const Row& row(std::size_t index) const;

    Row getRow(std::size_t index) const; // a copy, or an empty NONE row beyond the last row
    bool isEmpty() const;                // no row holds a non-empty cell

    Options oOptions_;
    std::vector<Row> oRows_;

protected:
    bool hasUsableSyntax() const;
    bool parse(StringView text);
    bool writeRows(String& out) const;
    void writeRow(String& out, const Row& row) const;
    void writeCells(String& out, const Row& row) const;
    void writeComment(String& out, const Row& row) const;

private:
    class Parser;
};

extern template class CSV<wchar_t>;

class CSVw : public CSV<wchar_t> {
public:
    explicit CSVw(const Options& options = Options());
};

} // namespace Tuvrin
