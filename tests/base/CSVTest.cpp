/*
 * Parses text into CSVw tables, checks the type and cells of the rows, and in many cases writes
 * the table and parses the result again, so that reader and writer are held against each other.
 * Two dialects recur: the default one with commas, and articleOptions() with semicolons and five
 * columns. The string and stream tests pin the syntax, while CsvFileTest works on raw bytes in a
 * scratch directory and covers encodings, line ends, and writes that fail. Reading appends to the
 * rows already in a table, so a case that needs a clean result builds a new table.
 */
#include "base/CSV.h"

#include "tests/PlantedNames.h"
#include "tests/base/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using Tuvrin::CSVw;

namespace {

using Cells = std::vector<std::wstring>;

// With the semicolon as separator a decimal comma needs no quotes: "12,34" is one cell here and
// two in the default dialect. The fixed count makes rows come out with five cells, padded or cut.
CSVw::Options articleOptions()
{
    CSVw::Options options;
    options.cSeparator_ = L';';
    options.stFixedColumns_ = 5;
    return options;
}

// The three lines of the default article list.
const std::wstring articleTitle = L"Artikelliste der Firma;;;;\r\n";
// Two header cells hold a line end inside quotes, so this one row spans three physical lines. A
// reader that split at line ends before looking at quotes would break it apart.
const std::wstring articleHeader =
    L"Nummer;Beschreibung;Einheit;\"Einzelpreis\r\n in Euro\";\"MWSt.\r\n in %\"\r\n";
const std::wstring articleData = L"000000;Beispielartikel;Meter;12,34;19\r\n";

// Comparing the whole list catches a wrong number of rows as well as a wrong type.
std::vector<CSVw::RowType> typesOf(const CSVw& table)
{
    std::vector<CSVw::RowType> types;
    for (const auto& row : table.oRows_)
        types.push_back(row.eType_);
    return types;
}

// Files are prepared and inspected as plain bytes, without going through CSVw, so an error in its
// encoding cannot cancel itself out. The narrow and wide paths serve the two overloads of the file
// methods.
class CsvFileTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return scratch_.path(name); }
    std::wstring widePath(const std::string& name) const { return scratch_.wpath(name); }
    void writeBytes(const std::string& name, const std::string& bytes) const
    {
        TuvrinTesting::writeBytes(path(name), bytes);
    }
    std::string readBytes(const std::string& name) const
    {
        return TuvrinTesting::readBytes(path(name));
    }

    // GoogleTest builds a new fixture object for each test, so no file carries over from one test
    // to the next.
    TuvrinTesting::ScratchDirectory scratch_;
};

} // namespace

// ---- Reading

TEST(CsvRead, DefaultDialect)
{
    struct Case {
        const wchar_t* input;
        std::vector<std::pair<CSVw::RowType, Cells>> rows;
    };
    // Quotes also work in the middle of a cell: in x"y,z"w the comma lies between them, so the row
    // is the single cell "xy,zw". A row of nothing but empty cells becomes EMPTY and stores none,
    // while in a,"" the filled first cell keeps the empty second one.
    const Case cases[] = {
        { L"a,b\r\n", { { CSVw::DATA, { L"a", L"b" } } } },
        { L",,\r\n", { { CSVw::EMPTY, {} } } },
        { L"\"x\"\"y\"\r\n", { { CSVw::DATA, { L"x\"y" } } } },
        { L"\"a,b\r\nc\",d\r\ne\r\n", { { CSVw::DATA, { L"a,b\r\nc", L"d" } }, { CSVw::DATA, { L"e" } } } },
        { L"x\"y,z\"w\r\n", { { CSVw::DATA, { L"xy,zw" } } } },
        { L"a\r\nb,c", { { CSVw::DATA, { L"a" } }, { CSVw::DATA, { L"b", L"c" } } } },
        { L"", {} },
        { L"\r\n\r\n", { { CSVw::EMPTY, {} }, { CSVw::EMPTY, {} } } },
        // A carriage return that does not begin a line end stays in its cell.
        { L"a\rb,c\r\n", { { CSVw::DATA, { L"a\rb", L"c" } } } },
        { L"a\r\r\n", { { CSVw::DATA, { L"a\r" } } } },
        // A line end cut short by the end of the input still ends the line.
        { L"a,b\r", { { CSVw::DATA, { L"a", L"b" } } } },
        // An unterminated quote takes the rest of the input.
        { L"\"abc\r\ndef,g", { { CSVw::DATA, { L"abc\r\ndef,g" } } } },
        { L"a,\"\"", { { CSVw::DATA, { L"a", L"" } } } },
        // A line feed alone ends a row as files from Linux tools have it; inside quotes it stays.
        { L"a,b\nc\n", { { CSVw::DATA, { L"a", L"b" } }, { CSVw::DATA, { L"c" } } } },
        { L"a\r\nb\n\nc", { { CSVw::DATA, { L"a" } }, { CSVw::DATA, { L"b" } }, { CSVw::EMPTY, {} },
                              { CSVw::DATA, { L"c" } } } },
        { L"\"x\ny\",z\n", { { CSVw::DATA, { L"x\ny", L"z" } } } },
        { L"a\rb\n", { { CSVw::DATA, { L"a\rb" } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.input)));
        CSVw table;
        ASSERT_TRUE(table.readString(c.input));
        // ASSERT rather than EXPECT, because the loop below indexes both lists with the same
        // counter.
        ASSERT_EQ(table.oRows_.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(table.oRows_[i].eType_, c.rows[i].first) << "row " << i;
            EXPECT_EQ(table.oRows_[i].oCells_, c.rows[i].second) << "row " << i;
        }
    }
}

TEST(CsvRead, FixedColumnsKeepFiveCellsAndClassifyTitleAndHeader)
{
    CSVw table(articleOptions());
    // The third row has seven cells and loses the last two; the fourth has three and gains two
    // empty ones.
    ASSERT_TRUE(table.readString(articleTitle + articleHeader + L"1;2;3;4;5;6;7\r\n1;12,34;3\r\n"));
    EXPECT_EQ(typesOf(table),
              (std::vector{ CSVw::TITLE, CSVw::HEADER, CSVw::DATA, CSVw::DATA }));
    EXPECT_EQ(table.row(0).oCells_, (Cells{ L"Artikelliste der Firma", L"", L"", L"", L"" }));
    EXPECT_EQ(table.row(1).getCell(3), L"Einzelpreis\r\n in Euro");
    EXPECT_EQ(table.row(1).getCell(4), L"MWSt.\r\n in %");
    EXPECT_EQ(table.row(2).oCells_, (Cells{ L"1", L"2", L"3", L"4", L"5" }));
    EXPECT_EQ(table.row(3).oCells_, (Cells{ L"1", L"12,34", L"3", L"", L"" }));
}

// The title must get its four separators back from its empty cells, and the header its quotes
// because of the line ends inside; otherwise the text would differ.
TEST(CsvRead, ArticleListThreeLinesRoundTrip)
{
    CSVw table(articleOptions());
    ASSERT_TRUE(table.readString(articleTitle + articleHeader + articleData));
    EXPECT_EQ(typesOf(table), (std::vector{ CSVw::TITLE, CSVw::HEADER, CSVw::DATA }));
    std::wstring written;
    ASSERT_TRUE(table.writeString(written));
    EXPECT_EQ(written, articleTitle + articleHeader + articleData);
}

TEST(CsvRead, TitleAndHeaderOnlyAmongTheFirstTwoRows)
{
    struct Case {
        std::wstring input;
        std::vector<CSVw::RowType> types;
    };
    // The types go by position and not by the words in the cells: the article line comes out as
    // HEADER when it stands first, and the real header as DATA when it stands third.
    const Case cases[] = {
        // Without a title line the first row is the header.
        { articleHeader + articleData + articleData, { CSVw::HEADER, CSVw::DATA, CSVw::DATA } },
        // An empty line counts as a stored row: the title still is one, the header is not.
        { L"\r\n" + articleTitle + articleHeader, { CSVw::EMPTY, CSVw::TITLE, CSVw::DATA } },
        { articleData + articleTitle, { CSVw::HEADER, CSVw::TITLE } },
    };
    for (const Case& c : cases) {
        CSVw table(articleOptions());
        ASSERT_TRUE(table.readString(c.input));
        EXPECT_EQ(typesOf(table), c.types) << testing::PrintToString(c.input);
    }
}

TEST(CsvRead, CommentsWhenSwitchedOn)
{
    CSVw::Options options;
    options.sCommentStart_ = L"//";
    CSVw table(options);
    // The first mark outside quotes starts the comment, and a second one belongs to its text. A
    // single slash is ordinary text, and a quoted mark is cell content.
    ASSERT_TRUE(table.readString(L"a,b//note // more\r\n//only\r\nx/y,\"//\"\r\n"));
    ASSERT_EQ(table.oRows_.size(), 3u);
    EXPECT_EQ(table.row(0).oCells_, (Cells{ L"a", L"b" }));
    EXPECT_EQ(table.row(0).getComment(), L"note // more");
    EXPECT_EQ(table.row(1).eType_, CSVw::COMMENT);
    EXPECT_EQ(table.row(1).getComment(), L"only");
    EXPECT_EQ(table.row(2).oCells_, (Cells{ L"x/y", L"//" }));

    std::wstring written;
    ASSERT_TRUE(table.writeString(written));
    // The writer quotes more than the reader needs: x/y was read without quotes but gets them,
    // since it contains a character of the comment mark.
    EXPECT_EQ(written, L"a,b//note // more\r\n//only\r\n\"x/y\",\"//\"\r\n");
}

TEST(CsvRead, LineFeedAloneEndsARowWhereTheLineEndEndsInOne)
{
    struct Case {
        std::wstring lineEnd;
        std::wstring input;
        std::vector<Cells> rows;
    };
    // With "|" as the line end the line feed is ordinary text and stays in the cell "a\nb". In the
    // last case the line feed must also end the comment, or the row with b would be lost in it.
    const Case cases[] = {
        { L"\n", L"a\nb", { { L"a" }, { L"b" } } },
        { L"|", L"a\nb|c", { { L"a\nb" }, { L"c" } } },
        { L"\r\n", L"a//note\nb", { { L"a" }, { L"b" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        CSVw::Options options;
        options.sLineEnd_ = c.lineEnd;
        options.sCommentStart_ = L"//";
        CSVw table(options);
        ASSERT_TRUE(table.readString(c.input));
        ASSERT_EQ(table.oRows_.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(table.row(i).oCells_, c.rows[i]) << "row " << i;

        // What was read writes back and reads again as the same rows.
        std::wstring written;
        ASSERT_TRUE(table.writeString(written));
        CSVw reread(options);
        ASSERT_TRUE(reread.readString(written));
        ASSERT_EQ(reread.oRows_.size(), table.oRows_.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(reread.row(i).oCells_, c.rows[i]) << "reread row " << i;
    }
}

TEST(CsvRead, AppendsToRowsAlreadyThere)
{
    CSVw table;
    ASSERT_TRUE(table.readString(L"a\r\n"));
    ASSERT_TRUE(table.readString(L"b"));
    ASSERT_EQ(table.oRows_.size(), 2u);
    EXPECT_EQ(table.row(1).getCell(0), L"b");
}

TEST(CsvRead, UnusableSyntaxReadsNothing)
{
    std::vector<CSVw::Options> broken(3);
    broken[0].cSeparator_ = L'\0';
    broken[1].cQuote_ = L'\0';
    // The count constructor really stores the NUL. A literal that begins with NUL would convert to
    // an empty string, and the rule about the first NUL would go untested.
    broken[2].sLineEnd_ = std::wstring(1, L'\0') + L"\n"; // texts count up to their first NUL
    for (const auto& options : broken) {
        CSVw table(options);
        EXPECT_FALSE(table.readString(L"a,b\r\n"));
        std::wistringstream stream(L"a,b\r\n");
        EXPECT_FALSE(table.readStream(stream));
        EXPECT_TRUE(table.oRows_.empty());
    }
}

TEST(CsvRead, Stream)
{
    CSVw table;
    std::wistringstream stream(L"a,b\r\nc");
    ASSERT_TRUE(table.readStream(stream));
    EXPECT_EQ(table.oRows_.size(), 2u);

    std::wistringstream failed(L"x");
    // A stream that has already failed is refused, and the two rows from the read before stay as
    // they are.
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(table.readStream(failed));
    EXPECT_EQ(table.oRows_.size(), 2u);
}

// ---- Writing

TEST(CsvWrite, QuotesOnlyWhatNeedsIt)
{
    struct Case {
        std::wstring cell;
        std::wstring written;
    };
    // Inner quotes are doubled and the cell is wrapped, so say "hi" is written as "say ""hi""".
    // The semicolon needs no quotes because the separator here is the comma. A lone carriage
    // return gets them although the reader would also keep it bare.
    const Case cases[] = {
        { L"plain text", L"plain text" },
        { L"a,b", L"\"a,b\"" },
        { L"a\rb", L"\"a\rb\"" },
        { L"a\nb", L"\"a\nb\"" },
        { L"say \"hi\"", L"\"say \"\"hi\"\"\"" },
        { L"12;34", L"12;34" },
    };
    for (const Case& c : cases) {
        CSVw table;
        // Rows are put together by hand so that the writer is tested on its own before the reader
        // sees its output.
        table.oRows_.emplace_back(CSVw::DATA);
        table.oRows_.back().addCell(c.cell);
        table.oRows_.back().addCell(L"x");
        std::wstring written;
        ASSERT_TRUE(table.writeString(written));
        EXPECT_EQ(written, c.written + L",x\r\n");

        CSVw reread;
        ASSERT_TRUE(reread.readString(written));
        EXPECT_EQ(reread.row(0).getCell(0), c.cell);
    }
}

TEST(CsvWrite, RowTypes)
{
    CSVw table;
    table.oRows_.emplace_back(CSVw::NONE);
    table.oRows_.back().addCell(L"never written");
    table.oRows_.emplace_back(CSVw::EMPTY);
    // A value outside the enumeration is written like NONE, that is not at all, not even as a line
    // end.
    table.oRows_.emplace_back(static_cast<CSVw::RowType>(42));
    table.oRows_.back().addCell(L"unknown type");
    table.oRows_.emplace_back(CSVw::DATA, 3);
    table.oRows_.back().oCells_[1] = L"b";
    table.oRows_.emplace_back(CSVw::DATA, 3); // no filled cell: only the line end
    std::wstring written;
    ASSERT_TRUE(table.writeString(written));
    // The parts are: EMPTY gives "\r\n", the row with b in the middle gives ",b,\r\n", and the row
    // of three empty cells gives "\r\n" without its separators.
    EXPECT_EQ(written, L"\r\n,b,\r\n\r\n");
}

TEST(CsvWrite, FixedCountPadsAndCuts)
{
    CSVw table(articleOptions());
    // The row itself is made without a fixed count, so it accepts all six cells; it is the writer
    // that cuts to five. The row "only" gets four separators to fill up to five cells.
    table.oRows_.emplace_back(CSVw::DATA);
    for (const wchar_t* cell : { L"1", L"2", L"3", L"4", L"5", L"6" })
        table.oRows_.back().addCell(cell);
    table.oRows_.emplace_back(CSVw::DATA);
    table.oRows_.back().addCell(L"only");
    std::wstring written;
    ASSERT_TRUE(table.writeString(written));
    EXPECT_EQ(written, L"1;2;3;4;5\r\nonly;;;;\r\n");
}

TEST(CsvWrite, StreamHasNoPreambleAndReportsAFailedStream)
{
    CSVw::Options options;
    // The preamble belongs to files alone: writeStream() leaves it out, while writeFile() puts it
    // first.
    options.sPreamble_ = L"Preamble\r\n";
    CSVw table(options);
    ASSERT_TRUE(table.readString(L"a,b\r\n"));
    std::wostringstream out;
    ASSERT_TRUE(table.writeStream(out));
    EXPECT_EQ(out.str(), L"a,b\r\n");

    std::wostringstream failed;
    failed.setstate(std::ios::badbit);
    EXPECT_FALSE(table.writeStream(failed));
}

// ---- Files

TEST_F(CsvFileTest, ArticleListRoundTripsByteForByte)
{
    // \xDC is the single Windows-1252 byte for U+00DC. Quotes, padding and line ends follow the
    // writer's own rules, so nothing may change on the way through.
    const std::string bytes = "Artikelliste der Firma;;;;\r\n"
                              "Nummer;Beschreibung;Einheit;\"Einzelpreis\r\n in Euro\";\"MWSt.\r\n in %\"\r\n"
                              "000123;Beschreibung mit \xDCmlaut;Meter;12,34;19\r\n"
                              "000000;Beispielartikel;Meter;12,34;19\r\n";
    writeBytes("Artikel.csv", bytes);
    CSVw table(articleOptions());
    ASSERT_TRUE(table.readFile(widePath("Artikel.csv")));
    EXPECT_EQ(typesOf(table), (std::vector{ CSVw::TITLE, CSVw::HEADER, CSVw::DATA, CSVw::DATA }));
    EXPECT_EQ(table.row(2).getCell(1), L"Beschreibung mit \u00DCmlaut");

    ASSERT_TRUE(table.writeFile(widePath("Kopie.csv")));
    EXPECT_EQ(readBytes("Kopie.csv"), bytes);
}

// An article list saved by a Linux editor or spreadsheet: UTF-8 with line feeds. Every article
// must arrive as a row of its own, and saving writes the program's own format.
TEST_F(CsvFileTest, ArticleListFromLinuxToolsReadsRowByRow)
{
    // The input is UTF-8, with two bytes for each umlaut. The literal is split before "ck" because
    // c is a hexadecimal digit and would otherwise be taken into the escape \xBC.
    writeBytes("Artikel.csv", "Artikelliste der Firma;;;;\n"
                              "Nummer;Beschreibung;Einheit;\"Einzelpreis\n in Euro\";\"MWSt.\n in %\"\n"
                              "000123;M\xC3\xBCller-Kabel;Meter;12,34;19\n"
                              "000124;Stecker;St\xC3\xBC" "ck;1,5;7\n");
    CSVw table(articleOptions());
    ASSERT_TRUE(table.readFile(widePath("Artikel.csv")));
    EXPECT_EQ(typesOf(table), (std::vector{ CSVw::TITLE, CSVw::HEADER, CSVw::DATA, CSVw::DATA }));
    EXPECT_EQ(table.row(1).getCell(3), L"Einzelpreis\n in Euro");
    EXPECT_EQ(table.row(2).oCells_, (Cells{ L"000123", L"M\u00FCller-Kabel", L"Meter", L"12,34", L"19" }));
    EXPECT_EQ(table.row(3).getCell(2), L"St\u00FCck");

    ASSERT_TRUE(table.writeFile(widePath("Artikel.csv")));
    // Row ends become "\r\n", but the line feeds inside the quoted header cells are content and
    // stay alone. The umlaut shrinks from the bytes C3 BC to the single byte FC.
    EXPECT_EQ(readBytes("Artikel.csv"),
              "Artikelliste der Firma;;;;\r\n"
              "Nummer;Beschreibung;Einheit;\"Einzelpreis\n in Euro\";\"MWSt.\n in %\"\r\n"
              "000123;M\xFCller-Kabel;Meter;12,34;19\r\n"
              "000124;Stecker;St\xFC" "ck;1,5;7\r\n");
}

TEST_F(CsvFileTest, NarrowPathsAndPreamble)
{
    CSVw::Options options;
    // The preamble counts up to its first NUL, so "cut" must not reach the file.
    options.sPreamble_ = std::wstring(L"# Liste\r\n") + L'\0' + L"cut";
    CSVw table(options);
    ASSERT_TRUE(table.readString(L"\u00E4,\u20AC\r\n"));
    const std::string file = path("\xC3\x9C" "bersicht.csv"); // UTF-8 "Übersicht.csv"
    ASSERT_TRUE(table.writeFile(file));
    // The text is stored as Windows-1252: U+00E4 becomes E4 and the euro sign U+20AC becomes 80.
    EXPECT_EQ(readBytes("\xC3\x9C" "bersicht.csv"), "# Liste\r\n\xE4,\x80\r\n");

    CSVw reread;
    ASSERT_TRUE(reread.readFile(file));
    ASSERT_EQ(reread.oRows_.size(), 2u); // the preamble reads as a row of its own
    EXPECT_EQ(reread.row(1).oCells_, (Cells{ L"\u00E4", L"\u20AC" }));
}

TEST_F(CsvFileTest, FailedWritesLeaveTheOldFile)
{
    const std::string old = "alt;1\r\n";
    std::vector<std::pair<std::string, CSVw>> tables;
    tables.emplace_back("no rows", CSVw());
    for (int broken = 0; broken < 3; ++broken) {
        CSVw table;
        // The row is read while the syntax is still valid and the options are broken afterwards.
        // Breaking them first would leave the table without rows and only repeat the "no rows"
        // case.
        table.readString(L"neu,2\r\n");
        if (broken == 0)
            table.options().cSeparator_ = L'\0';
        if (broken == 1)
            table.options().cQuote_ = L'\0';
        if (broken == 2)
            table.options().sLineEnd_.clear();
        tables.emplace_back("broken syntax " + std::to_string(broken), table);
    }
    for (auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        writeBytes("alt.csv", old);
        EXPECT_FALSE(table.writeFile(widePath("alt.csv")));
        EXPECT_EQ(readBytes("alt.csv"), old);
        // A failed writeString() also clears its target, so a caller cannot mistake old text for
        // the result.
        std::wstring text = L"stale";
        EXPECT_FALSE(table.writeString(text));
        EXPECT_EQ(text, L"");
    }

    CSVw table;
    table.readString(L"a\r\n");
    std::filesystem::create_directory(path("Ordner"));
    EXPECT_FALSE(table.writeFile(widePath("Ordner")));
    EXPECT_TRUE(std::filesystem::is_directory(path("Ordner")));
}

// Another member of a shared folder's group plants a link or a pipe where the article list is
// written, or at its temporary names.
TEST_F(CsvFileTest, WriteFollowsNothingPlantedAtItsNames)
{
    CSVw table(articleOptions());
    // As the first row this line is typed HEADER, which makes no difference to the bytes written.
    table.readString(articleData);
    // The helper hands over narrow paths, which the lambda widens for writeFile(); the result of
    // the write is passed back to the helper.
    TuvrinTesting::expectPlantedNamesLeftAlone(
        scratch_.path(), "Artikel.csv",
        [&table](const std::string& path) { return table.writeFile(std::filesystem::path(path).wstring()); },
        "000000;Beispielartikel;Meter;12,34;19\r\n", TuvrinTesting::Outcome::Written,
        TuvrinTesting::Outcome::Refused);
}

// The file layer cannot carry a NUL character; it must not cut the file short.
TEST_F(CsvFileTest, CharactersTheFileCannotHoldBecomeQuestionMarks)
{
    CSVw table;
    table.oRows_.emplace_back(CSVw::DATA);
    table.oRows_.back().addCell(L"a\u4E2Db");
    // The NUL is appended as a character, since a literal would end there. The cell "e" after it
    // shows that the rest of the row still reaches the file.
    table.oRows_.back().addCell(std::wstring(L"c") + L'\0' + L"d");
    table.oRows_.back().addCell(L"e");
    ASSERT_TRUE(table.writeFile(widePath("t.csv")));
    EXPECT_EQ(readBytes("t.csv"), "a?b,c?d,e\r\n");
}

TEST_F(CsvFileTest, BadInputNeverBreaksTheReader)
{
    std::string undefinedBytes = "\x81;\x8D;\x8F;\x90;\x9D\r\n";
    std::string binary;
    // 7919 is odd, so the low byte runs through all 256 values before it repeats: 0, 239, 222 and
    // so on, sixteen times in 4096 steps.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) & 0xFF);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t rows;
    };
    // A count of 0 means that the number of rows is not checked. Of 100000 carriage returns only
    // the last, cut short by the end of the input, ends the line; the others stay in the cell,
    // which gives one row. The text with NUL bytes needs its explicit length of 8, or it would
    // stop after the a.
    const Case cases[] = {
        { "binary garbage", binary, 0 },
        { "NUL bytes", std::string("a\0b;\0\r\n\0", 8), 2 },
        { "undefined Windows-1252 bytes", undefinedBytes, 1 },
        { "byte-order mark", "\xEF\xBB\xBFNummer;x\r\n", 1 },
        { "line of a megabyte", std::string(1 << 20, 'x') + ";" + std::string(1 << 20, ';'), 1 },
        { "unterminated quote", "a;\"b\r\nc;d", 1 },
        { "quotes only", std::string(100000, '"'), 1 },
        { "line ends only", std::string(100000, '\r'), 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes("bad.csv", c.bytes);
        // The expected counts hold in both dialects, since the separator and the fixed columns
        // change the cells but not where a row ends.
        for (const auto& options : { CSVw::Options(), articleOptions() }) {
            CSVw table(options);
            ASSERT_TRUE(table.readFile(widePath("bad.csv")));
            if (c.rows > 0) {
                EXPECT_EQ(table.oRows_.size(), c.rows);
            }
            // Whatever was read writes back and reads again as the same table.
            std::wstring written;
            // writeString() reports failure for a table without rows, so there is nothing to
            // compare in that case.
            if (table.oRows_.empty())
                continue;
            ASSERT_TRUE(table.writeString(written));
            CSVw reread(options);
            ASSERT_TRUE(reread.readString(written));
            ASSERT_EQ(reread.oRows_.size(), table.oRows_.size());
            for (std::size_t i = 0; i < table.oRows_.size(); ++i) {
                EXPECT_EQ(reread.row(i).oCells_, table.row(i).oCells_);
                EXPECT_EQ(reread.row(i).eType_, table.row(i).eType_);
            }
        }
    }

    // Undefined bytes read as the code point of the same value and are written back unchanged.
    writeBytes("bad.csv", undefinedBytes);
    CSVw table(articleOptions());
    ASSERT_TRUE(table.readFile(widePath("bad.csv")));
    // The byte 81 has no character in Windows-1252 and becomes U+0081, which the writer turns back
    // into 81.
    EXPECT_EQ(table.row(0).getCell(0), L"\u0081");
    ASSERT_TRUE(table.writeFile(widePath("again.csv")));
    EXPECT_EQ(readBytes("again.csv"), undefinedBytes);

    // Paths that are no readable file add no row.
    std::filesystem::create_directory(path("Ordner"));
    for (const std::string& name : { std::string("Ordner"), std::string("fehlt.csv") }) {
        CSVw none;
        // Both overloads are tried on the same table, which must still be without rows after the
        // second failure.
        EXPECT_FALSE(none.readFile(widePath(name)));
        EXPECT_FALSE(none.readFile(path(name)));
        EXPECT_TRUE(none.oRows_.empty());
    }
}

// ---- Rows and cells

TEST(CsvRows, AccessorsAndFixedCount)
{
    // The row starts out full with two empty cells, so addCell() refuses a third. Reading past the
    // end with getCell() gives an empty text instead of failing.
    CSVw::Row fixed(CSVw::DATA, 2);
    EXPECT_EQ(fixed.oCells_.size(), 2u);
    EXPECT_FALSE(fixed.addCell(L"third"));
    EXPECT_EQ(fixed.getCell(5), L"");

    CSVw table;
    EXPECT_TRUE(table.isEmpty());
    ASSERT_TRUE(table.readString(L",,\r\n"));
    // isEmpty() asks for content, not for rows: the line of separators is stored as an EMPTY row
    // and still counts as nothing.
    EXPECT_TRUE(table.isEmpty());
    // The two ways to a row differ for a bad index: getRow() answers with a row of type NONE,
    // while row() throws.
    const CSVw::Row missing = table.getRow(7);
    EXPECT_EQ(missing.eType_, CSVw::NONE);
    EXPECT_TRUE(missing.oCells_.empty());
    EXPECT_THROW(table.row(7), std::out_of_range);
    // This row joins the EMPTY one already there, and its single filled cell is enough to make the
    // table count as not empty.
    ASSERT_TRUE(table.readString(L",x\r\n"));
    EXPECT_FALSE(table.isEmpty());
}
