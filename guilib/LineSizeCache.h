#pragma once
// The sizes of text lines as a grid draws them, each line measured once per font. Measuring a
// line lays it out, which is costly, and most lines of a grid repeat (article lines, units,
// prices, VAT types). For a height alone, lines of the same shape (heightShape) share one
// measurement.
//
// A font is known by an identity the caller keeps unique while the cache lives (the address of
// the font's shared data, with the font kept alive).
#include <algorithm>
#include <map>
#include <utility>

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace Zorvel {

class LineSizeCache {
public:
    using FontKey = const void*;

    // The lines one below the other: the widest line's width and the sum of their heights
    // (only the height is exact when `heightOnly` is set). `measure(line)` gives the size of a
    // line not measured before in this font.
    template <class Measure>
    wxSize textSize(FontKey font, const wxArrayString& lines, bool heightOnly, Measure&& measure)
    {
        wxSize size(0, 0);
        for (const wxString& line : lines) {
            const wxSize lineSize = lineSizeOf(font, heightOnly ? heightShape(line) : line, measure);
            size.x = std::max(size.x, lineSize.x);
            size.y += lineSize.y;
        }
        return size;
    }

    // The height of one line, shared by the lines of its shape.
    template <class Measure>
    int lineHeight(FontKey font, const wxString& line, Measure&& measure)
    {
        return lineSizeOf(font, heightShape(line), measure).y;
    }

    // A line exactly as tall as the given one: how tall a line is depends on the faces that draw
    // its characters, not on which characters one face draws, and a run of printable ASCII lies
    // in the font's own face (every face a grid shows has them all). So each such run stands as
    // one "W"; all other characters stay.
    static wxString heightShape(const wxString& text);

private:
    template <class Measure>
    wxSize lineSizeOf(FontKey font, const wxString& line, Measure& measure)
    {
        auto key = std::make_pair(font, line);
        auto found = sizes_.find(key);
        if (found == sizes_.end())
            found = sizes_.emplace(std::move(key), measure(line)).first;
        return found->second;
    }

    std::map<std::pair<FontKey, wxString>, wxSize> sizes_;
};

} // namespace Zorvel
