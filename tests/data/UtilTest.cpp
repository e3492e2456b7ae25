// The shared helpers: time texts, durations and work units, time units as fractions, the folder
// customisation file, swapping files, line ends and list conversions.
#include "data/Util.h"

#include "tests/base/ScratchDirectory.h"
#include "tests/data/BerlinTime.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "guilib/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>

namespace {

namespace Util = Zorvel::Util;
using Tuvrin::TimeBase;
using TuvrinTesting::readBytes;
using TuvrinTesting::ScratchDirectory;
using TuvrinTesting::writeBytes;

// Holds each helper to a table of inputs with hand-computed results, so a changed rule shows up as
// a single failing row. Time texts are compared as ticks, and a text that cannot be read counts as
// zero. The random test checks the hand-written scanner against regular expressions that state the
// same rules. The file tests work in scratch directories and compare raw bytes, because encoding
// and line ends are part of the result. The swap tests also list the directory, so a leftover file
// is noticed.
constexpr std::int64_t kMinute = TimeBase::ticksPerMinute;

// ---- parseTime

TEST(UtilTime, ParseTimeReadsDurationsAndDates)
{
    // Zero stands both for a real "00:00" and for a refused text, so the expected value alone does
    // not tell the two apart. The rows of 100'000 characters must come back with a result too; a
    // matcher that recurses for each character could run out of stack on them.
    const struct {
        std::wstring text;
        std::int64_t minutes;
    } cases[] = {
        {L"01:30", 90},
        {L"00:00", 0},
        {L"25:70", 25 * 60 + 70},              // neither number is compared with 24 or 60
        {L"100:00", 100 * 60},                 // two or more hour digits: long totals are billed
        {L"123456789:00", 123'456'789LL * 60},
        {L"01:30 Uhr", 90},                    // anything may follow on the same line
        {L"01:30-02:00", 90},
        {L"1:30", 0},                          // one hour digit is no duration
        {L"01:3", 0},
        {L" 01:30", 0},
        {L"01:30\nweiter", 0},                 // ... but no line break
        {L"01:30\r", 0},
        {L"", 0},
        {L"abc", 0},
        {L"1234567890:00", 0},                 // more hours than anybody works
        {std::wstring(100'000, L'1'), 0},
        {std::wstring(100'000, L'1') + L":00", 0},
        {L"01:30" + std::wstring(100'000, L'x'), 90},
        {L"01:30" + std::wstring(100'000, L'x') + L"\n", 0},
        {std::wstring(100'000, L':'), 0},
        {std::wstring(100'000, L'\n'), 0},
    };
    // The text in a failure message is cut to 40 characters, or a failing long row would flood the
    // log.
    for (const auto& c : cases)
        EXPECT_EQ(Util::parseTime(c.text).iTicks_, c.minutes * kMinute) << Tuvrin::toUtf8(c.text.substr(0, 40));
}

TEST(UtilTime, ParseTimeGivesMidnightStandardTimeOfADate)
{
    // Must stand before the first parse: the expected seconds below hold only for Berlin's offset
    // from UTC.
    ZorvelTesting::BerlinTime berlin;
    // 00:00 CET, also in summer: 2023-05-16 23:00 UTC.
    EXPECT_EQ(Util::parseTime(L"2023-05-17 12:00").iTicks_, 1'684'278'000LL * TimeBase::ticksPerSecond);
    // In winter the offset is the same hour: midnight UTC would be 1'672'531'200, and 3600 less is
    // midnight in Berlin. The date may also end the text.
    EXPECT_EQ(Util::parseTime(L"2023-01-01").iTicks_, 1'672'527'600LL * TimeBase::ticksPerSecond);
    // A line break after the date refuses the whole text, as it does for durations.
    EXPECT_EQ(Util::parseTime(L"2023-05-17\n").iTicks_, 0);
    // Month and day need two digits each.
    EXPECT_EQ(Util::parseTime(L"2023-5-17").iTicks_, 0);
}

// parseTime scans its prefixes by hand; it must accept exactly the texts the patterns accept,
// a date or a duration followed by ".*" (nothing that breaks the line), and read the same numbers.
TEST(UtilTime, ParseTimeAcceptsWhatThePatternsAccept)
{
    ZorvelTesting::BerlinTime berlin;
    // In this regex grammar "." does not match \n, \r, U+2028 or U+2029, and regex_match has to
    // cover the whole text. A line break anywhere after the prefix therefore refuses it, which is
    // why all four are among the separators below.
    const std::wregex date(L"^([0-9]{4})-([0-9]{2})-([0-9]{2}).*");
    const std::wregex duration(L"^([0-9]{2,9}):([0-9]{2}).*");
    // Gives the ticks the patterns ask for. The order of the two attempts does not matter, as
    // after the digits one needs "-" and the other ":". std::tm counts years from 1900 and months
    // from 0, so "2024-03-13" becomes 124, 2 and 13. Its daylight saving flag stays 0, which means
    // standard time in summer as well.
    const auto expected = [&](const std::wstring& text) {
        std::wsmatch groups;
        if (std::regex_match(text, groups, date)) {
            std::tm local{};
            local.tm_year = std::stoi(groups[1].str()) - 1900;
            local.tm_mon = std::stoi(groups[2].str()) - 1;
            local.tm_mday = std::stoi(groups[3].str());
            return Tuvrin::TimeType(local).iTicks_;
        }
        if (std::regex_match(text, groups, duration))
            return Tuvrin::TimeType(std::stoll(groups[1].str()), std::stoll(groups[2].str())).iTicks_;
        // Typed as int64_t because the returns of a lambda without a declared type must all have
        // the same type; a plain 0 would be an int.
        return std::int64_t{0};
    };
    // Texts made at random of digit runs and the characters that matter, and a few fixed ones.
    const std::vector<std::wstring> separators = {L":", L"-", L" ", L"x", L"\n", L"\r", L"\u2028", L"\u2029", L"\u0660"};
    // The fixed seed brings the same texts in each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> pieces(1, 6);
    // Zero digits give an empty piece, and ten digits are one more than the duration pattern
    // takes.
    std::uniform_int_distribution<int> digits(0, 10);
    std::uniform_int_distribution<std::size_t> separator(0, separators.size() - 1);
    // "9999-99-99x" fits the date pattern although there is no month 99; both sides must still
    // arrive at the same ticks.
    std::vector<std::wstring> texts = {L"", L"2024-03-13 08:00", L"2024-03-13", L"08:00h", L"123456789:59",
                                       L"1234567890:59", L"12:5", L"12:59\u2029", L"9999-99-99x"};
    // Each round adds two texts, which makes 40'000 besides the nine fixed ones.
    for (int i = 0; i < 20'000; ++i) {
        std::wstring text;
        // Counting down makes the last piece a digit run, with separators at the even counts:
        // three pieces may give "12", ":" and "345", together "12:345".
        for (int piece = pieces(random); piece > 0; --piece) {
            if (piece % 2 == 0)
                text += separators[separator(random)];
            else
                text += std::to_wstring(random()).substr(0, static_cast<std::size_t>(digits(random)));
        }
        texts.push_back(text);
        // Near dates: pieces of three to five, one to three and one to three digits.
        const auto run = [&](int shortest) { return std::to_wstring(random()).substr(0, shortest + random() % 3); };
        // Every fifth round puts a colon in place of the second dash, a near miss such as
        // "2024-05:17" that neither pattern accepts.
        const std::wstring dash = i % 5 == 0 ? L":" : L"-";
        texts.push_back(run(3) + L"-" + run(1) + dash + run(1) + separators[separator(random)]);
    }
    // ASSERT stops at the first text that differs, instead of reporting thousands with the same
    // cause.
    for (const std::wstring& text : texts)
        ASSERT_EQ(Util::parseTime(text).iTicks_, expected(text)) << Tuvrin::toUtf8(text);
}

TEST(UtilTime, TimeDifferenceCountsForwardToTheEnd)
{
    // An end before the begin gets 24 hours added: 08:00 to 06:45 is 480 to 405 minutes, -75 +
    // 1440 = 1365, which is 22:45. Equal times give zero and not a whole day, and an end beyond 24
    // hours is kept as it is.
    const struct {
        const wchar_t* begin;
        const wchar_t* end;
        const wchar_t* difference;
    } cases[] = {
        {L"06:45", L"08:00", L"01:15"},
        {L"08:00", L"06:45", L"22:45"}, // the end lies on the next day
        {L"22:00", L"02:00", L"04:00"},
        {L"23:59", L"00:00", L"00:01"},
        {L"08:00", L"08:00", L"00:00"},
        {L"08:00", L"12:05", L"04:05"},
        {L"00:00", L"100:30", L"100:30"},
        {L"", L"", L"00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::timeDifference(c.begin, c.end, L"%H:%M"), c.difference)
            << Tuvrin::toUtf8(c.begin) << " - " << Tuvrin::toUtf8(c.end);
}

TEST(UtilTime, TimeSumDoesNotWrapAtADay)
{
    EXPECT_EQ(Util::timeSum({L"01:30", L"00:45"}, L"%H:%M"), L"02:15");
    // %H takes the total of hours: 20:00 and 05:30 make 25:30, not 01:30.
    EXPECT_EQ(Util::timeSum({L"20:00", L"05:30"}, L"%H:%M"), L"25:30");
    EXPECT_EQ(Util::timeSum({L"99:59", L"00:01"}, L"%H:%M"), L"100:00");
    // A text that cannot be read adds nothing and does not spoil the rest of the sum.
    EXPECT_EQ(Util::timeSum({L"01:00", L"kaputt", L""}, L"%H:%M"), L"01:00");
    EXPECT_EQ(Util::timeSum({}, L"%H:%M"), L"00:00");
    // The format may hold other text, which is passed through; "%%" gives one percent sign.
    EXPECT_EQ(Util::timeSum({L"01:02"}, L"%H:%M:%S Uhr, 100%%"), L"01:02:00 Uhr, 100%");
}

// ---- Work units

TEST(UtilTime, WorkUnits)
{
    // Duration divided by unit is rounded to one decimal and then raised to a whole unit. For
    // 00:07 at 0.1 hours that is 7 / 6 = 1.17, rounded 1.2, raised to 2 units, so 0.2 hours. The
    // rows around the tenth fix the border: 00:03 counts nothing, 00:04 a full hour, 01:02 one
    // hour and 01:03 two. A unit of zero or less gives zero.
    const struct {
        const wchar_t* duration;
        double unit;
        double hours;
    } cases[] = {
        // Unit of one hour: a started unit counts once its tenth is reached.
        {L"00:03", 1.0, 0.0},
        {L"00:04", 1.0, 1.0},
        {L"01:00", 1.0, 1.0},
        {L"01:01", 1.0, 1.0},
        {L"01:02", 1.0, 1.0},
        {L"01:03", 1.0, 2.0},
        {L"01:06", 1.0, 2.0},
        // Quarter hours.
        {L"00:20", 0.25, 0.5},
        {L"01:01", 0.25, 1.25},
        // The default unit "1/10" (6 minutes).
        {L"00:07", 0.1, 0.2},
        {L"00:45", 0.1, 0.8},
        {L"01:00", 0.1, 1.0},
        {L"01:01", 0.1, 1.1},
        {L"01:31", 0.1, 1.6},
        {L"02:02", 0.1, 2.1}, // 20.33 units, rounded 20.3, raised to 21
        {L"100:00", 1.0, 100.0},
        // No time, no unit.
        {L"00:00", 1.0, 0.0},
        {L"", 1.0, 0.0},
        {L"kaputt", 0.1, 0.0},
        {L"01:00", 0.0, 0.0},
        {L"01:00", -1.0, 0.0},
    };
    // Compared with a small tolerance, since multiples of 0.1 have no exact double.
    for (const auto& c : cases)
        EXPECT_NEAR(Util::workUnits(c.duration, c.unit), c.hours, 1e-9)
            << Tuvrin::toUtf8(c.duration) << " unit " << c.unit;
    // One hour holds about 1e300 of these units, close to the largest double of about 1.8e308; the
    // result must not become infinite.
    EXPECT_TRUE(std::isfinite(Util::workUnits(L"01:00", 1e-300)));
}

TEST(UtilTime, ToleranceBandAndCombineDateTime)
{
    const auto band = Util::toleranceBand(20.0, 100.0);
    EXPECT_DOUBLE_EQ(band.first, 80.0);
    EXPECT_DOUBLE_EQ(band.second, 120.0);

    // The time's own date (the 31st) must not leak into a month without one.
    const wxDateTime date(10, wxDateTime::Feb, 2023, 3, 4, 5, 6);
    const wxDateTime time(31, wxDateTime::Jan, 2024, 14, 35, 20, 789);
    // Day, month and year come from the first argument, hour, minute and second from the second.
    // The 789 milliseconds are dropped, so the result equals a time with 0 in that place.
    const wxDateTime combined = Util::combineDateTime(date, time);
    EXPECT_EQ(combined, wxDateTime(10, wxDateTime::Feb, 2023, 14, 35, 20, 0));
}

// ---- Fractions

TEST(UtilFraction, IsFractionAndParseFraction)
{
    // isFraction looks at the form alone: "5/0" is a fraction, though its value is given as 0
    // because nothing can be divided by it. A plain number with a decimal comma has a value
    // without being a fraction. Blanks, signs and a second slash are refused, and so is an
    // overlong run of digits before the slash.
    const struct {
        std::wstring text;
        bool fraction;
        double value;
    } cases[] = {
        {L"1/10", true, 0.1},
        {L"3/4", true, 0.75},
        {L"0,25", false, 0.25},
        {L"2", false, 2.0},
        {L"0/5", true, 0.0},
        {L"5/0", true, 0.0},
        {L"1/10 x", false, 0.0},
        {L"3 / 4", false, 0.0},
        {L"-3/4", false, 0.0},
        {L"3/4/5", false, 0.0},
        {L"", false, 0.0},
        {L"abc", false, 0.0},
        {std::wstring(100'000, L'1') + L"/1", false, 0.0},
        {std::wstring(100'000, L'/'), false, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::isFraction(c.text), c.fraction) << Tuvrin::toUtf8(c.text.substr(0, 40));
        EXPECT_DOUBLE_EQ(Util::parseFraction(c.text), c.value) << Tuvrin::toUtf8(c.text.substr(0, 40));
    }
    // So many nines are far beyond the range of double, and the caller must still not receive
    // infinity.
    EXPECT_TRUE(std::isfinite(Util::parseFraction(std::wstring(100'000, L'9'))));
}

// ---- Folder chooser

TEST(UtilFolderChooser, PathsTheFilesCannotStoreAreRefusedAndChosenAgain)
{
    // What the user chooses, one answer per showing of the chooser; nothing is a cancel.
    const std::vector<std::optional<std::wstring>> answers = {L"/daten/\u0141\u00f3d\u017a", L"/daten/\u2603",
                                                              L"/daten/L\u00f3dz", std::nullopt};
    // Counts the showings and picks the answer at once. at() throws if the chooser is shown more
    // often than there are answers, so an endless loop ends the test.
    std::size_t shown = 0;
    const auto choose = [&] { return answers.at(shown++); };
    Ondari::MessageRecorder messages;

    EXPECT_EQ(Util::chooseStorableDirectory(choose, nullptr), L"/daten/L\u00f3dz");
    EXPECT_EQ(shown, 3u);
    ASSERT_EQ(messages.messages().size(), 2u);
    const Ondari::MessageRecorder::Message& refusal = messages.messages()[0];
    EXPECT_EQ(refusal.message,
              L"Das Zeichen \"\u0141\" (U+0141) kann nicht gespeichert werden!\n\nPfad: /daten/\u0141\u00f3d\u017a");
    EXPECT_EQ(refusal.caption, "Fehler");
    EXPECT_EQ(refusal.style, wxOK | wxICON_ERROR);
    EXPECT_TRUE(messages.messages()[1].message.StartsWith(L"Das Zeichen \"\u2603\" (U+2603) "));

    // A cancel after a refusal chooses nothing.
    shown = 1;
    EXPECT_EQ(Util::chooseStorableDirectory([&] { return shown++ == 1 ? answers[1] : answers[3]; }, nullptr), L"");
}

// ---- Files

TEST(UtilFiles, DesktopIniBytes)
{
    ScratchDirectory folder;
    writeBytes(folder.path("Desktop.ini"), "old content that is longer than the new one ...........");
    ASSERT_TRUE(Util::writeDesktopIni(folder.wpath(), L"C:\\Windows\\system32\\SHELL32.dll", 126,
                                      L"Zorvel-Kelvo - Firmenverzeichnis - Firma: M\u00fcller", false, false));
    EXPECT_EQ(readBytes(folder.path("Desktop.ini")),
              "[.ShellClassInfo]\n"
              "ConfirmFileOp=0\n"
              "IconFile=C:\\Windows\\system32\\SHELL32.dll\n"
              "IconIndex=126\n"
              "InfoTip=Zorvel-Kelvo - Firmenverzeichnis - Firma: M\xfcller\n"
              "NoSharing=false\n");

    // This content is shorter than the one just written, so a file that was not cut to its new
    // length would show remains of the old text.
    ASSERT_TRUE(Util::writeDesktopIni(folder.wpath(), L"x.dll", -3, L"", true, true));
    EXPECT_EQ(readBytes(folder.path("Desktop.ini")),
              "[.ShellClassInfo]\nConfirmFileOp=1\nIconFile=x.dll\nIconIndex=-3\nInfoTip=\nNoSharing=true\n");
}

TEST(UtilFiles, DesktopIniNeedsAnExistingFolder)
{
    ScratchDirectory scratch;
    // A missing folder is reported and not created on the way.
    EXPECT_FALSE(Util::writeDesktopIni(scratch.wpath("missing"), L"x", 0, L"", false, false));
    EXPECT_FALSE(std::filesystem::exists(scratch.path("missing")));
    writeBytes(scratch.path("file"), "x");
    EXPECT_FALSE(Util::writeDesktopIni(scratch.wpath("file"), L"x", 0, L"", false, false));
    EXPECT_EQ(Util::getKnownFolderPath(Util::KnownFolder::System), L"");
}

// GoogleTest makes a new fixture object for each test, so every test starts with its own directory
// and the two files unswapped.
class UtilSwap : public testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(directory_.path("0101.txt"), "protocol A");
        writeBytes(directory_.path("0102.txt"), "protocol B");
    }

    // Names of everything in the directory.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_.path()))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives its entries in no fixed order, so they are sorted to be
        // comparable with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The scratch directory held open.
    Tuvrin::Directory held() const { return Tuvrin::Directory::open(directory_.wpath()); }

    ScratchDirectory directory_;
};

TEST_F(UtilSwap, ExchangesTheContentsAndLeavesNothingBehind)
{
    ASSERT_TRUE(Util::swapFiles(held(), L"0101.txt", L"0102.txt"));
    EXPECT_EQ(readBytes(directory_.path("0101.txt")), "protocol B");
    EXPECT_EQ(readBytes(directory_.path("0102.txt")), "protocol A");
    // The listing would also show a parked file that the swap had failed to rename back.
    EXPECT_EQ(entries(), (std::vector<std::string>{"0101.txt", "0102.txt"}));
}

TEST_F(UtilSwap, RefusesWithoutRenamingAnything)
{
    // The same name twice, a missing partner and a directory that cannot be opened are each
    // reported as false.
    EXPECT_FALSE(Util::swapFiles(held(), L"0101.txt", L"0101.txt"));
    EXPECT_FALSE(Util::swapFiles(held(), L"0101.txt", L"0199.txt"));
    EXPECT_FALSE(Util::swapFiles(Tuvrin::Directory::open(directory_.wpath("missing")), L"0101.txt", L"0102.txt"));
    // A link is no file of the directory to exchange, wherever it points.
    std::filesystem::create_symlink("0101.txt", directory_.path("0103.txt"));
    EXPECT_FALSE(Util::swapFiles(held(), L"0102.txt", L"0103.txt"));
    // The link has to go before the listing below is compared with the two original files.
    std::filesystem::remove(directory_.path("0103.txt"));
    EXPECT_EQ(readBytes(directory_.path("0101.txt")), "protocol A");
    EXPECT_EQ(readBytes(directory_.path("0102.txt")), "protocol B");
    EXPECT_EQ(entries(), (std::vector<std::string>{"0101.txt", "0102.txt"}));

    // A parked file of an earlier, interrupted swap is never overwritten.
    writeBytes(directory_.path("0101.txt.swap"), "parked");
    // The first name with ".swap" added is where a file is parked. What lies there may be the only
    // copy of a file, so the swap gives up before it touches either one.
    EXPECT_FALSE(Util::swapFiles(held(), L"0101.txt", L"0102.txt"));
    EXPECT_EQ(readBytes(directory_.path("0101.txt.swap")), "parked");
    EXPECT_EQ(readBytes(directory_.path("0101.txt")), "protocol A");
    EXPECT_EQ(readBytes(directory_.path("0102.txt")), "protocol B");
}

// ---- Texts and lists

TEST(UtilText, NormalizeLineEndsAndConversions)
{
    // A lone \n gets its \r, a lone \r is dropped and a pair stays. In "\r\r\n\r" the first and
    // last \r go, which leaves one "\r\n".
    const struct {
        const wchar_t* text;
        const wchar_t* normalized;
    } cases[] = {
        {L"a\r\nb", L"a\r\nb"}, {L"a\nb", L"a\r\nb"}, {L"a\rb", L"ab"},
        {L"\n\n", L"\r\n\r\n"}, {L"", L""},       {L"a\r\n", L"a\r\n"},
        {L"\r\r\n\r", L"\r\n"},  {L"\nab", L"\r\nab"}, {L"abc", L"abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::normalizeLineEnds(c.text), c.normalized);

    const wxArrayString strings = Util::toArrayString({L"Stunde", L"", L"Minute"});
    // ASSERT, because the lines below index into the list. An empty text keeps its place in it.
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[0], L"Stunde");
    EXPECT_EQ(strings[1], L"");
    EXPECT_EQ(strings[2], L"Minute");

    // The literal is split before the "e", which would otherwise be read as another hex digit of
    // \x9f.
    EXPECT_EQ(Util::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e"), L"Gr\u00fc\u00dfe");
}

} // namespace
