// The invoice settings record: its text templates with their placeholders and the name lists.
#include "data/DataInvoice.h"

#include "tests/data/BerlinTime.h"

#include "base/Convert.h"
#include "base/GermanLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>

#include <wx/arrstr.h>
#include <wx/datetime.h>

namespace {

using Zorvel::DataInvoice;

using ZorvelTesting::BerlinTime;

// "2023-03-16, Do." written independently of the code under test.
std::wstring documentDate(const wxDateTime& date)
{
    wchar_t text[32];
    // wxDateTime counts months from 0, so March comes as 2 and needs the +1 to print as 03. The
    // twelve characters of "2023-03-16, " and the terminator fit well within the 32.
    std::swprintf(text, 32, L"%04d-%02d-%02d, ", date.GetYear(), date.GetMonth() + 1, date.GetDay());
    return text + std::wstring(Tuvrin::germanWeekdayName(date.GetWeekDay(), true)) + L".";
}

// The default tolerance serves the tests that are not about it. It goes in as the text "20" and is
// shown as "20,0", since one decimal is kept.
std::wstring expand(const std::wstring& text, int days, const wxDateTime& order, const wchar_t* tolerance = L"20")
{
    return DataInvoice::expandPlaceholders(text, days, order, Decimal<1>(tolerance));
}

// Thursday, 16 March 2023, in the local time of the moment it is made.
wxDateTime orderDate()
{
    return wxDateTime(16, wxDateTime::Mar, 2023, 10, 30, 0);
}

TEST(DataInvoiceTemplates, FillsEveryPlaceholderInBothSpellings)
{
    // Stands before the dates are made, because wxDateTime turns calendar fields into a moment by
    // the local time in force at construction.
    BerlinTime berlin;
    // The table below holds a bare pointer into this string, so it must live and stay unchanged
    // until the loop has ended.
    const std::wstring today = documentDate(wxDateTime::Now());
    const struct {
        const wchar_t* text;
        const wchar_t* expanded;
    } cases[] = {
        {L"Rechungsbetrag zahlbar in Euro bis zum {DATUM_ZIEL} ohne Abzug von Skonto!",
         L"Rechungsbetrag zahlbar in Euro bis zum 2023-03-23, Do. ohne Abzug von Skonto!"},
        {L"{DATE_TARGET}", L"2023-03-23, Do."},
        {L"{DATUM_AUFTRAG}|{DATE_ORDER}", L"2023-03-16, Do.|2023-03-16, Do."},
        {L"{TAGE} Tage, {DAYS} days", L"7 Tage, 7 days"},
        {L"um {TOLERANZ}% ({TOLERANCE}%)", L"um 20,0% (20,0%)"},
        {L"Zeile{EOL}Zeile", L"Zeile\r\nZeile"},
        {L"{TAGE}{TAGE}", L"77"},                        // every occurrence
        {L"{eol}{DATUM_ZEIL}{Tage}", L"{eol}{DATUM_ZEIL}{Tage}"}, // only exact capitals count
        {L"EOL und TAGE ohne Klammer", L"EOL und TAGE ohne Klammer"},
        {L"{DATUM_HEUTE}", today.c_str()},
        {L"", L""},
    };
    // The term is 7 days for the whole table: Thursday, 16 March plus 7 is 23 March, again a
    // Thursday, which is why both dates end in "Do.".
    for (const auto& c : cases)
        EXPECT_EQ(expand(c.text, 7, orderDate()), c.expanded) << Tuvrin::toUtf8(c.text);
}

TEST(DataInvoiceTemplates, TermAndTolerance)
{
    // Without a term the target date is empty: the default condition then has two blanks.
    EXPECT_EQ(expand(L"bis zum {DATUM_ZIEL} ohne", 0, orderDate()), L"bis zum  ohne");
    // A negative term, which the sheet refuses, shows as its unsigned 32-bit value.
    EXPECT_EQ(expand(L"{TAGE}", -1, orderDate()), L"4294967295");
    // The date takes the term with its sign, unlike {TAGE} above: one day before Thursday the 16th
    // is Wednesday the 15th.
    EXPECT_EQ(expand(L"{DATUM_ZIEL}", -1, orderDate()), L"2023-03-15, Mi.");
    // A term that leaves the calendar (1970 to 3000) gives no date, and no toolkit assertion.
    EXPECT_EQ(expand(L"{DATUM_ZIEL}", INT_MAX, orderDate()), L"");
    // An invalid order date stands for today, so this case leaves the calendar at its lower end,
    // counted from the current date.
    EXPECT_EQ(expand(L"{DATUM_ZIEL}", INT_MIN, wxDateTime()), L"");
    EXPECT_EQ(expand(L"{TOLERANZ}", 7, orderDate(), L"12,5"), L"12,5");
    EXPECT_EQ(expand(L"{TOLERANZ}", 7, orderDate(), L"0"), L"0"); // the display form of zero
    EXPECT_EQ(expand(L"{TOLERANZ}", 7, orderDate(), L"1234,5"), L"1.234,5");
    // "Toleranz=20.0" of an old file reads as 200,0: "." is a thousands separator here.
    EXPECT_EQ(expand(L"{TOLERANZ}", 7, orderDate(), L"20.0"), L"200,0");
}

TEST(DataInvoiceTemplates, TargetDateCountsCalendarDaysAcrossClockChanges)
{
    BerlinTime berlin;
    // The night of 28 to 29 October 2023 has 25 hours: 24 hours after midnight are still the 28th.
    EXPECT_EQ(expand(L"{DATUM_ZIEL}", 1, wxDateTime(28, wxDateTime::Oct, 2023, 0, 0, 0)), L"2023-10-29, So.");
    // This night is an hour short: 24 hours after 23:30 on the 25th would be 00:30 on the 27th, so
    // a count in hours would skip a day here.
    EXPECT_EQ(expand(L"{DATUM_ZIEL}", 1, wxDateTime(25, wxDateTime::Mar, 2023, 23, 30, 0)), L"2023-03-26, So.");
    EXPECT_EQ(expand(L"{DATUM_ZIEL}", 28, wxDateTime(1, wxDateTime::Oct, 2023, 0, 0, 0)), L"2023-10-29, So.");
    // 2024 is a leap year with 366 days, so 365 days after 1 January is still 31 December. The
    // span crosses both clock changes.
    EXPECT_EQ(expand(L"{DATUM_ZIEL}", 365, wxDateTime(1, wxDateTime::Jan, 2024, 0, 0, 0)), L"2024-12-31, Di.");
}

TEST(DataInvoiceTemplates, InvalidOrderDateStandsForToday)
{
    BerlinTime berlin;
    // The time is taken before and after the expansion, so a midnight between the two cannot fail
    // the test: the text has to fit one of them.
    const wxDateTime before = wxDateTime::Now();
    const std::wstring text = expand(L"{DATUM_AUFTRAG} {DATUM_ZIEL}", 7, wxDateTime());
    const wxDateTime after = wxDateTime::Now();
    const auto expected = [](const wxDateTime& now) {
        return documentDate(now) + L" " + documentDate(now + wxDateSpan::Days(7));
    };
    EXPECT_TRUE(text == expected(before) || text == expected(after)) << Tuvrin::toUtf8(text);
}

TEST(DataInvoiceTemplates, EachGetterExpandsItsOwnTemplateWithTheBlocksTerm)
{
    DataInvoice invoice;
    DataInvoice::TypeInvoice& block = invoice.oTypeInvoice_;
    block.Laufzeit = 3;
    block.Bedingung = L"Bedingung {TAGE}";
    block.Bestaetigung = L"Bestaetigung {TAGE}";
    block.BedingungBar = L"Bar {TAGE}";
    block.BedingungUnbar = L"Unbar {TAGE}";
    block.BedingungElektronisch = L"Elektronisch {TAGE}";
    // This template asks for the tolerance rather than the days, so the test also sees that
    // argument arrive: 5 is shown as "5,0".
    block.BestaetigungElektronisch = L"Maschinell {TOLERANZ}";
    const Decimal<1> tolerance(L"5");
    // Calls through the base type show that the property prefix follows the actual object: the
    // same method gives "TypeInvoice_" here but "Type_" for a plain Type.
    const DataInvoice::Type& base = block;
    EXPECT_EQ(base.getCondition(tolerance, orderDate()), L"Bedingung 3");
    EXPECT_EQ(base.getConfirmation(tolerance, orderDate()), L"Bestaetigung 3");
    EXPECT_EQ(block.getConditionCash(tolerance, orderDate()), L"Bar 3");
    EXPECT_EQ(block.getConditionNonCash(tolerance, orderDate()), L"Unbar 3");
    EXPECT_EQ(block.getConditionElectronic(tolerance, orderDate()), L"Elektronisch 3");
    EXPECT_EQ(block.getConfirmationElectronic(tolerance, orderDate()), L"Maschinell 5,0");

    invoice.oTypeOffer_.Laufzeit = 28;
    invoice.oTypeOffer_.Bedingung = L"{TAGE}";
    EXPECT_EQ(invoice.oTypeOffer_.getCondition(tolerance, orderDate()), L"28");

    EXPECT_EQ(DataInvoice::Type().getPropertyName(L"Laufzeit"), L"Type_Laufzeit");
    EXPECT_EQ(base.getPropertyName(L"Laufzeit"), L"TypeInvoice_Laufzeit");
    EXPECT_EQ(static_cast<const DataInvoice::Type&>(invoice.oTypeOffer_).getPropertyName(L"Bedingung"),
              L"TypeOffer_Bedingung");
}

TEST(DataInvoiceRecord, ConstructionValuesAndNameLists)
{
    // A fresh record holds blanks and zeros. Its term of 0 is the case in which {DATUM_ZIEL}
    // expands to nothing.
    const DataInvoice invoice;
    EXPECT_EQ(invoice.oBilling_.Waehrungssymbol, L"");
    EXPECT_TRUE(invoice.oBilling_.ZE_Name.empty());
    EXPECT_EQ(invoice.oBilling_.Toleranz, Zorvel::zeroDecimal1);
    EXPECT_EQ(invoice.oTypeInvoice_.Laufzeit, 0);
    EXPECT_EQ(invoice.oTypeOffer_.Bedingung, L"");
    EXPECT_EQ(invoice.oVatRate_.A, Zorvel::zeroDecimal1);
    EXPECT_EQ(invoice.oVatRate_.Z, Zorvel::zeroDecimal1);

    const wxArrayString methods = DataInvoice::paymentMethodNames();
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(methods.size(), 4u);
    EXPECT_EQ(methods[0], L"(Unbekannt)");
    EXPECT_EQ(methods[1], L"Bar");
    EXPECT_EQ(methods[2], L"Elektronisch");
    EXPECT_EQ(methods[3], L"Unbar");

    const wxArrayString types = DataInvoice::documentTypeNames();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], L"Angebot");
    EXPECT_EQ(types[1], L"Rechnung");
}

} // namespace
