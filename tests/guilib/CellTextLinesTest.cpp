// The lines of a grid cell's text: cut as the grid cuts them, from either end, and only as many
// as a cell of a given height shows.
#include "guilib/CellTextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorvel {
namespace {

std::vector<std::wstring> linesFromFirst(const wxString& text)
{
    std::vector<std::wstring> lines;
    CellTextLines::fromFirst(text, [&lines](const wxString& line) {
        lines.push_back(line.ToStdWstring());
        return true;
    });
    return lines;
}

std::vector<std::wstring> linesFromLast(const wxString& text)
{
    std::vector<std::wstring> lines;
    CellTextLines::fromLast(text, [&lines](const wxString& line) {
        lines.insert(lines.begin(), line.ToStdWstring());
        return true;
    });
    return lines;
}

std::vector<std::wstring> toVector(const wxArrayString& lines)
{
    return std::vector<std::wstring>(lines.begin(), lines.end());
}

TEST(CellTextLinesTest, LinesAreCutAsTheGridCutsThem)
{
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"", {}},
        {L"Stunde", {L"Stunde"}},
        {L"a\rb", {L"a", L"b"}},
        {L"a\r\nb", {L"a", L"b"}},
        {L"a\nb", {L"a", L"b"}},
        // A line end that closes the text opens no further line; one before it does.
        {L"\r", {L""}},
        {L"\n", {L""}},
        {L"\r\n", {L""}},
        {L"a\n", {L"a"}},
        {L"a\n\n", {L"a", L""}},
        {L"\nb", {L"", L"b"}},
        {L"\n\r\n", {L"", L""}},
        {L"\r\r\n", {L"", L""}},
        {L"a\r\n\r\nb", {L"a", L"", L"b"}},
        {L"a\n\nb\r\r\nc", {L"a", L"", L"b", L"", L"c"}},
        {L"Gr\u00fc\u00dfe\r\n\u2713 ok", {L"Gr\u00fc\u00dfe", L"\u2713 ok"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linesFromFirst(c.text), c.lines) << wxString(c.text).utf8_str();
        EXPECT_EQ(linesFromLast(c.text), c.lines) << wxString(c.text).utf8_str();
    }
}

TEST(CellTextLinesTest, ACellShowsTheLinesThatFillItsHeight)
{
    // Ten lines of 10 pixels each; a line of another height in the middle.
    const wxString text = "1\n2\n3\n4\n5\nhoch\n7\n8\n9\n10\n";
    const auto lineHeight = [](const wxString& line) { return line == "hoch" ? 25 : 10; };
    const struct {
        int height;
        bool bottomAligned;
        std::vector<std::wstring> lines;
    } cases[] = {
        {30, true, {L"8", L"9", L"10"}},
        {35, true, {L"7", L"8", L"9", L"10"}}, // the top line is cut
        {60, true, {L"hoch", L"7", L"8", L"9", L"10"}},
        {35, false, {L"1", L"2", L"3", L"4"}},
        {1, false, {L"1"}},
        {1000, true, {L"1", L"2", L"3", L"4", L"5", L"hoch", L"7", L"8", L"9", L"10"}},
        {1000, false, {L"1", L"2", L"3", L"4", L"5", L"hoch", L"7", L"8", L"9", L"10"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toVector(CellTextLines::shown(text, c.height, c.bottomAligned, lineHeight)), c.lines)
            << c.height << " " << c.bottomAligned;
    EXPECT_TRUE(CellTextLines::shown("", 100, true, lineHeight).empty());
}

// A protocol of megabytes costs only the lines a cell shows.
TEST(CellTextLinesTest, OnlyTheShownLinesOfAHugeTextAreTaken)
{
    wxString text = L"100 Arbeitszeit\r\n";
    const wxString line = L"08:15 Messwerte der Anlage \u00fcbernommen, Pr\u00fcfung ohne Befund\r\n";
    for (int i = 0; i < 200000; ++i)
        text += line;
    text += L"Zeitraum: 08:15 - 12:00 Uhr (3:45h)";
    ASSERT_GT(text.length(), 10000000u);
    int measured = 0;
    const auto lineHeight = [&measured](const wxString&) { return ++measured, 17; };
    const wxArrayString shown = CellTextLines::shown(text, 17 * 3, true, lineHeight);
    EXPECT_EQ(measured, 3);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "Zeitraum: 08:15 - 12:00 Uhr (3:45h)");
    EXPECT_EQ(shown[0] + "\r\n", line);
    measured = 0;
    EXPECT_EQ(CellTextLines::shown(text, 17, false, lineHeight)[0], "100 Arbeitszeit");
    EXPECT_EQ(measured, 1);
}

} // namespace
} // namespace Zorvel
