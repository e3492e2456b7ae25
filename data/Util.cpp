#include "data/Util.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/GermanLocale.h"
#include "base/Strings.h"
#include "data/Decimal.h"
#include "data/PropertyCheck.h"
#include "guilib/DialogSelectDateTime.h"
#include "guilib/MessageBox.h"
#include "guilib/WindowTitle.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dirdlg.h>

namespace Zorvel::Util {

namespace {

using Tuvrin::TimeBase;
using Tuvrin::TimeType;

// The number of the `count` decimal digits from `pos` on; -1 unless the text has them all.
int digitsAt(std::wstring_view text, std::size_t pos, std::size_t count)
{
    if (pos + count > text.size())
        return -1;
    int number = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return -1;
        number = number * 10 + (text[i] - L'0');
    }
    return number;
}

// Nothing from `pos` on breaks the line: what ECMAScript's ".*" behind a prefix accepts.
bool restOnOneLine(std::wstring_view text, std::size_t pos)
{
    return text.find_first_of(L"\n\r\u2028\u2029", pos) == std::wstring_view::npos;
}

// A date "yyyy-mm-dd" at the start of a text followed by nothing that breaks the line: a whole
// match of "^([0-9]{4})-([0-9]{2})-([0-9]{2}).*". Scanned by hand, as every protocol time and
// period passes here.
bool scanDate(std::wstring_view text, int& year, int& month, int& day)
{
    constexpr std::size_t length = 10;
    year = digitsAt(text, 0, 4);
    month = digitsAt(text, 5, 2);
    day = digitsAt(text, 8, 2);
    return year >= 0 && month >= 0 && day >= 0 && text[4] == L'-' && text[7] == L'-' && restOnOneLine(text, length);
}

// A duration at the start of a text: two to nine hour digits (more than anyone works), a colon
// and two minute digits, followed by nothing that breaks the line; a whole match of
// "^([0-9]{2,9}):([0-9]{2}).*".
bool scanDuration(std::wstring_view text, int& hours, int& minutes)
{
    const std::size_t hourDigits = std::min(text.find_first_not_of(L"0123456789"), text.size());
    if (hourDigits < 2 || hourDigits > 9 || hourDigits == text.size() || text[hourDigits] != L':')
        return false;
    hours = digitsAt(text, 0, hourDigits);
    minutes = digitsAt(text, hourDigits + 1, 2);
    return minutes >= 0 && restOnOneLine(text, hourDigits + 3);
}

// A duration through a strftime-style format whose "%H" counts every hour, not only those of
// the last day, so that a total of 25 hours and 30 minutes reads 25:30 under "%H:%M".
std::wstring formatDuration(const TimeType& duration, const std::wstring& format)
{
    const std::int64_t ticks = duration.iTicks_;
    if (ticks < 0)
        return duration.format(format, true);
    // Even the longest duration the ticks hold (some 256 million hours) fits 32 bits.
    const auto minutes = static_cast<std::uint64_t>(ticks / TimeBase::ticksPerMinute);
    std::wstring text;
    text.reserve(format.size() + 8);
    // As formatNumber2 writes a number: a leading zero below 10.
    const auto twoDigits = [&text](std::uint64_t number) {
        if (number < 10)
            text += L'0';
        std::array<char, 24> digits;
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        text.append(static_cast<const char*>(digits.data()), end);
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%' || i + 1 == format.size()) {
            text += format[i];
            continue;
        }
        const wchar_t conversion = format[++i];
        if (conversion == L'H')
            twoDigits(minutes / 60);
        else if (conversion == L'M')
            twoDigits(minutes % 60);
        else if (conversion == L'S')
            twoDigits(static_cast<std::uint64_t>(ticks / TimeBase::ticksPerSecond % 60));
        else
            text += duration.format(std::wstring{L'%', conversion}, true);
    }
    return text;
}

std::int64_t addHeld(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

} // namespace

wxDateTime combineDateTime(const wxDateTime& date, const wxDateTime& time)
{
    // The date dialog of the GUI library combines its controls the same way.
    return Ondari::combineDateTime(date, time);
}

std::wstring selectDirectory(const std::wstring& initialDirectory, const std::wstring& title,
                             bool newStyle, bool newFolderButton, wxWindow* owner)
{
    std::wstring start = initialDirectory;
    Tuvrin::normalizePath(start);
    long style = wxDEFAULT_DIALOG_STYLE;
    if (newStyle)
        style |= wxRESIZE_BORDER;
    if (!newFolderButton)
        style |= wxDD_DIR_MUST_EXIST;
    // The question is the chooser's window title here, and a title has one line.
    wxDirDialog dialog(owner, Ondari::oneLineTitle(title), start, style);
    return chooseStorableDirectory(
        [&dialog]() -> std::optional<std::wstring> {
            if (dialog.ShowModal() != wxID_OK)
                return std::nullopt;
            return dialog.GetPath().ToStdWstring();
        },
        owner);
}

std::wstring chooseStorableDirectory(const std::function<std::optional<std::wstring>()>& choose, wxWindow* owner)
{
    while (const std::optional<std::wstring> chosen = choose()) {
        // Stored as "?", such a path would name no folder at the next start.
        const PropertyCheck storable = checkStorable(*chosen);
        if (storable.eVerdict_ == PropertyCheck::Verdict::Accept)
            return *chosen;
        showMessage(storable.sMessage_ + L"\n\nPfad: " + *chosen, MessageKind::Error, owner);
    }
    return {};
}

bool writeDesktopIni(const std::wstring& folder, const std::wstring& iconFile,
                     const std::int32_t& iconIndex, const std::wstring& infoTip, bool noSharing,
                     bool confirmFileOp)
{
    return writeDesktopIni(Tuvrin::Directory::open(folder), iconFile, iconIndex, infoTip, noSharing, confirmFileOp);
}

bool writeDesktopIni(const Tuvrin::Directory& folder, const std::wstring& iconFile,
                     const std::int32_t& iconIndex, const std::wstring& infoTip, bool noSharing,
                     bool confirmFileOp)
{
    const std::wstring text = L"[.ShellClassInfo]\n"
                              L"ConfirmFileOp=" + std::wstring(confirmFileOp ? L"1" : L"0") + L"\n"
                              L"IconFile=" + iconFile + L"\n"
                              L"IconIndex=" + std::to_wstring(iconIndex) + L"\n"
                              L"InfoTip=" + infoTip + L"\n"
                              L"NoSharing=" + std::wstring(noSharing ? L"true" : L"false") + L"\n";
    return folder.writeTextFile(L"Desktop.ini", text);
}

std::wstring getKnownFolderPath(KnownFolder)
{
    return {};
}

bool isFraction(const std::wstring& text)
{
    return Tuvrin::matchFraction(text);
}

double parseFraction(const std::wstring& text)
{
    if (Tuvrin::isInt32(text) || Tuvrin::isNumber(text, Tuvrin::userDefaultLocale()))
        return Tuvrin::toDouble(text);
    if (!isFraction(text))
        return 0.0;
    const std::vector<std::wstring> parts = Tuvrin::split(text, L"/");
    const double numerator = Tuvrin::toDouble(parts[0]);
    const double denominator = Tuvrin::toDouble(parts[1]);
    if (numerator == 0.0 || denominator == 0.0)
        return 0.0;
    return numerator / denominator;
}

bool swapFiles(const Tuvrin::Directory& directory, const std::wstring& nameA, const std::wstring& nameB)
{
    using Kind = Tuvrin::Directory::Kind;
    if (nameA == nameB || directory.kindOf(nameA) != Kind::File || directory.kindOf(nameB) != Kind::File)
        return false;
    const std::wstring parked = nameA + L".swap";
    // A rename never replaces an existing entry, so a leftover ".swap" stops the swap at once.
    return directory.rename(nameA, parked) && directory.rename(nameB, nameA) && directory.rename(parked, nameB);
}

TimeType parseTime(const std::wstring& text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (scanDate(text, year, month, day)) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_isdst = 0; // standard time, as the stored dates were always read
        return TimeType(local);
    }
    int hours = 0;
    int minutes = 0;
    if (scanDuration(text, hours, minutes))
        return TimeType(std::int64_t{hours}, std::int64_t{minutes});
    return TimeType();
}

std::wstring timeDifference(const std::wstring& begin, const std::wstring& end,
                            const std::wstring& format)
{
    TimeType span = parseTime(end) - parseTime(begin);
    if (span.iTicks_ < 0) // the end lies on a later day
        span.iTicks_ = (span.iTicks_ % TimeBase::ticksPerDay + TimeBase::ticksPerDay) % TimeBase::ticksPerDay;
    return formatDuration(span, format);
}

std::wstring timeSum(const std::vector<std::wstring>& texts, const std::wstring& format)
{
    TimeType sum;
    for (const std::wstring& text : texts)
        sum.iTicks_ = addHeld(sum.iTicks_, parseTime(text).iTicks_);
    return formatDuration(sum, format);
}

double workUnits(const std::wstring& duration, double unitHours)
{
    const std::int64_t minutes = parseTime(duration).iTicks_ / TimeBase::ticksPerMinute;
    if (minutes <= 0 || !(unitHours > 0.0))
        return 0.0;
    const double units = static_cast<double>(minutes) / (unitHours * 60.0);
    std::int64_t tenths = Decimal<1>(units).getUnbiased();
    // A started unit counts as a whole one.
    if (tenths % 10 != 0 && tenths >= 0)
        tenths += 10;
    return static_cast<double>(tenths / 10) * unitHours;
}

std::pair<double, double> toleranceBand(double percent, double value)
{
    const double deviation = percent / 100.0 * value;
    return {value - deviation, value + deviation};
}

std::wstring normalizeLineEnds(const std::wstring& text)
{
    // One pass into a result of its final size, without a copy in between: a text may run to
    // hundreds of megabytes.
    const auto count = [&text](wchar_t c) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
    };
    std::wstring result;
    result.reserve(text.size() - count(L'\r') + count(L'\n'));
    std::size_t begin = 0;
    for (std::size_t end = text.find_first_of(L"\r\n"); end != std::wstring::npos;
         end = text.find_first_of(L"\r\n", begin)) {
        result.append(text, begin, end - begin);
        if (text[end] == L'\n')
            result += L"\r\n";
        begin = end + 1;
    }
    result.append(text, begin);
    return result;
}

wxArrayString toArrayString(const std::vector<std::wstring>& list)
{
    wxArrayString strings;
    strings.Alloc(list.size());
    for (const std::wstring& text : list)
        strings.Add(text);
    return strings;
}

std::wstring fromUtf8(const std::string& text)
{
    return Tuvrin::fromUtf8(text);
}

} // namespace Zorvel::Util
