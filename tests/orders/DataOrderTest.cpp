// The order record: the position list, the article fall-backs, periods, technicians, the
// summary text, the VAT summary lines and the running balances.
#include "orders/DataOrder.h"

#include "orders/Order.h"
#include "tests/UnprivilegedUser.h"
#include "tests/data/BerlinTime.h"
#include "tests/orders/OrderControllerFixture.h"
#include "tests/orders/OrderFixture.h"

#include <gmock/gmock.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <wx/datetime.h>

namespace {

using Zorvel::DataOrder;
using Position = Zorvel::DataOrder::Position;

// Supplies the articles and invoice settings that the fall-backs and VAT letters look up, such as
// article 000000 at 12,34 and 19 %. Tests that need neither use plain TEST.
class DataOrderTest : public Zorvel::Testing::OrderFixture {};

// Amounts are written with a decimal comma and hold six decimal places; "2,5" is 2.5.
Decimal<6> amount(const wchar_t* text)
{
    return Decimal<6>(std::wstring(text));
}

// Rates hold a single decimal place and use the decimal comma too.
Decimal<1> percent(const wchar_t* text)
{
    return Decimal<1>(std::wstring(text));
}

// ---- The position list

TEST(DataOrderList, HoldsAtMostOneHundredPositions)
{
    DataOrder order;
    for (std::uint32_t i = 0; i < DataOrder::maxPositions; ++i) {
        Position* position = order.addPosition();
        ASSERT_NE(position, nullptr);
        // A new position takes the list's size before the call as its index, and points back to
        // its order.
        EXPECT_EQ(position->uIndex_, i);
        EXPECT_EQ(position->oOrder_, &order);
    }
    // A full list is reported by null and left unchanged, so callers must check the pointer before
    // using it.
    EXPECT_EQ(order.addPosition(), nullptr);
    EXPECT_EQ(order.oPositions_.size(), 100u);
    EXPECT_EQ(order.getPosition(99), order.oPositions_.back().get());
    // The index 100 equals the count and is already out of range.
    EXPECT_EQ(order.getPosition(100), nullptr);
}

TEST(DataOrderList, RemovingLeavesAGapUntilRenumbered)
{
    DataOrder order;
    for (int i = 0; i < 3; ++i)
        order.addPosition();
    // Index 3 is just past the last position; a failed removal returns false and removes nothing.
    EXPECT_FALSE(order.removePosition(3));
    EXPECT_TRUE(order.removePosition(1));
    // Left over are the positions with the indices 0 and 2. The list closes up, but the indices do
    // not move with it.
    EXPECT_EQ(order.oPositions_.size(), 2u);
    EXPECT_NE(order.getPosition(0), nullptr);
    EXPECT_EQ(order.getPosition(1), nullptr); // nobody has index 1 any more
    EXPECT_EQ(order.getPosition(2), nullptr); // 2 is not below the count 2
    EXPECT_FALSE(order.removePosition(1));

    // Slot 1 of the list holds the position whose index is still 2. With index 1 it lies below the
    // count and is found again.
    order.oPositions_[1]->uIndex_ = 1; // what the caller's renumbering does
    EXPECT_EQ(order.getPosition(1), order.oPositions_[1].get());
}

// ---- Periods and technicians

TEST(DataOrderPeriods, ReadsOnlyPiecesOfExactlyTwoTimes)
{
    // The text is split at the bar and each piece at the hyphen; empty parts do not count.
    // "08:00-" therefore has one time and "08:00-09:00-10:00" three, and both are dropped without
    // spoiling their neighbours. Writing back gives the cleaned form, not the stored text.
    const struct {
        const wchar_t* stored;
        Position::Periods periods;
        const wchar_t* writtenBack;
    } cases[] = {
        {L"08:00-12:00|13:00-16:30", {{L"08:00", L"12:00"}, {L"13:00", L"16:30"}}, L"08:00-12:00|13:00-16:30"},
        {L"08:00-|10:00-11:00", {{L"10:00", L"11:00"}}, L"10:00-11:00"},
        {L"08:00-09:00-10:00", {}, L""},
        {L"|08:00-09:00||", {{L"08:00", L"09:00"}}, L"08:00-09:00"},
        {L"", {}, L""},
    };
    for (const auto& c : cases) {
        Position position(0, nullptr);
        position.Zeitraeume = {{L"01:00", L"02:00"}}; // replaced, also by nothing
        position.setPeriodsFromString(c.stored);
        EXPECT_EQ(position.Zeitraeume, c.periods) << testing::PrintToString(std::wstring(c.stored));
        EXPECT_EQ(position.periodsToString(), c.writtenBack);
    }
}

TEST(DataOrderPeriods, PairsTimesOnlyWhenTheirNumberIsEven)
{
    // This function returns the pairs instead of changing a position: first with second, third
    // with fourth. With an odd number it is unclear which time lacks its partner, so nothing is
    // paired.
    EXPECT_EQ(Position::setPeriods({L"08:00", L"09:00", L"10:00", L"11:30"}),
              (Position::Periods{{L"08:00", L"09:00"}, {L"10:00", L"11:30"}}));
    EXPECT_TRUE(Position::setPeriods({L"08:00", L"09:00", L"10:00"}).empty());
    EXPECT_TRUE(Position::setPeriods({}).empty());
}

TEST(DataOrderPeriods, DurationTotalCountsAcrossMidnightAndDoesNotWrap)
{
    // Each period's length is added up, and an end before its begin gains whole days until it is
    // no longer negative. 22:00-02:00 is -20 hours, plus 24 gives 4; 30:00-02:00 is -28 hours,
    // plus 48 gives 20. The sum may pass a day: 12:00 and 13:30 give 25:30. With "8:00" read as 0,
    // that period counts 10 hours, and 02:30 more makes 12:30.
    const struct {
        const wchar_t* periods;
        const wchar_t* format;
        const wchar_t* total;
    } cases[] = {
        {L"08:00-10:00|13:00-15:30", L"%H:%M", L"04:30"},
        {L"22:00-02:00", L"%H:%M", L"04:00"},
        {L"10:00-22:00|10:00-23:30", L"%H:%M", L"25:30"},
        {L"08:00-10:30", L"%H:%Mh", L"02:30h"},
        {L"08:75-10:00", L"%H:%M", L"00:45"},           // minutes above 59 count as they are
        {L"30:00-02:00", L"%H:%Mh", L"20:00h"},         // a begin beyond a day
        {L"8:00-10:00|13:00-15:30", L"%H:%M", L"12:30"}, // "8:00" is no duration: 0
        {L"08:00-10:00|13:00-15:30", L"%M min", L"00 min"}, // durations that do not read back
        {L"", L"%H:%M", L"00:00"},
        {L"08:00-10:30", L"", L"00:00"},
    };
    for (const auto& c : cases) {
        Position position(0, nullptr);
        position.setPeriodsFromString(c.periods);
        EXPECT_EQ(position.getDurationTotal(c.format), c.total) << testing::PrintToString(std::wstring(c.periods));
    }
    Position none(0, nullptr);
    // Without periods the answer is a default pair of empty texts, so callers need no check before
    // asking.
    EXPECT_EQ(none.getLastPeriod(), Position::Period());
}

TEST(DataOrderTechnicians, JoinAndSplitAtTheSeparator)
{
    Position position(0, nullptr);
    // The doubled bar and the one at the end enclose nothing, and such empty names are dropped.
    position.setTechniciansFromString(L"AB (Anton Berg)||CD (Carla Dorn)|", L"|");
    EXPECT_EQ(position.Techniker, (std::vector<std::wstring>{L"AB (Anton Berg)", L"CD (Carla Dorn)"}));
    EXPECT_EQ(position.techniciansToString(L"|"), L"AB (Anton Berg)|CD (Carla Dorn)");
    // The separator is the caller's choice: the bar is used in the stored form here, the plus sign
    // in the summary text.
    EXPECT_EQ(position.techniciansToString(L"+"), L"AB (Anton Berg)+CD (Carla Dorn)");
    position.setTechniciansFromString(L"", L"|");
    EXPECT_TRUE(position.Techniker.empty());
    EXPECT_EQ(position.techniciansToString(L"|"), L"");
}

// ---- Article fall-backs

TEST_F(DataOrderTest, FallsBackToTheArticleOnlyWithoutOwnValue)
{
    Position position(0, nullptr);
    // The position has only an article number and a quantity; empty text, rate 0 and price 0 count
    // as not set. The price comes from the article, and the total follows from it: 2,5 x 12,34 =
    // 30,85.
    position.ArtikelNummer = L"000000";
    position.Menge = amount(L"2,5");
    EXPECT_EQ(position.getArticleNumber(), L"000000");
    EXPECT_EQ(position.getArticleText(), L"Beispielartikel");
    EXPECT_EQ(position.getArticleVat(), percent(L"19"));
    EXPECT_EQ(position.getPriceUnit(), amount(L"12,34"));
    EXPECT_EQ(position.getPriceTotal(), amount(L"30,85"));
    EXPECT_EQ(position.getArticleUnit(), L"Meter");

    // Own values now win one by one, and the total follows the own price: 2,5 x 1,5 = 3,75. The
    // unit still comes from the article.
    position.ArtikelText = L"Eigener Text";
    position.ArtikelMwSt = percent(L"7");
    position.Einzelpreis = amount(L"1,5");
    EXPECT_EQ(position.getArticleText(), L"Eigener Text");
    EXPECT_EQ(position.getArticleVat(), percent(L"7"));
    EXPECT_EQ(position.getPriceUnit(), amount(L"1,5"));
    EXPECT_EQ(position.getPriceTotal(), amount(L"3,75"));
    EXPECT_EQ(position.getArticleUnit(), L"Meter");
}

TEST_F(DataOrderTest, UnknownArticleGivesEmptyTextsAndZeros)
{
    Position position(0, nullptr);
    // A number no article has. The getter returns an empty text instead of the stored number.
    position.ArtikelNummer = L"999";
    position.Menge = amount(L"3");
    EXPECT_EQ(position.getArticleNumber(), L"");
    EXPECT_EQ(position.getArticleText(), L"");
    EXPECT_EQ(position.getArticleVat(), Zorvel::zeroDecimal1);
    EXPECT_EQ(position.getPriceUnit(), Zorvel::zeroDecimal6);
    EXPECT_EQ(position.getArticleUnit(), L"");
    // The price falls back to 0, so the total is 0 in spite of the quantity 3, and a position
    // without a total has no VAT letter.
    EXPECT_EQ(position.getVatType(), L' ');

    position.Datum = L"2023-03-16 08:00";
    // The blank between article number and text remains although both are empty. The summary text
    // follows on its own line.
    EXPECT_EQ(position.getDescription(), L" \r\n2023-03-16, Do.: 08:00 Uhr");
}

TEST_F(DataOrderTest, NoUnitWithoutQuantityAndPrice)
{
    // The quantity is left at 0 and the own price is 0, which hands the price over to the article.
    // Only when the article is gone as well are quantity and price both 0, and the unit
    // disappears.
    Position position(0, nullptr);
    position.ArtikelNummer = L"100";
    position.Einzelpreis = amount(L"0");
    EXPECT_EQ(position.getArticleUnit(), L"Stunde"); // the article's price is not 0
    position.ArtikelNummer = L"";
    EXPECT_EQ(position.getArticleUnit(), L"");
}

// ---- Date and summary text

TEST_F(DataOrderTest, SummaryTextFromDateTechniciansAndLastPeriod)
{
    // The times shown are those of the last period, the duration in brackets is the sum of all:
    // 02:00 and 02:30 give 04:30h. A period that begins and ends at the same time shows as one
    // time without a duration. Without periods the time comes from the stored date.
    const struct {
        const wchar_t* technicians;
        const wchar_t* periods;
        const wchar_t* text;
    } cases[] = {
        {L"AB|CD", L"08:00-10:00|13:00-15:30", L"2023-03-16, Do./AB+CD: 13:00 - 15:30 Uhr (04:30h)"},
        {L"", L"09:00-09:00", L"2023-03-16, Do.: 09:00 Uhr"},
        {L"AB", L"", L"2023-03-16, Do./AB: 08:00 Uhr"},
        {L"", L"23:00-01:00", L"2023-03-16, Do.: 23:00 - 01:00 Uhr (02:00h)"},
    };
    for (const auto& c : cases) {
        Position position(0, nullptr);
        position.Datum = L"2023-03-16 08:00";
        position.setTechniciansFromString(c.technicians, L"|");
        position.setPeriodsFromString(c.periods);
        EXPECT_EQ(position.buildSummaryText(false), c.text);
    }
}

TEST_F(DataOrderTest, OwnSummaryTextUnlessForced)
{
    Position position(0, nullptr);
    position.Datum = L"2023-03-16 08:00";
    position.Zusammenfassung = L"Eigene Zusammenfassung";
    EXPECT_EQ(position.buildSummaryText(false), L"Eigene Zusammenfassung");
    // Forcing builds the text from the date even though an own text is set, which is how a caller
    // can replace it.
    EXPECT_EQ(position.buildSummaryText(true), L"2023-03-16, Do.: 08:00 Uhr");
}

TEST_F(DataOrderTest, DateWithoutTimeShowsTheCurrentDateAndTime)
{
    // A bare date, an empty text and plain words all count as no moment, even though the first
    // could be read as a day.
    for (const wchar_t* datum : {L"1970-01-01", L"", L"kein Datum"}) {
        Position position(0, nullptr);
        position.Datum = datum;
        // Taken before the call. The shown moment has its seconds cut off and the minute may
        // change in between, so a difference of one minute is accepted.
        const wxDateTime now = wxDateTime::Now();
        const wxDateTime shown = position.getDateTime();
        EXPECT_EQ(shown.GetSecond(), 0);
        EXPECT_LE(std::abs((shown - now).GetMinutes()), 1) << testing::PrintToString(std::wstring(datum));
        // The first 15 characters are the date, a comma, a blank and the short weekday, as in
        // "2023-03-16, Do.". The time is left out because it may have moved on.
        EXPECT_EQ(position.buildSummaryText(false).substr(0, 15),
                  Zorvel::formatDateTime(shown, L"%Y-%m-%d, %a."));
    }
    Position stored(0, nullptr);
    stored.Datum = L"2023-03-16 08:07";
    EXPECT_EQ(Zorvel::formatDateTime(stored.getDateTime(), L"%Y-%m-%d %H:%M:%S %A"),
              L"2023-03-16 08:07:00 Donnerstag");
}

// Stored dates of the usual form are read without the toolkit; the summary text must show what
// the toolkit's reading shows: around the clock changes (a skipped hour, a doubled one), at the
// ends of months and years, and for texts the toolkit refuses or reads differently.
TEST_F(DataOrderTest, SummaryTextShowsTheDateAsTheToolkitReadsIt)
{
    // The time zone stays set as long as this object lives. It must stand before the first date is
    // read, since the clock changes below exist only in that zone.
    ZorvelTesting::BerlinTime berlin;
    // On 2024-03-31 the clock jumps from 02:00 to 03:00, and on 2024-10-27 the hour from 02:00
    // comes twice. The later entries depart from the usual form by one digit, a doubled blank, a
    // "T" or a trailing letter, or name a day, month or hour that does not exist.
    std::vector<std::wstring> dates = {L"2024-03-31 01:59", L"2024-03-31 02:00", L"2024-03-31 02:30",
                                       L"2024-03-31 03:00", L"2024-10-27 02:30", L"2024-10-27 03:00",
                                       L"2024-02-29 23:59", L"2023-12-31 00:00", L"1971-01-01 00:00",
                                       L"2037-12-31 23:59", L"1970-01-01 12:00", L"2038-01-20 08:00",
                                       L"2099-06-15 08:00", L"2024-3-13 08:00",  L"2024-03-13  08:00",
                                       L"2024-03-13T08:00", L"2024-03-13 8:00",  L"2024-03-13 08:00x",
                                       L"2023-02-29 08:00", L"2024-04-31 08:00", L"2024-13-01 08:00",
                                       L"2024-03-13 24:00"};
    // Steps of seven days from 2023-01-01, a Sunday, hit Sundays only, and those are the days on
    // which the clock changes. As seven is odd, even and odd days alternate, and with them the two
    // times of day.
    for (int day = 0; day < 800; day += 7) {
        const wxDateTime date = wxDateTime(1, wxDateTime::Jan, 2023) + wxDateSpan::Days(day);
        dates.push_back(date.Format(L"%Y-%m-%d ").ToStdWstring() + (day % 2 == 0 ? L"00:00" : L"17:45"));
    }
    for (const std::wstring& date : dates) {
        // A new position for each date, so nothing read from the previous text can carry over.
        Position position(0, nullptr);
        position.Datum = date;
        // A text the toolkit refuses shows the current time, which may pass a minute meanwhile.
        const auto shown = [&] { return Zorvel::formatDateTime(position.getDateTime(), L"%Y-%m-%d, %a.: %H:%M Uhr"); };
        // The expected text is taken before and after the one under test. If the minute changes in
        // between, one of the two still matches.
        const std::wstring before = shown();
        const std::wstring text = position.buildSummaryText(true);
        EXPECT_THAT(text, testing::AnyOf(before, shown())) << testing::PrintToString(date);
    }
}

// The same stored date, read again after the time zone changed, follows the new zone: a time
// that exists in one zone is skipped by the clock change in the other.
TEST_F(DataOrderTest, SummaryTextFollowsAChangedTimeZone)
{
    // One position serves both zones. Its stored text does not change, so a moment remembered from
    // the first reading would show in the second.
    Position position(0, nullptr);
    position.Datum = L"2024-03-31 02:30";
    std::wstring universal;
    {
        // Only its destructor matters here: it puts the time zone back at the end of the block,
        // after TZ was overwritten below.
        ZorvelTesting::BerlinTime restoresTheZone;
        setenv("TZ", "UTC", 1);
        // The C library takes over the changed variable only with this call.
        tzset();
        universal = position.buildSummaryText(true);
    }
    // UTC has no clock changes, so 02:30 exists on that day and is shown as stored.
    EXPECT_EQ(universal, L"2024-03-31, So.: 02:30 Uhr");
    ZorvelTesting::BerlinTime berlin;
    const std::wstring shown = Zorvel::formatDateTime(position.getDateTime(), L"%Y-%m-%d, %a.: %H:%M Uhr");
    // Makes sure that the two zones really differ for this date; otherwise the comparison below
    // would pass without proving anything.
    EXPECT_NE(shown, universal);
    EXPECT_EQ(position.buildSummaryText(true), shown);
}

// ---- VAT summary and balance

struct Item {
    // The amounts are kept as text and converted in the test body, so the cases read like the
    // input a user types.
    const wchar_t* quantity;
    const wchar_t* price;
    const wchar_t* vat;
    // Becomes Ausblenden. A hidden position keeps its place in the list and therefore needs a
    // balance in the case as well.
    bool hidden = false;
};

struct Line {
    // Matched against the letter of each summary line, so the order within a case does not matter.
    wchar_t letter; // blank: the total line
    const wchar_t* net;
    const wchar_t* tax;
    const wchar_t* gross;
};

struct SummaryCase {
    const char* name;
    std::vector<Item> items;
    std::vector<Line> lines; // every line not named here is all 0
    // One entry for each item, hidden ones included: the running net sum after that position. A
    // hidden or unpriced position repeats the sum before it.
    std::vector<const wchar_t*> balances;
};

// Each letter's line gathers the net totals of its positions; gross is net times one plus the
// rate, and tax is what lies between. For A, 100 + 50 = 150, and 150 x 1,19 = 178,5 leaves 28,5 of
// tax. The total line adds up the letters. Once an amount reaches a limit of the range, the
// amounts derived from it are held at that limit as well, so net plus tax no longer gives gross.
const SummaryCase summaryCases[] = {
    {"no positions", {}, {}, {}},
    {"two positions at 19 %",
     {{L"1", L"100", L"19"}, {L"1", L"50", L"19"}},
     {{L'A', L"150", L"28,5", L"178,5"}, {L' ', L"150", L"28,5", L"178,5"}},
     {L"100", L"150"}},
    {"a rate no letter has counts under Z",
     {{L"2", L"10", L"16"}},
     {{L'Z', L"20", L"0", L"20"}, {L' ', L"20", L"0", L"20"}},
     {L"20"}},
    {"0 % is Z although D to F are 0 too",
     {{L"1", L"10", L"0"}},
     {{L'Z', L"10", L"0", L"10"}, {L' ', L"10", L"0", L"10"}},
     {L"10"}},
    {"hidden positions count nowhere",
     {{L"1", L"100", L"19", true}, {L"1", L"100", L"19"}, {L"1", L"50", L"7", true}, {L"2", L"5", L"7"}},
     {{L'A', L"100", L"19", L"119"}, {L'B', L"10", L"0,7", L"10,7"}, {L' ', L"110", L"19,7", L"129,7"}},
     {L"0", L"100", L"100", L"110"}},
    {"every letter once",
     {{L"1", L"100", L"19"}, {L"1", L"100", L"7"}, {L"1", L"100", L"5"}, {L"1", L"100", L"0"}},
     {{L'A', L"100", L"19", L"119"},
      {L'B', L"100", L"7", L"107"},
      {L'C', L"100", L"5", L"105"},
      {L'Z', L"100", L"0", L"100"},
      {L' ', L"400", L"31", L"431"}},
     {L"100", L"200", L"300", L"400"}},
    // Exact ties at the seventh digit: 0,00015 x 1,19 = 0,0001785 goes down to the even 8,
    // 0,00005 x 1,07 = 0,0000535 up to the even 4.
    {"gross rounded half to even at six digits",
     {{L"1", L"0,00015", L"19"}, {L"1", L"0,00005", L"7"}},
     {{L'A', L"0,00015", L"0,000028", L"0,000178"},
      {L'B', L"0,00005", L"0,000004", L"0,000054"},
      {L' ', L"0,0002", L"0,000032", L"0,000232"}},
     {L"0,00015", L"0,0002"}},
    {"a position without price has no letter and no total",
     {{L"5", L"0", L"19"}, {L"1", L"10", L"7"}},
     {{L'B', L"10", L"0,7", L"10,7"}, {L' ', L"10", L"0,7", L"10,7"}},
     {L"0", L"10"}},
    {"nets that cancel out",
     {{L"1", L"100", L"19"}, {L"-1", L"100", L"19"}},
     {},
     {L"100", L"0"}},
    // 4.000.000 x 4.000.000 lies beyond the amounts' range: it is held at the largest amount
    // everywhere instead of turning negative, and so is every amount computed from it, the tax
    // too.
    {"amounts beyond the range are held at the largest",
     {{L"4000000", L"4000000", L"19"}, {L"1", L"1", L"19"}},
     {{L'A', L"9223372036854,775807", L"9223372036854,775807", L"9223372036854,775807"},
      {L' ', L"9223372036854,775807", L"9223372036854,775807", L"9223372036854,775807"}},
     {L"9223372036854,775807", L"9223372036854,775807"}},
    {"negative amounts beyond the range are held at the smallest",
     {{L"-4000000", L"4000000", L"7"}},
     {{L'B', L"-9223372036854,775808", L"-9223372036854,775808", L"-9223372036854,775808"},
      {L' ', L"-9223372036854,775808", L"-9223372036854,775808", L"-9223372036854,775808"}},
     {L"-9223372036854,775808"}},
    // A credit after a sum beyond the range does not bring it back to a number that looks true.
    {"a sum beyond the range stays there",
     {{L"1", L"5000000000000", L"0"}, {L"1", L"5000000000000", L"0"}, {L"1", L"-5000000000000", L"0"}},
     {{L'Z', L"9223372036854,775807", L"9223372036854,775807", L"9223372036854,775807"},
      {L' ', L"9223372036854,775807", L"9223372036854,775807", L"9223372036854,775807"}},
     {L"5000000000000", L"9223372036854,775807", L"9223372036854,775807"}},
    // A price read beyond the range (a file edited outside) is held at the largest amount.
    {"a total from a price beyond the range lies beyond at any quantity",
     {{L"0,5", L"99999999999999", L"0"}},
     {{L'Z', L"9223372036854,775807", L"9223372036854,775807", L"9223372036854,775807"},
      {L' ', L"9223372036854,775807", L"9223372036854,775807", L"9223372036854,775807"}},
     {L"9223372036854,775807"}},
};

// Test names show the case's name, not its bytes.
void PrintTo(const SummaryCase& c, std::ostream* out)
{
    *out << c.name;
}

// The rates behind the letters come from the invoice settings, so the parametrised cases need the
// same fixture as the tests above.
class VatSummaryTest : public Zorvel::Testing::OrderFixture,
                       public testing::WithParamInterface<SummaryCase> {};

TEST_P(VatSummaryTest, LinesAndBalances)
{
    const SummaryCase& c = GetParam();
    DataOrder order;
    for (const Item& item : c.items) {
        // The result is not checked for null here, as no case comes near the limit of 100
        // positions.
        Position* position = order.addPosition();
        position->Menge = amount(item.quantity);
        position->Einzelpreis = amount(item.price);
        position->ArtikelMwSt = percent(item.vat);
        position->Ausblenden = item.hidden;
    }

    const std::vector<DataOrder::Summary> lines = order.getSummaries();
    // All eight lines are there even for an order without positions. It is an assertion because
    // the loop below indexes them by kind.
    ASSERT_EQ(lines.size(), 8u);
    // The position in this text is the kind: 0 to 5 are the letters A to F, 6 is Z and 7, the
    // blank, is the total.
    const wchar_t letters[] = L"ABCDEFZ ";
    // The rates by kind as the fixture's settings give them. D to F are 0 like Z, so a rate of 0
    // alone does not tell the letter.
    const wchar_t* rates[] = {L"19", L"7", L"5", L"0", L"0", L"0", L"0", L"0"};
    for (std::uint32_t kind = 0; kind < 8; ++kind) {
        const DataOrder::Summary& line = lines[kind];
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        EXPECT_EQ(line.uKind_, kind);
        EXPECT_EQ(line.cLetter_, letters[kind]);
        EXPECT_EQ(line.bTotal_, kind == 7);
        EXPECT_EQ(line.getLabel(), kind == 7 ? L"Summe" : std::wstring(1, letters[kind]));
        EXPECT_EQ(line.oRate_, percent(rates[kind]));
        // A line the case does not name must still be present with three zeros; a named one
        // replaces this default.
        Line expected{letters[kind], L"0", L"0", L"0"};
        for (const Line& named : c.lines) {
            if (named.letter == letters[kind])
                expected = named;
        }
        EXPECT_EQ(line.oNet_, amount(expected.net));
        EXPECT_EQ(line.oTax_, amount(expected.tax));
        EXPECT_EQ(line.oGross_, amount(expected.gross));
    }

    // Guards the loop below, which uses the same index for the expected balances and for the list.
    ASSERT_EQ(c.balances.size(), order.oPositions_.size());
    for (std::uint32_t i = 0; i < c.balances.size(); ++i) {
        EXPECT_EQ(order.getBalance(i), amount(c.balances[i])) << "balance " << i;
        // A position asks its order for the balance of its own index, so both ways must agree.
        EXPECT_EQ(order.oPositions_[i]->getBalance(), amount(c.balances[i])) << "position " << i;
    }
    std::vector<Decimal<6>> balances;
    for (const wchar_t* balance : c.balances)
        balances.push_back(amount(balance));
    // The list computed in one go must equal the single answers, and is empty for an empty order.
    EXPECT_EQ(order.getBalances(), balances);
    // The index equal to the count has no position. The answer is 0, not the last sum.
    EXPECT_EQ(order.getBalance(static_cast<std::uint32_t>(c.balances.size())), Zorvel::zeroDecimal6);
    if (!c.balances.empty()) {
        // The last running balance and the net of the total line are reached in two ways, by
        // position and by letter, and must agree in all cases, the capped ones included.
        EXPECT_EQ(order.getBalance(static_cast<std::uint32_t>(c.balances.size() - 1)), lines[7].oNet_);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VatSummaryTest, testing::ValuesIn(summaryCases),
                         [](const testing::TestParamInfo<SummaryCase>& info) {
                             // Test names may hold only letters, digits and underscores, so each
                             // other character is replaced: "0 % is Z" becomes "0___is_Z". Two
                             // case names that differ only in such characters would collide.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A balance belongs to an index: the position getPosition finds for it counts, the first in list
// order, and none counts for an index in a gap or beyond the list. The sums run in index order;
// one held at the limit stays there.
TEST_F(DataOrderTest, RunningBalancesFollowTheIndicesGetPositionFinds)
{
    DataOrder order;
    // At first the indices 0 to 5 carry these prices in order. The third lies just below the
    // largest amount, so adding it to 100 goes beyond the range.
    for (const wchar_t* price : {L"100", L"50", L"9223372036854", L"-1", L"7", L"3"}) {
        Position* position = order.addPosition();
        position->Menge = amount(L"1");
        position->Einzelpreis = amount(price);
    }
    // Hides the position with the price 7. This comes before the removal, while index and place in
    // the list still agree.
    order.getPosition(4)->Ausblenden = true;
    ASSERT_TRUE(order.removePosition(1)); // a gap at 1; index 5 now lies beyond the list
    order.oPositions_.back()->uIndex_ = 0; // a second position with index 0, after the first

    // Built from the raw integer, which counts millionths: INT64_MAX stands for
    // 9223372036854,775807.
    const Decimal<6> largest = Decimal<6>::fromUnbiased(INT64_MAX);
    // Index 0 gives 100 and the gap at 1 adds nothing. Index 2 would pass the range and is held at
    // the largest amount, the -1 at index 3 does not bring it back down, and the hidden position
    // at 4 leaves it there. The second position with index 0 adds its 3 nowhere.
    const std::vector<Decimal<6>> expected = {amount(L"100"), amount(L"100"), largest, largest, largest};
    EXPECT_EQ(order.getBalances(), expected);
    for (std::uint32_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(order.getBalance(index), expected[index]) << index;
    EXPECT_EQ(order.getBalance(5), Zorvel::zeroDecimal6);
    // The duplicate asks for index 0 and gets the sum of the first position found there, 100, not
    // one with its own price.
    EXPECT_EQ(order.oPositions_.back()->getBalance(), amount(L"100"));
}

TEST_F(DataOrderTest, TheStoredPercentDecidesTheLetter)
{
    // The data file stores the effective percent, so an article's rate counts once saved.
    DataOrder order;
    Position* position = order.addPosition();
    // Only the article number is set; article 200 carries a rate of 7 %, while the position's own
    // rate is still 0.
    position->ArtikelNummer = L"200";
    position->Menge = amount(L"1");
    EXPECT_EQ(position->getArticleVat(), percent(L"7"));
    // The letter is chosen by the position's own rate and not by the article's, so the 0 gives Z
    // although getArticleVat already answers 7. Once the effective rate is copied into the
    // position, the letter is B.
    EXPECT_EQ(position->getVatType(), L'Z');
    position->ArtikelMwSt = position->getArticleVat();
    EXPECT_EQ(position->getVatType(), L'B');
}

TEST_F(DataOrderTest, AmountsBeyondTheRangeAreFoundBeforeTheyAreStored)
{
    // Free positions (no article) with an own price and rate; the edited one takes the place of
    // position 0. Rates: A 19,0, B 7,0, C 5,0.
    const struct {
        const char* label;
        // The quantity is 1 throughout, so the price set from this field is also the position's
        // net total.
        const wchar_t* edited; // the edited position's amount
        const wchar_t* rate;
        const wchar_t* other;  // the amount of position 1, tax-free
        bool hidden;           // position 1 is hidden
        bool inRange;
    } cases[] = {
        {"gross of 9.520.000.000.000", L"8000000000000", L"19", L"0", false, false},
        {"gross of 9.163.000.000.000", L"7700000000000", L"19", L"0", false, true},
        {"a rate no letter holds is tax-free", L"8000000000000", L"16", L"0", false, true},
        {"the net total beyond", L"5000000000000", L"0", L"5000000000000", false, false},
        {"a hidden position counts nowhere", L"5000000000000", L"0", L"5000000000000", true, true},
        {"credits count by their size", L"5000000000000", L"0", L"-5000000000000", false, false},
        {"one millionth below the largest amount", L"9223372036854,775806", L"0", L"0", false, true},
        {"the largest amount itself, where amounts beyond are held", L"9223372036854,775807", L"0", L"0", false,
         false},
        {"one millionth more", L"9223372036854,775806", L"0", L"0,000002", false, false},
    };
    // The check covers the gross as well as the net: 8.000.000.000.000 x 1,19 = 9.520.000.000.000
    // lies beyond the largest amount of about 9.223.372.036.854, while 7.700.000.000.000 x 1,19 =
    // 9.163.000.000.000 fits. Amounts are added by size, so 5.000.000.000.000 and a credit of the
    // same size count as 10.000.000.000.000. The largest amount itself is refused, as it cannot be
    // told from a capped one.
    for (const auto& c : cases) {
        DataOrder order;
        for (int i = 0; i < 2; ++i) {
            Position* position = order.addPosition();
            position->Menge = amount(L"1");
            position->Einzelpreis = amount(L"1");
        }
        order.getPosition(1)->Einzelpreis = amount(c.other);
        order.getPosition(1)->Ausblenden = c.hidden;
        // An edited copy that keeps index 0, which is how the check knows which position of the
        // order it replaces. The order's own record is not touched.
        Position edited = *order.getPosition(0);
        edited.Einzelpreis = amount(c.edited);
        edited.ArtikelMwSt = percent(c.rate);
        EXPECT_EQ(order.amountsInRange(edited), c.inRange) << c.label;
        EXPECT_EQ(order.getPosition(0)->Einzelpreis, amount(L"1")) << c.label; // the record is unchanged
    }
}

TEST_F(DataOrderTest, WithoutInvoiceSettingsEveryPricedPositionIsTaxFree)
{
    // Takes the invoice settings away, and with them the rates behind the letters.
    deleteApp();
    DataOrder order;
    Position* position = order.addPosition();
    position->Menge = amount(L"2");
    position->Einzelpreis = amount(L"10");
    position->ArtikelMwSt = percent(L"19");
    // The stored 19 % matches no letter without settings, so the priced position falls to Z.
    EXPECT_EQ(position->getVatType(), L'Z');
    const std::vector<DataOrder::Summary> lines = order.getSummaries();
    // Holds for the unused letters and the total too: without a rate no line adds tax.
    for (const DataOrder::Summary& line : lines) {
        EXPECT_EQ(line.oRate_, Zorvel::zeroDecimal1);
        EXPECT_EQ(line.oGross_, line.oNet_);
    }
    // Kinds 6 and 7 are Z and the total; both show 2 x 10 = 20.
    EXPECT_EQ(lines[6].oNet_, amount(L"20"));
    EXPECT_EQ(lines[7].oGross_, amount(L"20"));
}

// ---- Protocol files

// An open order: number 3 of the order directory "Ablage/Auftrag", held.
class ProtocolTest : public Zorvel::Testing::OrderFixture {
protected:
    // The order of the steps matters: the directory must exist before the controller holds it, and
    // only a held order is made the current one. The positions in these tests have no order of
    // their own and find their files through oCurrent_.
    void SetUp() override
    {
        OrderFixture::SetUp();
        std::filesystem::create_directories(std::filesystem::path(path(L"Ablage/Auftrag")));
        order_ = Zorvel::Testing::orderController(path(L"Ablage"), L"Auftrag", 3);
        ASSERT_TRUE(order_->holdDirectory());
        Zorvel::Order::oCurrent_ = order_.get();
    }

    // The global pointer is cleared first, so it never points to the order destroyed in the next
    // step. The base fixture goes last, as the order lies in its directory.
    void TearDown() override
    {
        Zorvel::Order::oCurrent_ = nullptr;
        order_.reset();
        OrderFixture::TearDown();
    }

    // Owns the order. Zorvel::Order::oCurrent_ merely borrows it and must not outlive it.
    std::unique_ptr<Zorvel::Order> order_;
};

TEST_F(ProtocolTest, WrittenWithWindowsLineEndsAndReadBackTrimmed)
{
    const struct {
        const wchar_t* text;
        // The exact bytes expected on disk, with one byte for each character: the capital U umlaut
        // is \xDC.
        const char* file;
        const wchar_t* read;
    } cases[] = {
        {L"Zeile 1\nZeile 2", "Zeile 1\r\nZeile 2\r\n", L"Zeile 1\r\nZeile 2"},
        {L"\u00DCbergabe\r\nEOT\r\nRest  \n\n", "\xDC" "bergabe\r\nEOT\r\nRest\r\n", L"\u00DCbergabe\r\nEOT\r\nRest"},
        {L"Alt\r\r\nMac\rEnde\t", "Alt\r\nMacEnde\r\n", L"Alt\r\nMacEnde"},
        {L"  \r\n \n", "\r\n", L""}, // blanks are a protocol: written as one line end
    };
    // The file name joins the order number and the position index, two digits each: order 3 and
    // index 12 give 0312.txt.
    Position position(12, nullptr);
    // Trailing white space goes first, then a single line end is added. Within the text a line
    // feed becomes \r\n, and a carriage return without a following line feed vanishes, so
    // "Mac\rEnde" is written as "MacEnde". Reading cuts the final line end again. The same file is
    // overwritten in each round.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        ASSERT_TRUE(position.saveProtocol(c.text));
        EXPECT_EQ(readFile(L"Ablage/Auftrag/0312.txt"), c.file);
        EXPECT_EQ(position.loadProtocol(), c.read);
        // The flag follows the text that was read, so a file holding nothing but a line end counts
        // as empty although it exists.
        EXPECT_EQ(position.bProtocolEmpty_, std::wstring(c.read).empty());
    }
}

TEST_F(ProtocolTest, EmptyTextRemovesTheFile)
{
    Position position(0, nullptr);
    ASSERT_TRUE(position.saveProtocol(L"Text"));
    ASSERT_TRUE(exists(L"Ablage/Auftrag/0300.txt"));
    EXPECT_TRUE(position.saveProtocol(L""));
    EXPECT_FALSE(exists(L"Ablage/Auftrag/0300.txt"));
    // Removing a file that is already gone is a success: the state asked for is there.
    EXPECT_TRUE(position.saveProtocol(L""));
    EXPECT_EQ(position.loadProtocol(), L"");
    EXPECT_TRUE(position.bProtocolEmpty_);
}

TEST_F(ProtocolTest, FailedWriteIsReported)
{
    // A directory under the protocol's name makes the write fail in a way that does not depend on
    // the user's rights.
    std::filesystem::create_directories(std::filesystem::path(path(L"Ablage/Auftrag/0301.txt")));
    Position position(1, nullptr);
    EXPECT_FALSE(position.saveProtocol(L"Text"));
    EXPECT_TRUE(position.saveProtocol(L"")); // no protocol file to remove; the directory stays
    EXPECT_TRUE(exists(L"Ablage/Auftrag/0301.txt"));
    // A path that cannot be read as a file gives an empty text, just as a file that is not there.
    EXPECT_EQ(position.loadProtocol(), L"");
}

TEST_F(ProtocolTest, HeadEndsAtTheEndTagAfterALineEnd)
{
    const struct {
        const wchar_t* protocol;
        const wchar_t* head;
    } cases[] = {
        {L"EOT\r\nRest", L""},
        {L"Text\r\nEOT\r\nRest", L"Text"},
        {L"Text\r\nEOTX", L"Text"},
        {L"Text mit EOT im Satz", L"Text mit EOT im Satz"},
        {L"", L""},
    };
    // The tag counts at the very start of the text or directly after a line end, and the head then
    // loses that line end. Only the beginning of the line is compared, so "EOTX" ends the head
    // too, while "EOT" within a sentence does not. Without a tag the whole protocol is the head.
    Position position(5, nullptr);
    for (const auto& c : cases) {
        ASSERT_TRUE(position.saveProtocol(c.protocol));
        EXPECT_EQ(position.getProtocolHead(), c.head) << testing::PrintToString(std::wstring(c.protocol));
    }
}

TEST_F(ProtocolTest, DescriptionHoldsTheProtocolHead)
{
    Position position(0, nullptr);
    position.ArtikelNummer = L"000000";
    position.Datum = L"2023-03-16 08:00";
    EXPECT_EQ(position.getDescription(), L"000000 Beispielartikel\r\n2023-03-16, Do.: 08:00 Uhr");
    // The head stands between the article line and the summary text. What follows the tag,
    // "intern" here, stays out of the description.
    ASSERT_TRUE(position.saveProtocol(L"Anlage gewartet\nEOT\nintern"));
    EXPECT_EQ(position.getDescription(),
              L"000000 Beispielartikel\r\nAnlage gewartet\r\n2023-03-16, Do.: 08:00 Uhr");
}

// A protocol file of another owner that the user may not read, in an order directory the user
// may write: its text is not shown, and no save of the position replaces it.
TEST_F(ProtocolTest, ProtocolTheUserMayNotReadIsNotWrittenOver)
{
    namespace fs = std::filesystem;
    const fs::path file(path(L"Ablage/Auftrag/0301.txt"));
    writeFile(L"Ablage/Auftrag/0301.txt", "Protokoll\r\n");
    fs::permissions(file, fs::perms::none);
    // The other user must be able to pass through the test's own directory to reach the order
    // below it.
    fs::permissions(fs::path(dir()), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // The part that matters runs as a user without special rights, since a privileged one could
    // read the file in spite of its permissions.
    const TuvrinTesting::UnprivilegedUser user;
    // In a directory the user may write, a file can be replaced or removed even without any right
    // to the file itself. The refusals below must therefore come from saveProtocol.
    user.give(narrow(path(L"Ablage/Auftrag")));
    user.run([] {
        Position position(1, nullptr);
        EXPECT_EQ(position.loadProtocol(), L"");
        // The text alone looks like that of a position without a protocol; this flag tells the two
        // apart.
        EXPECT_TRUE(position.bProtocolUnreadable_);
        EXPECT_FALSE(position.saveProtocol(L"neu"));
        // An empty text would normally remove the file and must be refused here as well, or a
        // protocol nobody could see would be lost.
        EXPECT_FALSE(position.saveProtocol(L""));
    });
    // Gives the owner the right to read again, so the content can be compared.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(readFile(L"Ablage/Auftrag/0301.txt"), "Protokoll\r\n");
}

TEST_F(DataOrderTest, WithoutOpenOrderThereIsNoProtocolFile)
{
    // This fixture opens no order, so there is no directory to look in. Loading gives an empty
    // protocol, and saving a text is reported as failed because it would be lost. Saving an empty
    // text succeeds, as there is nothing to remove.
    Position position(0, nullptr);
    EXPECT_EQ(position.loadProtocol(), L"");
    EXPECT_TRUE(position.bProtocolEmpty_);
    EXPECT_FALSE(position.saveProtocol(L"Text"));
    EXPECT_TRUE(position.saveProtocol(L""));
}

} // namespace
