#include "data/DataInvoice.h"

#include "base/Convert.h"
#include "base/GermanLocale.h"
#include "base/Strings.h"
#include "base/TimeType.h"

#include <algorithm>
#include <ctime>

#include <wx/arrstr.h>
#include <wx/datetime.h>

namespace Zorvel {

namespace {

// Noon of a local calendar day: adding whole days to it never meets a clock change.
std::tm localNoon(std::tm day)
{
    day.tm_hour = 12;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return day;
}

std::tm localNoon(const wxDateTime& date)
{
    wxDateTime::Tm parts = date.GetTm();
    std::tm day{};
    day.tm_year = parts.year - 1900;
    day.tm_mon = parts.mon;
    day.tm_mday = parts.mday;
    return localNoon(day);
}

// A document date, "2023-03-16, Do.", some calendar days after the given day, with the program's
// German weekday names. A day outside the calendar (1970 to 3000) gives the empty text; the
// toolkit's own date arithmetic would assert on the terms a damaged file can hold.
std::wstring documentDate(std::tm day, std::int64_t daysLater = 0)
{
    constexpr std::int64_t beyondTheCalendar = 1'000'000;
    day.tm_mday += static_cast<int>(std::clamp(daysLater, -beyondTheCalendar, beyondTheCalendar));
    return Tuvrin::TimeType(day).format(L"%Y-%m-%d, %a.", false);
}

} // namespace

std::wstring DataInvoice::Type::getCondition(const Decimal<1>& tolerance, const wxDateTime& orderDate) const
{
    return expandPlaceholders(Bedingung, Laufzeit, orderDate, tolerance);
}

std::wstring DataInvoice::Type::getConfirmation(const Decimal<1>& tolerance, const wxDateTime& orderDate) const
{
    return expandPlaceholders(Bestaetigung, Laufzeit, orderDate, tolerance);
}

std::wstring DataInvoice::Type::getPropertyName(const std::wstring& key) const
{
    return L"Type_" + key;
}

std::wstring DataInvoice::TypeInvoice::getPropertyName(const std::wstring& key) const
{
    return L"TypeInvoice_" + key;
}

std::wstring DataInvoice::TypeInvoice::getConditionCash(const Decimal<1>& tolerance, const wxDateTime& orderDate) const
{
    return expandPlaceholders(BedingungBar, Laufzeit, orderDate, tolerance);
}

std::wstring DataInvoice::TypeInvoice::getConditionNonCash(const Decimal<1>& tolerance, const wxDateTime& orderDate) const
{
    return expandPlaceholders(BedingungUnbar, Laufzeit, orderDate, tolerance);
}

std::wstring DataInvoice::TypeInvoice::getConditionElectronic(const Decimal<1>& tolerance, const wxDateTime& orderDate) const
{
    return expandPlaceholders(BedingungElektronisch, Laufzeit, orderDate, tolerance);
}

std::wstring DataInvoice::TypeInvoice::getConfirmationElectronic(const Decimal<1>& tolerance, const wxDateTime& orderDate) const
{
    return expandPlaceholders(BestaetigungElektronisch, Laufzeit, orderDate, tolerance);
}

std::wstring DataInvoice::TypeOffer::getPropertyName(const std::wstring& key) const
{
    return L"TypeOffer_" + key;
}

std::wstring DataInvoice::expandPlaceholders(const std::wstring& text, const int& days,
                                             const wxDateTime& orderDate, Decimal<1> tolerance)
{
    if (!Tuvrin::contains(text, L"{"))
        return text;

    const std::wstring toleranceText =
        Tuvrin::formatNumber(tolerance.formatFixedPoint(L"%0.1f"), 1, Tuvrin::userDefaultLocale());
    // A negative term, which the settings sheet refuses, shows as its unsigned 32-bit value.
    const std::wstring daysText = std::to_wstring(static_cast<std::uint32_t>(days));
    const std::tm today = localNoon(Tuvrin::TimeType::now().toTm(false));
    const std::tm order = orderDate.IsValid() ? localNoon(orderDate) : today;
    const std::wstring todayText = documentDate(today);
    const std::wstring orderText = documentDate(order);
    // Calendar days: the term ends on the right day also across a clock change.
    const std::wstring targetText = days == 0 ? std::wstring() : documentDate(order, days);

    return Tuvrin::replaceAll(
        {L"{EOL}", L"{TOLERANCE}", L"{TOLERANZ}", L"{DAYS}", L"{TAGE}", L"{DATE_TODAY}",
         L"{DATUM_HEUTE}", L"{DATE_ORDER}", L"{DATUM_AUFTRAG}", L"{DATE_TARGET}", L"{DATUM_ZIEL}"},
        {L"\r\n", toleranceText, toleranceText, daysText, daysText, todayText, todayText, orderText,
         orderText, targetText, targetText},
        text);
}

wxArrayString DataInvoice::paymentMethodNames()
{
    wxArrayString names;
    names.Add(L"(Unbekannt)");
    names.Add(L"Bar");
    names.Add(L"Elektronisch");
    names.Add(L"Unbar");
    return names;
}

wxArrayString DataInvoice::documentTypeNames()
{
    wxArrayString names;
    names.Add(L"Angebot");
    names.Add(L"Rechnung");
    return names;
}

} // namespace Zorvel
