// The position grid's table keeps the cells' texts itself: they follow every insertion and
// deletion of rows and columns as in the grid's own table, and are lent out.
#include "app/PositionGridTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zorvel::PositionGridTable;

// The texts row by row, "|" between the cells.
std::vector<std::wstring> texts(PositionGridTable& table)
{
    std::vector<std::wstring> rows;
    for (int row = 0; row < table.GetNumberRows(); ++row) {
        std::wstring text;
        for (int col = 0; col < table.GetNumberCols(); ++col)
            text += (col ? L"|" : L"") + table.GetValue(row, col).ToStdWstring();
        rows.push_back(text);
    }
    return rows;
}

void fill(PositionGridTable& table)
{
    for (int row = 0; row < table.GetNumberRows(); ++row) {
        for (int col = 0; col < table.GetNumberCols(); ++col)
            table.SetValue(row, col, wxString::Format("%c%d", 'a' + col, row));
    }
}

TEST(PositionGridTableTest, TextsFollowRowsAndColumns)
{
    PositionGridTable table(3, 2);
    fill(table);
    EXPECT_EQ(texts(table), (std::vector<std::wstring>{L"a0|b0", L"a1|b1", L"a2|b2"}));

    ASSERT_TRUE(table.InsertRows(1, 2));
    EXPECT_EQ(texts(table), (std::vector<std::wstring>{L"a0|b0", L"|", L"|", L"a1|b1", L"a2|b2"}));
    // Inserting behind the last row appends, once.
    ASSERT_TRUE(table.InsertRows(5, 1));
    ASSERT_TRUE(table.AppendRows(1));
    EXPECT_EQ(table.GetNumberRows(), 7);
    ASSERT_TRUE(table.DeleteRows(1, 2));
    ASSERT_TRUE(table.DeleteRows(4, 10)); // as many as there are
    EXPECT_EQ(texts(table), (std::vector<std::wstring>{L"a0|b0", L"a1|b1", L"a2|b2", L"|"}));

    ASSERT_TRUE(table.InsertCols(1, 1));
    ASSERT_TRUE(table.InsertCols(3, 1)); // appends
    EXPECT_EQ(texts(table), (std::vector<std::wstring>{L"a0||b0|", L"a1||b1|", L"a2||b2|", L"|||"}));
    ASSERT_TRUE(table.DeleteCols(0, 2));
    ASSERT_TRUE(table.AppendCols(1));
    EXPECT_EQ(texts(table), (std::vector<std::wstring>{L"b0||", L"b1||", L"b2||", L"||"}));

    table.Clear();
    EXPECT_EQ(texts(table), (std::vector<std::wstring>(4, L"||")));
    EXPECT_EQ(table.GetNumberRows(), 4);
    ASSERT_TRUE(table.DeleteRows(0, 4));
    EXPECT_TRUE(texts(table).empty());
}

// That the texts are lent without a copy shows the order panel's test of a huge description.
TEST(PositionGridTableTest, TextsAreLentAndCellsOutsideAreEmpty)
{
    PositionGridTable table(1, 2);
    const wxString protocol(L'x', 1000000);
    table.SetValue(0, 0, protocol);
    EXPECT_EQ(table.text(0, 0), protocol);
    EXPECT_FALSE(table.IsEmptyCell(0, 0));
    EXPECT_TRUE(table.IsEmptyCell(0, 1));
    // Outside the table: the empty text, and nothing is written.
    table.SetValue(1, 0, "weg");
    table.SetValue(0, -1, "weg");
    EXPECT_TRUE(table.text(1, 0).empty());
    EXPECT_TRUE(table.text(0, 2).empty());
    EXPECT_TRUE(table.GetValue(-1, 0).empty());
}

} // namespace
