// The cache of measured text lines behind the row heights and column widths of the position
// grid: each line measured once per font, lines of one height shape sharing a measurement.
#include "guilib/LineSizeCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorvel {
namespace {

TEST(LineSizeCacheTest, HeightShapeKeepsWhatOtherFacesDraw)
{
    const struct {
        const wchar_t* text;
        const wchar_t* shape;
    } cases[] = {
        {L"", L""},
        {L"100 Arbeitszeit", L"W"},
        {L"Arbeitszeit \u2713 \u2211", L"W\u2713W\u2211"},
        {L"Gr\u00fc\u00dfe", L"W\u00fc\u00dfW"},
        {L"\u2713", L"\u2713"},
        {L"a\tb", L"W\tW"},
        {L"~\x7f ", L"W\x7fW"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineSizeCache::heightShape(c.text).ToStdWstring(), c.shape) << wxString(c.text).utf8_str();
}

// A measurer that gives each line 10 pixels per character and the height of its font, and
// records what it was asked.
struct CountingMeasure {
    int height = 0;
    std::vector<std::wstring>* asked = nullptr;

    wxSize operator()(const wxString& line) const
    {
        asked->push_back(line.ToStdWstring());
        return wxSize(static_cast<int>(line.length()) * 10, height);
    }
};

wxArrayString lines(std::initializer_list<const wchar_t*> texts)
{
    wxArrayString result;
    for (const wchar_t* text : texts)
        result.Add(text);
    return result;
}

TEST(LineSizeCacheTest, EachLineIsMeasuredOncePerFont)
{
    LineSizeCache cache;
    std::vector<std::wstring> asked;
    int fonts[2] = {};
    const CountingMeasure normal{12, &asked};
    const CountingMeasure bold{15, &asked};

    // The widest line and the heights one below the other; a repeated line is measured once.
    EXPECT_EQ(cache.textSize(&fonts[0], lines({L"Stunde", L"Meter", L"Stunde"}), false, normal), wxSize(60, 36));
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"Stunde", L"Meter"}));
    EXPECT_EQ(cache.textSize(&fonts[0], lines({L"Meter"}), false, normal), wxSize(50, 12));
    EXPECT_EQ(asked.size(), 2u);
    // Another font measures anew.
    EXPECT_EQ(cache.textSize(&fonts[1], lines({L"Meter"}), false, bold), wxSize(50, 15));
    EXPECT_EQ(asked.size(), 3u);
    // No lines, no size.
    EXPECT_EQ(cache.textSize(&fonts[0], wxArrayString(), false, normal), wxSize(0, 0));
}

TEST(LineSizeCacheTest, HeightsShareOneMeasurementPerShape)
{
    LineSizeCache cache;
    std::vector<std::wstring> asked;
    int font = 0;
    const CountingMeasure measure{12, &asked};
    EXPECT_EQ(cache.textSize(&font, lines({L"erste Zeile", L"zweite Zeile", L"", L"\u2713 ok"}), true, measure).y, 48);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"W", L"", L"\u2713W"}));
    // A line measured for its height alone is measured whole for its width.
    EXPECT_EQ(cache.textSize(&font, lines({L"erste Zeile"}), false, measure), wxSize(110, 12));
    EXPECT_EQ(asked.back(), L"erste Zeile");
}

} // namespace
} // namespace Zorvel
