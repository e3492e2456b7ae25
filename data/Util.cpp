#include "data/Util.h"

#include "app/Messages.h"
#include "base/Convert.h"
#include "base/Files.h"
#include "base/GermanLocale.h"
#include "base/Strings.h"
#include "data/Decimal.h"
#include "data/FormatNumber2.h"
#include "data/PropertyCheck.h"

#include <regex>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dirdlg.h>

namespace Zorvel::Util {

namespace {

using Tuvrin::TimeBase;
using Tuvrin::TimeType;

// A duration at the start of a text: two or more hour digits (nine at most, which is more than
// anyone works), a colon and two minute digits. The pattern is anchored and bounded, so the
// matcher never recurses along a long text.
const std::wregex& durationPattern()
{
    static const std::wregex pattern(L"^([0-9]{2,9}):([0-9]{2})");
    return pattern;
}

// As a whole-text match of the pattern followed by ".*", which does not match a line break.
bool matchDuration(const std::wstring& text, std::wsmatch& groups)
{
    if (!std::regex_search(text, groups, durationPattern(), std::regex_constants::match_continuous))
        return false;
    const std::size_t rest = static_cast<std::size_t>(groups.length(0));
    return text.find_first_of(L"\n\r\u2028\u2029", rest) == std::wstring::npos;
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
    const auto twoDigits = [](std::uint64_t number) { return formatNumber2(static_cast<std::uint32_t>(number)); };
    std::wstring text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%' || i + 1 == format.size()) {
            text += format[i];
            continue;
        }
        const wchar_t conversion = format[++i];
        if (conversion == L'H')
            text += twoDigits(minutes / 60);
        else if (conversion == L'M')
            text += twoDigits(minutes % 60);
        else if (conversion == L'S')
            text += twoDigits(ticks / TimeBase::ticksPerSecond % 60);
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
    return wxDateTime(date.GetDay(), date.GetMonth(), date.GetYear(), time.GetHour(),
                      time.GetMinute(), time.GetSecond(), 0);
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
    wxDirDialog dialog(owner, title, start, style);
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
    if (!Tuvrin::directoryExists(folder))
        return false;
    const std::wstring text = L"[.ShellClassInfo]\n"
                              L"ConfirmFileOp=" + std::wstring(confirmFileOp ? L"1" : L"0") + L"\n"
                              L"IconFile=" + iconFile + L"\n"
                              L"IconIndex=" + std::to_wstring(iconIndex) + L"\n"
                              L"InfoTip=" + infoTip + L"\n"
                              L"NoSharing=" + std::wstring(noSharing ? L"true" : L"false") + L"\n";
    return Tuvrin::writeTextFile(Tuvrin::joinPath(folder, L"Desktop.ini"), text);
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

bool swapFiles(const std::wstring& directory, const std::wstring& nameA, const std::wstring& nameB)
{
    if (nameA == nameB || !Tuvrin::isDirectory(directory) || !Tuvrin::isDirectoryWritable(directory))
        return false;
    const std::wstring pathA = Tuvrin::joinPath(directory, nameA);
    const std::wstring pathB = Tuvrin::joinPath(directory, nameB);
    const std::wstring parked = pathA + L".swap";
    if (!Tuvrin::isFile(pathA) || !Tuvrin::isFile(pathB))
        return false;
    // renameFile never replaces an existing file, so a leftover ".swap" stops the swap at once.
    return Tuvrin::renameFile(pathA, parked) && Tuvrin::renameFile(pathB, pathA) &&
           Tuvrin::renameFile(parked, pathB);
}

TimeType parseTime(const std::wstring& text)
{
    if (text.empty())
        return TimeType();
    std::wsmatch groups;
    if (Tuvrin::matchDate(text, groups)) {
        std::tm local{};
        local.tm_year = Tuvrin::toInt(groups[1].str()) - 1900;
        local.tm_mon = Tuvrin::toInt(groups[2].str()) - 1;
        local.tm_mday = Tuvrin::toInt(groups[3].str());
        local.tm_isdst = 0; // standard time, as the stored dates were always read
        return TimeType(local);
    }
    if (matchDuration(text, groups))
        return TimeType(std::int64_t{Tuvrin::toInt(groups[1].str())},
                        std::int64_t{Tuvrin::toInt(groups[2].str())});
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
    std::wstring result = text;
    if (result.find(L'\r') != std::wstring::npos)
        std::erase(result, L'\r');
    return Tuvrin::replaceAll(L"\n", L"\r\n", result);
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
