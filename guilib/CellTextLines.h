#pragma once
// The lines of a grid cell's text as the grid cuts it for drawing: at every line end ("\r\n"
// counts once, a lone "\r" or "\n" is one too), where a line end that closes the text opens no
// further line and an empty text has no line at all.
//
// The grid's own cutting copies the rest of the text for every line, which takes minutes for a
// protocol of some megabytes in a description. Here the lines are found in one pass over the
// part of the text they come from, and a cell takes only the lines it can show.
#include <algorithm>
#include <string_view>

#include <wx/arrstr.h>
#include <wx/string.h>

namespace Zorvel {

class CellTextLines {
public:
    // Calls `take(line)` for the lines from the first on, as long as it returns true.
    template <class Take>
    static void fromFirst(const wxString& text, Take&& take);
    // Calls `take(line)` for the lines from the last back, as long as it returns true.
    template <class Take>
    static void fromLast(const wxString& text, Take&& take);

    // The lines a cell `height` pixels high shows of the text, in order: a cell aligned to its
    // bottom shows the last lines, any other its first ones; `lineHeight(line)` gives the height
    // of a line. Lines are taken until they fill the height, so the last one taken may be cut.
    template <class LineHeight>
    static wxArrayString shown(const wxString& text, int height, bool bottomAligned, LineHeight&& lineHeight);

private:
    static std::wstring_view view(const wxString& text) { return {text.wc_str(), text.length()}; }
    // The text without the line end that may close it.
    static std::wstring_view body(std::wstring_view text);
    static wxString lineOf(std::wstring_view text) { return wxString(text.data(), text.size()); }
};

template <class Take>
void CellTextLines::fromFirst(const wxString& text, Take&& take)
{
    if (text.empty())
        return;
    const std::wstring_view lines = body(view(text));
    for (std::size_t begin = 0;;) {
        const std::size_t end = lines.find_first_of(L"\r\n", begin);
        if (!take(lineOf(lines.substr(begin, end == std::wstring_view::npos ? end : end - begin))) ||
            end == std::wstring_view::npos)
            return;
        begin = end + (lines.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
}

template <class Take>
void CellTextLines::fromLast(const wxString& text, Take&& take)
{
    if (text.empty())
        return;
    const std::wstring_view lines = body(view(text));
    for (std::size_t end = lines.size();;) {
        const std::size_t found = end == 0 ? std::wstring_view::npos : lines.find_last_of(L"\r\n", end - 1);
        const std::size_t begin = found == std::wstring_view::npos ? 0 : found + 1;
        if (!take(lineOf(lines.substr(begin, end - begin))) || found == std::wstring_view::npos)
            return;
        end = found > 0 && lines.compare(found - 1, 2, L"\r\n") == 0 ? found - 1 : found;
    }
}

template <class LineHeight>
wxArrayString CellTextLines::shown(const wxString& text, int height, bool bottomAligned, LineHeight&& lineHeight)
{
    wxArrayString lines;
    int filled = 0;
    const auto take = [&](const wxString& line) {
        lines.Add(line);
        filled += lineHeight(line);
        return filled < height;
    };
    if (bottomAligned) {
        fromLast(text, take);
        std::reverse(lines.begin(), lines.end());
    } else {
        fromFirst(text, take);
    }
    return lines;
}

} // namespace Zorvel
