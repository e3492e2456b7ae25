#include "base/CSV.h"

#include "base/Files.h"
#include "base/NativeText.h"
#include "base/Strings.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <new>
#include <utility>

namespace Tuvrin {

namespace {

// One pass over the text for a set of a few characters: find_first_of asks the C library once
// per character of the text, which cost more than all the rest of writing a table.
template <typename Char>
bool containsAny(std::basic_string_view<Char> text, std::basic_string_view<Char> characters)
{
    return std::any_of(text.begin(), text.end(), [characters](Char c) {
        return std::find(characters.begin(), characters.end(), c) != characters.end();
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Options and rows

template <typename Char>
CSV<Char>::Options::Options()
    : cQuote_(Char('"'))
    , sLineEnd_{ Char('\r'), Char('\n') }
    , cSeparator_(Char(','))
{
}

template <typename Char>
CSV<Char>::Row::Row(RowType type, std::uint32_t columns)
    : oCells_(columns)
    , stColumns_(columns)
    , eType_(type)
{
}

template <typename Char>
typename CSV<Char>::String CSV<Char>::Row::getCell(std::size_t index) const
{
    return index < oCells_.size() ? oCells_[index] : String();
}

template <typename Char>
bool CSV<Char>::Row::addCell(const String& text)
{
    if (stColumns_ > 0 && oCells_.size() >= stColumns_)
        return false;
    oCells_.push_back(text);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Parser

// Splits a whole text into rows. The rules, for the line end "\r\n" of the program's files:
// - A quote opens and closes quoting anywhere in a field and is not kept; a doubled quote inside
//   quotes gives one quote. Inside quotes the separator, the line end and the comment start are
//   plain text. A quote still open at the end of the input takes the rest of the input.
// - Outside quotes the line end ends the row. When the line end ends in a line feed ("\r\n"), a
//   line feed alone ends the row too: editors and spreadsheets on Linux end their lines so. A
//   line end that only begins (a carriage return not followed by a line feed) is plain text of
//   the cell it stands in, so no character is lost and the writer quotes it. A line end cut short
//   by the end of the input still ends the row.
// - A comment begins where the whole comment start stands outside quotes and runs to the line end;
//   a further comment start inside it is comment text. A partial comment start is plain text.
// - A last line without a line end is a row like the others.
template <typename Char>
class CSV<Char>::Parser {
public:
    Parser(CSV& table, StringView input)
        : table_(table)
        , input_(input)
        , lineEnd_(untilNul(table.oOptions_.sLineEnd_))
        , commentStart_(untilNul(table.oOptions_.sCommentStart_))
        , fixedColumns_(table.oOptions_.stFixedColumns_)
        , quote_(table.oOptions_.cQuote_)
        , separator_(table.oOptions_.cSeparator_)
        , bareLineFeedEndsRow_(lineEnd_.size() > 1 && lineEnd_.back() == Char('\n'))
        , row_(NONE, fixedColumns_)
    {
    }

    void run()
    {
        while (position_ < input_.size()) {
            lineBegun_ = true;
            if (inComment_)
                takeCommentText();
            else if (quoting_)
                takeQuotedText();
            else
                takeUnquotedText();
        }
        if (lineBegun_)
            finishLine();
    }

private:
    Char current() const { return input_[position_]; }

    // The length of the line end at the current position: whole, cut short by the end of the
    // input, or a line feed alone; 0 when none stands there.
    std::size_t lineEndLengthHere() const
    {
        if (bareLineFeedEndsRow_ && current() == Char('\n'))
            return 1;
        const StringView rest = input_.substr(position_, lineEnd_.size());
        return lineEnd_.starts_with(rest) ? rest.size() : 0;
    }

    bool mayEndLine(Char c) const
    {
        return c == lineEnd_[0] || (bareLineFeedEndsRow_ && c == Char('\n'));
    }

    // Where a run of plain text must stop for a line feed; the line end's first character when a
    // line feed alone ends no row.
    Char lineFeed() const { return bareLineFeedEndsRow_ ? Char('\n') : lineEnd_[0]; }

    bool commentStartsHere() const
    {
        return !commentStart_.empty() && input_.substr(position_).starts_with(commentStart_);
    }

    // Appends the run of characters before the next one that any of the given characters can
    // begin a rule with; at least one character is taken.
    void appendRunUntil(std::initializer_list<Char> stops)
    {
        std::size_t end = position_ + 1;
        while (end < input_.size() && std::find(stops.begin(), stops.end(), input_[end]) == stops.end())
            ++end;
        text_.append(input_.substr(position_, end - position_));
        position_ = end;
    }

    void takeCommentText()
    {
        if (mayEndLine(current())) {
            if (const std::size_t length = lineEndLengthHere()) {
                position_ += length;
                finishLine();
                return;
            }
        }
        appendRunUntil({ lineEnd_[0], lineFeed() });
    }

    void takeQuotedText()
    {
        if (current() != quote_) {
            appendRunUntil({ quote_ });
            return;
        }
        ++position_;
        if (position_ < input_.size() && current() == quote_) {
            text_ += quote_; // a doubled quote: one quote, and quoting goes on
            ++position_;
        } else {
            quoting_ = false;
        }
    }

    void takeUnquotedText()
    {
        const Char c = current();
        if (mayEndLine(c)) {
            if (const std::size_t length = lineEndLengthHere()) {
                position_ += length;
                finishLine();
                return;
            }
        }
        if (commentStartsHere()) {
            storeCell();
            inComment_ = true;
            position_ += commentStart_.size();
            return;
        }
        if (c == separator_) {
            storeCell();
            ++position_;
            return;
        }
        if (c == quote_) {
            quoting_ = true;
            ++position_;
            return;
        }
        const Char commentFirst = commentStart_.empty() ? lineEnd_[0] : commentStart_[0];
        appendRunUntil({ lineEnd_[0], lineFeed(), commentFirst, separator_, quote_ });
    }

    // With a fixed count, surplus fields are dropped and missing ones stay empty.
    void storeCell()
    {
        if (fixedColumns_ == 0)
            row_.oCells_.push_back(std::move(text_));
        else if (nextCell_ < row_.oCells_.size())
            row_.oCells_[nextCell_] = std::move(text_);
        ++nextCell_;
        text_.clear();
    }

    void finishLine()
    {
        if (inComment_) {
            row_.sComment_ = text_;
            text_.clear();
        } else {
            storeCell();
        }
        endRow();
    }

    void endRow()
    {
        row_.eType_ = classify();
        if (row_.eType_ == COMMENT || row_.eType_ == EMPTY)
            row_.oCells_.clear();
        table_.oRows_.push_back(std::move(row_));
        ++storedRows_;
        row_ = Row(NONE, fixedColumns_);
        text_.clear();
        nextCell_ = 0;
        quoting_ = false;
        inComment_ = false;
        lineBegun_ = false;
    }

    // A title and then a header are recognised only among the first two rows of this read (an
    // empty line counts as a row) and only with a fixed count of cells.
    RowType classify()
    {
        const auto& cells = row_.oCells_;
        const auto filled = [](const String& cell) { return !cell.empty(); };
        if (std::none_of(cells.begin(), cells.end(), filled))
            return row_.sComment_.empty() ? EMPTY : COMMENT;
        if (fixedColumns_ == 0)
            return DATA;
        const bool early = storedRows_ < 2;
        if (!titleSeen_ && early && filled(cells[0]) && std::none_of(cells.begin() + 1, cells.end(), filled)) {
            titleSeen_ = true;
            return TITLE;
        }
        if (!headerSeen_ && early) {
            headerSeen_ = true;
            return HEADER;
        }
        return DATA;
    }

    CSV& table_;
    const StringView input_;
    const StringView lineEnd_;
    const StringView commentStart_;
    const std::uint32_t fixedColumns_;
    const Char quote_;
    const Char separator_;
    const bool bareLineFeedEndsRow_;

    std::size_t position_ = 0;
    Row row_;
    String text_;
    std::size_t nextCell_ = 0;
    std::size_t storedRows_ = 0;
    bool quoting_ = false;
    bool inComment_ = false;
    bool lineBegun_ = false;
    bool titleSeen_ = false;
    bool headerSeen_ = false;
};

// ---------------------------------------------------------------------------------------------
// Table

template <typename Char>
CSV<Char>::CSV(const Options& options)
    : oOptions_(options)
{
}

template <typename Char>
bool CSV<Char>::hasUsableSyntax() const
{
    return oOptions_.cSeparator_ != Char(0) && oOptions_.cQuote_ != Char(0)
        && !untilNul(oOptions_.sLineEnd_).empty();
}

// Should memory run out on a large input, the rows of this read go again: no half table.
template <typename Char>
bool CSV<Char>::parse(StringView text)
{
    if (!hasUsableSyntax())
        return false;
    const std::size_t before = oRows_.size();
    try {
        Parser(*this, text).run();
    } catch (const std::bad_alloc&) {
        oRows_.erase(oRows_.begin() + static_cast<std::ptrdiff_t>(before), oRows_.end());
        return false;
    }
    return true;
}

template <typename Char>
bool CSV<Char>::readFile(const std::wstring& path)
{
    std::wstring text;
    if (!readTextFile(path, text))
        return false;
    return parse(text);
}

template <typename Char>
bool CSV<Char>::readFile(const std::string& path)
{
    return readFile(fromNativeText(path));
}

template <typename Char>
bool CSV<Char>::readStream(IStream& stream)
{
    if (!stream.good() || !hasUsableSyntax())
        return false;
    String text;
    try {
        text.assign(std::istreambuf_iterator<Char>(stream), std::istreambuf_iterator<Char>());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return parse(text);
}

template <typename Char>
bool CSV<Char>::readString(const String& text)
{
    return parse(text);
}

template <typename Char>
bool CSV<Char>::writeFile(const std::wstring& path)
{
    String text(untilNul(oOptions_.sPreamble_));
    if (!writeRows(text))
        return false;
    // The file layer ends a text at its first NUL; a NUL read from a damaged file must not cut
    // off the rows behind it, so it is written as "?" like any character the code page lacks.
    std::replace(text.begin(), text.end(), Char(0), Char('?'));
    return writeTextFile(path, std::move(text));
}

template <typename Char>
bool CSV<Char>::writeFile(const std::string& path)
{
    return writeFile(fromNativeText(path));
}

// The rows are built as one text and written at once: a failed stream gives false.
template <typename Char>
bool CSV<Char>::writeStream(OStream& stream)
{
    String rows;
    if (!stream.good() || !writeRows(rows))
        return false;
    stream.write(rows.data(), static_cast<std::streamsize>(rows.size()));
    stream.flush();
    return stream.good();
}

template <typename Char>
bool CSV<Char>::writeString(String& text)
{
    text.clear();
    return writeRows(text);
}

template <typename Char>
typename CSV<Char>::Row& CSV<Char>::row(std::size_t index)
{
    return oRows_.at(index);
}

template <typename Char>
const typename CSV<Char>::Row& CSV<Char>::row(std::size_t index) const
{
    return oRows_.at(index);
}

template <typename Char>
typename CSV<Char>::Row CSV<Char>::getRow(std::size_t index) const
{
    return index < oRows_.size() ? oRows_[index] : Row();
}

template <typename Char>
bool CSV<Char>::isEmpty() const
{
    return std::all_of(oRows_.begin(), oRows_.end(), [](const Row& row) {
        return std::all_of(row.oCells_.begin(), row.oCells_.end(),
                           [](const String& cell) { return cell.empty(); });
    });
}

// ---------------------------------------------------------------------------------------------
// Writer

template <typename Char>
bool CSV<Char>::writeRows(String& out) const
{
    if (oRows_.empty() || !hasUsableSyntax())
        return false;
    // Room for every cell and its separator or line end, so a large table is not copied over and
    // over while the text grows; quotes may still add a little.
    const std::size_t lineEnd = untilNul(oOptions_.sLineEnd_).size();
    std::size_t size = out.size();
    for (const Row& row : oRows_) {
        const std::size_t separators = std::max<std::size_t>(row.oCells_.size(), oOptions_.stFixedColumns_);
        size += separators + lineEnd + row.sComment_.size();
        for (const String& cell : row.oCells_)
            size += cell.size();
    }
    out.reserve(size);
    for (const Row& row : oRows_)
        writeRow(out, row);
    return true;
}

template <typename Char>
void CSV<Char>::writeRow(String& out, const Row& row) const
{
    switch (row.eType_) {
    case TITLE:
    case HEADER:
    case DATA:
        writeCells(out, row);
        writeComment(out, row);
        break;
    case COMMENT:
        writeComment(out, row);
        break;
    case EMPTY:
        break;
    default:
        return; // unclassified rows leave no trace, not even a line end
    }
    out += untilNul(oOptions_.sLineEnd_);
}

template <typename Char>
void CSV<Char>::writeCells(String& out, const Row& row) const
{
    const auto& cells = row.oCells_;
    if (std::all_of(cells.begin(), cells.end(), [](const String& cell) { return cell.empty(); }))
        return;
    const Char quote = oOptions_.cQuote_;
    const Char separator = oOptions_.cSeparator_;
    // The characters that make a cell need quotes; most cells hold none, and one pass tells.
    const String special = String{ quote, separator } + String(untilNul(oOptions_.sLineEnd_))
        + String(untilNul(oOptions_.sCommentStart_));
    const std::size_t count = oOptions_.stFixedColumns_ > 0 ? oOptions_.stFixedColumns_ : cells.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0)
            out += separator;
        if (index >= cells.size())
            continue;
        const StringView cell = cells[index];
        if (!containsAny(cell, StringView(special))) {
            out += cell;
            continue;
        }
        out += quote;
        for (const Char c : cell) {
            if (c == quote)
                out += quote; // a quote inside is doubled
            out += c;
        }
        out += quote;
    }
}

template <typename Char>
void CSV<Char>::writeComment(String& out, const Row& row) const
{
    const StringView commentStart = untilNul(oOptions_.sCommentStart_);
    if (commentStart.empty() || row.sComment_.empty())
        return;
    out += commentStart;
    out += row.sComment_;
}

template class CSV<wchar_t>;

CSVw::CSVw(const Options& options)
    : CSV<wchar_t>(options)
{
}

} // namespace Tuvrin
