#pragma once
// Small free functions that several subsystems share: dates and times of day, the folder
// chooser, the folder customisation file "Desktop.ini", the time unit as a fraction, swapping
// two files, durations of work protocols and their billable work units, the tolerance band
// around a price limit, line ends and string lists for the toolkit. None of them keeps state or
// traces; only the folder chooser shows a message.
#include "base/TimeType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxArrayString;
class wxDateTime;
class wxWindow;

namespace Tuvrin {
class Directory;
} // namespace Tuvrin

namespace Zorvel::Util {

// The calendar date of `date` with the time of day (hours, minutes, seconds) of `time`, both in
// local time, milliseconds 0. Both values are valid.
wxDateTime combineDateTime(const wxDateTime& date, const wxDateTime& time);

// The folder chooser, opened on the initial directory; the chosen directory, or the empty text
// when the user cancels. Without the new-folder button only existing folders can be chosen. A
// folder whose path the files cannot store is refused as chooseStorableDirectory says.
std::wstring selectDirectory(const std::wstring& initialDirectory, const std::wstring& title,
                             bool newStyle, bool newFolderButton, wxWindow* owner);

// The loop of the folder chooser: `choose` shows the chooser once and gives the chosen path, or
// nothing when the user cancels. A path the files cannot store (a character beyond
// Windows-1252) is refused with a "Fehler" message naming the character and the path, parented
// to the owner, and the chooser is shown again.
std::wstring chooseStorableDirectory(const std::function<std::optional<std::wstring>()>& choose, wxWindow* owner);

// Writes the folder's "Desktop.ini" (section "[.ShellClassInfo]", "\n" line ends), which
// Windows machines sharing the data show as the folder's icon and tip. False when the folder
// does not exist or the file cannot be written. Linux has no file attributes to set.
bool writeDesktopIni(const std::wstring& folder, const std::wstring& iconFile,
                     const std::int32_t& iconIndex, const std::wstring& infoTip, bool noSharing,
                     bool confirmFileOp);
// The same in a folder held open (an order directory), written through it, never through a path.
bool writeDesktopIni(const Tuvrin::Directory& folder, const std::wstring& iconFile,
                     const std::int32_t& iconIndex, const std::wstring& infoTip, bool noSharing,
                     bool confirmFileOp);

// The Windows folders whose paths the program asks for.
enum class KnownFolder {
    System, // the system folder, home of the shell's icon library
};

// The path of a Windows folder. Linux has none of them, so the result is the empty text and the
// callers write their Windows fallback into files shared with Windows.
std::wstring getKnownFolderPath(KnownFolder folder);

// The whole text is digits, "/" and digits ("1/10").
bool isFraction(const std::wstring& text);

// A time unit: a whole number ("2"), a decimal number ("0,25") or a fraction ("1/10" gives
// 0.1); 0 for anything else and for a fraction with a 0 in it.
double parseFraction(const std::wstring& text);

// Exchanges two regular files of the directory held as `directory` by renaming A to A + ".swap",
// B to A and A + ".swap" to B, each relative to it (Directory.h). False when the names are equal,
// either is no regular file (a link, wherever it points, too) or a rename fails; a rename that
// fails leaves the ones before it done, and never replaces anything.
bool swapFiles(const Tuvrin::Directory& directory, const std::wstring& nameA, const std::wstring& nameB);

// A text that begins with a date "yyyy-mm-dd" gives 00:00 standard time of that day in the local
// time zone; one that begins with a duration "hh:mm" (two or more hour digits) gives that
// duration; anything else, and the empty text, 0. Nothing after the prefix may break the line.
Tuvrin::TimeType parseTime(const std::wstring& text);

// The time from `begin` forward to `end`; an end before the begin lies on the next day (22:00 to
// 02:00 is 04:00). Formatted like timeSum.
std::wstring timeDifference(const std::wstring& begin, const std::wstring& end,
                            const std::wstring& format);

// The sum of the durations of the texts. In the format "%H" is the whole number of hours, also
// beyond a day (25:30 stays 25:30), "%M" and "%S" the minutes and seconds within it; any other
// conversion is that of a time in UTC.
std::wstring timeSum(const std::vector<std::wstring>& texts, const std::wstring& format);

// The billable hours of a duration text in units of `unitHours`: the worked minutes in units,
// rounded to a tenth (half to even), and a started unit counts as a whole one. 0 for no time and
// for a unit that is not above 0.
double workUnits(const std::wstring& duration, double unitHours);

// (value - d, value + d) with d = percent / 100 x value.
std::pair<double, double> toleranceBand(double percent, double value);

// Every line end as "\r\n"; a lone carriage return disappears.
std::wstring normalizeLineEnds(const std::wstring& text);

// The texts as the toolkit's string list, in the same order.
wxArrayString toArrayString(const std::vector<std::wstring>& list);

// UTF-8 narrow text as wide text.
std::wstring fromUtf8(const std::string& text);

} // namespace Zorvel::Util
