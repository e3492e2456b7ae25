#include "orders/DataOrder.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/GermanLocale.h"
#include "base/Strings.h"
#include "data/DataArticle.h"
#include "data/DataInvoice.h"
#include "data/FormatNumber2.h"
#include "data/ProviderArticle.h"
#include "data/ProviderInvoice.h"
#include "data/StoreAccess.h"
#include "data/Util.h"
#include "orders/Order.h"
#include "orders/OrderId.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include <wx/datetime.h>

namespace Zorvel {

namespace {

// Position dates in the order data file and the lists.
const wchar_t* const storedDateFormat = L"%Y-%m-%d %H:%M";

// The letters of the summary lines of kinds 0 to 6.
constexpr wchar_t summaryLetters[] = {L'A', L'B', L'C', L'D', L'E', L'F', L'Z'};
constexpr std::uint32_t letterLines = 7;
constexpr std::uint32_t totalLine = 7;

// The end tag that closes the protocol head; it counts only right after a line end.
constexpr std::wstring_view protocolEndTag = L"EOT";
constexpr std::wstring_view endTagLine = L"\r\nEOT";

// The date and the time of day of a position in its summary text.
const wchar_t* const summaryDateFormat = L"%Y-%m-%d, %a.";
const wchar_t* const summaryTimeFormat = L"%H:%M";

// The stored date "yyyy-mm-dd hh:mm" as its summary text shows it (summaryDateFormat
// "%Y-%m-%d, %a." and summaryTimeFormat "%H:%M"), read without the toolkit's parser, which is
// slow. Only for a text of exactly that form with a valid date between 1971 and 2037 and a time
// that exists in the local time zone (one that the change to summer time skips is moved by the
// toolkit): getDateTime gives then exactly that local time. False for every other text, which
// getDateTime reads.
bool storedDateTexts(const std::wstring& stored, std::wstring& date, std::wstring& timeOfDay)
{
    constexpr std::wstring_view form = L"0000-00-00 00:00";
    if (stored.size() != form.size())
        return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const bool digit = stored[i] >= L'0' && stored[i] <= L'9';
        if (form[i] == L'0' ? !digit : stored[i] != form[i])
            return false;
    }
    const auto number = [&](std::size_t pos, std::size_t count) {
        int value = 0;
        for (std::size_t i = pos; i < pos + count; ++i)
            value = value * 10 + (stored[i] - L'0');
        return value;
    };
    // The positions of an order mostly share their date: the last answer is kept, for the time
    // zone it was found in, since asking the C library looks at the zone file every time.
    struct Checked {
        std::wstring stored;
        std::string zone;
        int weekday = -1; // -1: no such local time
    };
    static thread_local Checked last;
    const char* zone = std::getenv("TZ");
    const std::string_view zoneName = zone ? zone : "\n"; // no TZ: an impossible zone name
    if (last.stored != stored || last.zone != zoneName) {
        std::tm local{};
        local.tm_year = number(0, 4) - 1900;
        local.tm_mon = number(5, 2) - 1;
        local.tm_mday = number(8, 2);
        local.tm_hour = number(11, 2);
        local.tm_min = number(14, 2);
        local.tm_isdst = -1;
        std::tm normalised = local;
        const bool exists = local.tm_year >= 71 && local.tm_year <= 137 && local.tm_mon >= 0 && local.tm_mon <= 11 &&
                            local.tm_mday >= 1 && local.tm_hour <= 23 && local.tm_min <= 59 &&
                            std::mktime(&normalised) != static_cast<std::time_t>(-1) &&
                            normalised.tm_year == local.tm_year && normalised.tm_mon == local.tm_mon &&
                            normalised.tm_mday == local.tm_mday && normalised.tm_hour == local.tm_hour &&
                            normalised.tm_min == local.tm_min; // else a day beyond the month's end, or a skipped time
        last = {stored, std::string(zoneName), exists ? normalised.tm_wday : -1};
    }
    if (last.weekday < 0)
        return false;
    // The formats show these very digits, and the weekday.
    date.assign(stored, 0, 10);
    date += L", ";
    date += Tuvrin::germanWeekdayName(last.weekday, true);
    date += L'.';
    timeOfDay.assign(stored, 11, 5);
    return true;
}

// A time of day "hh:mm" as minutes (minutes above 59 count as they are, as the duration
// functions read them); nothing for every other text.
std::optional<std::uint32_t> clockMinutes(const std::wstring& text)
{
    const auto digit = [&text](std::size_t i) { return text[i] >= L'0' && text[i] <= L'9'; };
    if (text.size() != 5 || text[2] != L':' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
        return std::nullopt;
    const auto value = [&text](std::size_t i) {
        return static_cast<std::uint32_t>((text[i] - L'0') * 10 + text[i + 1] - L'0');
    };
    return value(0) * 60 + value(3);
}

// Hours and minutes, how a duration format begins that the position's summary uses.
constexpr std::wstring_view durationLead = L"%H:%M";

// Whether a duration in the format reads back as the same duration: hours and minutes first, and
// after them only plain characters that do not break the line.
bool readsBackWhole(std::wstring_view format)
{
    return format.starts_with(durationLead) &&
           format.find_first_of(L"%\r\n\u2028\u2029", durationLead.size()) == std::wstring_view::npos;
}

// The summed minutes of periods that are all "hh:mm" to "hh:mm", each ending on the next day when
// it ends before its begin: what the duration functions compute for them, without a text per
// period. Nothing when a period has another form.
std::optional<std::uint32_t> periodMinutes(const DataOrder::Position::Periods& periods)
{
    constexpr std::uint32_t minutesPerDay = 24 * 60;
    std::uint32_t total = 0;
    for (const auto& [begin, end] : periods) {
        const std::optional<std::uint32_t> from = clockMinutes(begin);
        const std::optional<std::uint32_t> to = clockMinutes(end);
        if (!from || !to)
            return std::nullopt;
        total += *to >= *from ? *to - *from : (*to + minutesPerDay - *from % minutesPerDay) % minutesPerDay;
    }
    return total;
}

// The summary line of a VAT letter; letterLines for a blank.
std::uint32_t lineOfLetter(wchar_t letter)
{
    const auto* end = std::end(summaryLetters);
    return static_cast<std::uint32_t>(std::find(std::begin(summaryLetters), end, letter) - std::begin(summaryLetters));
}

// The rates of kinds 0 to 6, in the order of summaryLetters.
std::vector<Decimal<1>> ratesOf(const DataInvoice& invoice)
{
    const DataInvoice::VatRate& rate = invoice.oVatRate_;
    return {rate.A, rate.B, rate.C, rate.D, rate.E, rate.F, rate.Z};
}

// |amount| x (1 + |rate| / 100), rounded up: no summary line that holds the amount can have a
// larger gross amount on its account (a line rounds its gross amount once, half to even). False
// when it lies beyond the range.
bool grossBound(const Decimal<6>& amount, const Decimal<1>& rate, std::int64_t& bound)
{
    constexpr std::int64_t one = Decimal<6>::scale;
    // A rate in tenths of a percent is rate / 1000 at six fraction digits.
    constexpr std::int64_t tenthOfPercent = one / (Decimal<1>::scale * 100);
    const std::int64_t amountRaw = amount.getUnbiased();
    const std::int64_t rateRaw = rate.getUnbiased();
    if (amountRaw == INT64_MIN || rateRaw == INT64_MIN)
        return false;
    std::int64_t factor = 0;
    if (__builtin_mul_overflow(rateRaw < 0 ? -rateRaw : rateRaw, tenthOfPercent, &factor) ||
        __builtin_add_overflow(factor, one, &factor))
        return false;
    const MultDivResult gross = checkedMultDiv(amountRaw < 0 ? -amountRaw : amountRaw, factor, one);
    const std::int64_t roundedUp = factor == one ? 0 : 1;
    return !gross.bOverflow_ && !__builtin_add_overflow(gross.iValue_, roundedUp, &bound);
}

// A sum of figures of the order. One beyond the range keeps the sum beyond: an amount of the
// other sign would otherwise bring it back to a number that looks true. A sum that leaves the
// range is held at the limit by the addition itself.
Decimal<6> keptSum(const Decimal<6>& sum, const Decimal<6>& amount)
{
    if (DataOrder::beyondRange(sum))
        return sum;
    if (DataOrder::beyondRange(amount))
        return amount;
    return sum + amount;
}

} // namespace

std::wstring formatDateTime(const wxDateTime& dateTime, const std::wstring& format)
{
    wxDateTime::Tm parts = dateTime.GetTm();
    std::tm local{};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.mon;
    local.tm_mday = parts.mday;
    local.tm_hour = parts.hour;
    local.tm_min = parts.min;
    local.tm_sec = parts.sec;
    local.tm_wday = parts.GetWeekDay();
    return Tuvrin::formatTm(local, format);
}

// ---- DataOrder

DataOrder::DataOrder() = default;

DataOrder::~DataOrder() = default;

DataOrder::Position* DataOrder::addPosition()
{
    if (oPositions_.size() >= maxPositions)
        return nullptr;
    const auto index = static_cast<std::uint32_t>(oPositions_.size());
    oPositions_.push_back(std::make_unique<Position>(index, this));
    return oPositions_.back().get();
}

DataOrder::Position* DataOrder::getPosition(const std::uint32_t& index) const
{
    if (index >= maxPositions || index >= oPositions_.size())
        return nullptr;
    for (const auto& position : oPositions_) {
        if (position && position->uIndex_ == index)
            return position.get();
    }
    return nullptr;
}

bool DataOrder::removePosition(const std::uint32_t& index)
{
    if (index >= oPositions_.size())
        return false;
    const auto found = std::find_if(oPositions_.begin(), oPositions_.end(),
                                    [&](const auto& position) { return position && position->uIndex_ == index; });
    if (found == oPositions_.end())
        return false;
    oPositions_.erase(found);
    return true;
}

void DataOrder::clearPositions()
{
    oPositions_.clear();
}

Decimal<6> DataOrder::getBalance(const std::uint32_t& index) const
{
    return index < oPositions_.size() ? runningBalances(index + std::size_t{1}).back() : zeroDecimal6;
}

std::vector<Decimal<6>> DataOrder::getBalances() const
{
    return runningBalances(oPositions_.size());
}

std::vector<Decimal<6>> DataOrder::runningBalances(const std::size_t& count) const
{
    // What getPosition finds for each index, in one pass over the list.
    std::vector<const Position*> byIndex(std::min<std::size_t>(oPositions_.size(), maxPositions), nullptr);
    for (const auto& position : oPositions_) {
        if (position && position->uIndex_ < byIndex.size() && !byIndex[position->uIndex_])
            byIndex[position->uIndex_] = position.get();
    }
    std::vector<Decimal<6>> balances;
    balances.reserve(count);
    Decimal<6> balance = zeroDecimal6;
    for (std::size_t index = 0; index < count; ++index) {
        const Position* position = index < byIndex.size() ? byIndex[index] : nullptr;
        if (position && !position->Ausblenden)
            balance = keptSum(balance, position->getPriceTotal());
        balances.push_back(balance);
    }
    return balances;
}

std::vector<DataOrder::Summary> DataOrder::getSummaries() const
{
    std::vector<Summary> lines;
    for (std::uint32_t kind = 0; kind <= totalLine; ++kind)
        lines.emplace_back(kind);

    for (const auto& position : oPositions_) {
        if (!position || position->Ausblenden)
            continue;
        const std::uint32_t line = lineOfLetter(position->getVatType());
        if (line < letterLines)
            lines[line].oNet_ = keptSum(lines[line].oNet_, position->getPriceTotal());
    }

    if (const DataInvoice* invoice = StoreAccess::getInvoiceData()) {
        const std::vector<Decimal<1>> rates = ratesOf(*invoice);
        for (std::uint32_t kind = 0; kind < letterLines; ++kind)
            lines[kind].oRate_ = rates[kind];
    }

    Summary& total = lines[totalLine];
    for (std::uint32_t kind = 0; kind < letterLines; ++kind) {
        Summary& line = lines[kind];
        line.cLetter_ = summaryLetters[kind];
        // rate / 100 at six digits is exact for every percent with one fraction digit.
        const Decimal<6> factor = Decimal<6>::fromUnbiased(line.oRate_) / Decimal<6>(100) + Decimal<6>(1);
        // A net amount beyond the range gives no gross and no tax either.
        line.oGross_ = beyondRange(line.oNet_) ? line.oNet_ : line.oNet_ * factor;
        line.oTax_ = beyondRange(line.oGross_) ? line.oGross_ : line.oGross_ - line.oNet_;
        total.oNet_ = keptSum(total.oNet_, line.oNet_);
        total.oTax_ = keptSum(total.oTax_, line.oTax_);
        total.oGross_ = keptSum(total.oGross_, line.oGross_);
    }
    total.bTotal_ = true;
    return lines;
}

bool DataOrder::amountsInRange(const Position& edited) const
{
    return boundInRange(&edited);
}

bool DataOrder::amountsInRange() const
{
    return boundInRange(nullptr);
}

bool DataOrder::beyondRange(const Decimal<6>& figure)
{
    return figure.getUnbiased() == INT64_MAX || figure.getUnbiased() == INT64_MIN;
}

bool DataOrder::boundInRange(const Position* edited) const
{
    const ProviderInvoice* invoice = StoreAccess::getInvoiceProvider();
    bool replaced = false;
    std::int64_t bound = 0;
    for (const auto& stored : oPositions_) {
        const Position* position = stored.get();
        if (position && edited && !replaced && position->uIndex_ == edited->uIndex_) {
            position = edited;
            replaced = true;
        }
        if (!position || position->Ausblenden)
            continue;
        // The letter the stored position gets: a rate no letter holds counts as tax-free.
        const Decimal<1> rate = position->getArticleVat();
        const bool lettered = invoice && invoice->getVatLetter(rate) != L'Z';
        // An amount beyond the range is held at the limit, which the bound then reaches.
        std::int64_t gross = 0;
        if (!grossBound(position->getPriceTotal(), lettered ? rate : zeroDecimal1, gross) ||
            __builtin_add_overflow(bound, gross, &bound))
            return false;
    }
    return bound < INT64_MAX;
}

// ---- DataOrder::Summary

DataOrder::Summary::Summary(const std::uint32_t& kind)
    : uKind_(kind)
{
}

std::wstring DataOrder::Summary::getLabel() const
{
    return bTotal_ ? std::wstring(L"Summe") : std::wstring(1, cLetter_);
}

// ---- DataOrder::Position: article fall-backs and money

DataOrder::Position::Position(const std::uint32_t& index, DataOrder* order)
    : uIndex_(index)
    , oOrder_(order)
{
}

const DataArticle* DataOrder::Position::findArticle() const
{
    ProviderArticle* articles = StoreAccess::getArticleProvider();
    return articles ? articles->findArticle(ArtikelNummer) : nullptr;
}

std::wstring DataOrder::Position::getArticleNumber() const
{
    return findArticle() ? ArtikelNummer : std::wstring();
}

std::wstring DataOrder::Position::getArticleText() const
{
    if (!ArtikelText.empty())
        return ArtikelText;
    const DataArticle* article = findArticle();
    return article ? article->Beschreibung : std::wstring();
}

Decimal<1> DataOrder::Position::getArticleVat() const
{
    if (ArtikelMwSt != zeroDecimal1)
        return ArtikelMwSt;
    const DataArticle* article = findArticle();
    return article ? article->MWSt : zeroDecimal1;
}

Decimal<6> DataOrder::Position::getPriceUnit() const
{
    if (Einzelpreis != zeroDecimal6)
        return Einzelpreis;
    const DataArticle* article = findArticle();
    return article ? article->Einzelpreis : zeroDecimal6;
}

Decimal<6> DataOrder::Position::getPriceTotal() const
{
    const Decimal<6> price = getPriceUnit();
    // A quantity or price read beyond the range is held at the limit: its product with a
    // quantity below 1 would look like a true amount.
    const bool factorBeyond = DataOrder::beyondRange(Menge) || DataOrder::beyondRange(price);
    if (factorBeyond && Menge != zeroDecimal6 && price != zeroDecimal6)
        return Decimal<6>::fromUnbiased((Menge < zeroDecimal6) != (price < zeroDecimal6) ? INT64_MIN : INT64_MAX);
    return Menge * price;
}

std::wstring DataOrder::Position::getArticleUnit() const
{
    if (Menge == zeroDecimal6 && getPriceUnit() == zeroDecimal6)
        return {};
    const DataArticle* article = findArticle();
    return article ? article->Einheit : std::wstring();
}

wchar_t DataOrder::Position::getVatType() const
{
    if (getPriceUnit() == zeroDecimal6)
        return L' ';
    ProviderInvoice* invoice = StoreAccess::getInvoiceProvider();
    if (!invoice)
        return L'Z';
    // The stored percent decides, not the article's: the data file stores the effective one.
    return invoice->getVatLetter(ArtikelMwSt);
}

Decimal<6> DataOrder::Position::getBalance() const
{
    return oOrder_ ? oOrder_->getBalance(uIndex_) : zeroDecimal6;
}

// ---- DataOrder::Position: date, periods, technicians and texts

wxDateTime DataOrder::Position::getDateTime() const
{
    const wxDateTime now = wxDateTime::Now();
    wxDateTime dateTime = now;
    if (!Datum.empty()) {
        // A text that holds less than the whole format (a bare date) keeps the current time.
        const wxString text(Datum);
        wxString::const_iterator end;
        wxDateTime parsed;
        if (parsed.ParseFormat(text, storedDateFormat, now, &end))
            dateTime = parsed;
    }
    dateTime.SetSecond(0);
    return dateTime;
}

DataOrder::Position::Period DataOrder::Position::getLastPeriod() const
{
    return Zeitraeume.empty() ? Period() : Zeitraeume.back();
}

std::wstring DataOrder::Position::getDurationTotal(const std::wstring& format) const
{
    if (Zeitraeume.empty() || format.empty())
        return L"00:00";
    const std::optional<std::uint32_t> minutes = readsBackWhole(format) ? periodMinutes(Zeitraeume) : std::nullopt;
    if (minutes) {
        // The duration functions write hours and minutes with at least two digits and the rest of
        // such a format as it is.
        std::wstring text = formatNumber2(*minutes / 60);
        text += L':';
        text += formatNumber2(*minutes % 60);
        return text.append(format, durationLead.size());
    }
    std::vector<std::wstring> durations;
    durations.reserve(Zeitraeume.size());
    for (const Period& period : Zeitraeume)
        durations.push_back(Util::timeDifference(period.first, period.second, format));
    return Util::timeSum(durations, format);
}

std::wstring DataOrder::Position::periodsToString() const
{
    std::size_t size = 0;
    for (const Period& period : Zeitraeume)
        size += period.first.size() + period.second.size() + 2;
    std::wstring text;
    text.reserve(size);
    for (const Period& period : Zeitraeume) {
        text += period.first;
        text += L'-';
        text += period.second;
        text += L'|';
    }
    return Tuvrin::trimRight(std::move(text), L"|");
}

void DataOrder::Position::setPeriodsFromString(const std::wstring& text)
{
    Periods periods;
    periods.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), L'|')) + 1);
    Tuvrin::forEachPiece(text, L"|", [&periods](std::wstring_view piece) {
        std::wstring_view times[2];
        std::size_t count = 0;
        Tuvrin::forEachPiece(piece, L"-", [&](std::wstring_view time) {
            if (count < 2)
                times[count] = time;
            ++count;
        });
        if (count == 2)
            periods.emplace_back(times[0], times[1]);
    });
    Zeitraeume = std::move(periods);
}

DataOrder::Position::Periods DataOrder::Position::setPeriods(const std::vector<std::wstring>& times)
{
    Periods periods;
    if (times.empty() || times.size() % 2 != 0)
        return periods;
    for (std::size_t i = 0; i < times.size(); i += 2)
        periods.emplace_back(times[i], times[i + 1]);
    return periods;
}

std::wstring DataOrder::Position::techniciansToString(const std::wstring& separator) const
{
    std::size_t size = 0;
    for (const std::wstring& technician : Techniker)
        size += technician.size() + separator.size();
    std::wstring text;
    text.reserve(size);
    for (const std::wstring& technician : Techniker) {
        text += technician;
        text += separator;
    }
    return Tuvrin::trimRight(std::move(text), separator);
}

void DataOrder::Position::setTechniciansFromString(const std::wstring& text, const std::wstring& separator)
{
    // The pieces of Tuvrin::split, each made once in its place.
    std::size_t count = 0;
    Tuvrin::forEachPiece(text, separator, [&count](std::wstring_view) { ++count; });
    std::vector<std::wstring> technicians;
    technicians.reserve(count);
    Tuvrin::forEachPiece(text, separator, [&technicians](std::wstring_view piece) { technicians.emplace_back(piece); });
    Techniker = std::move(technicians);
}

std::wstring DataOrder::Position::buildSummaryText(const bool& force) const
{
    if (!force && !Zusammenfassung.empty())
        return Zusammenfassung;

    std::wstring text;
    std::wstring timeOfDay;
    if (!storedDateTexts(Datum, text, timeOfDay)) {
        const wxDateTime dateTime = getDateTime();
        text = formatDateTime(dateTime, summaryDateFormat);
        timeOfDay = formatDateTime(dateTime, summaryTimeFormat);
    }
    const std::wstring technicians = techniciansToString(L"+");
    if (!technicians.empty()) {
        text += L'/';
        text += technicians;
    }

    const Period none;
    const auto& [begin, end] = Zeitraeume.empty() ? none : Zeitraeume.back(); // getLastPeriod()
    text += L": ";
    if (begin.empty() || end.empty()) {
        text += timeOfDay;
    } else if (begin != end) {
        text += begin;
        text += L" - ";
        text += end;
        text += L" Uhr (";
        text += getDurationTotal(L"%H:%Mh");
        text += L')';
        return text;
    } else {
        text += begin;
    }
    return text += L" Uhr";
}

std::wstring DataOrder::Position::getDescription()
{
    const DataArticle* article = findArticle();
    const std::wstring& articleText = ArtikelText.empty() && article ? article->Beschreibung : ArtikelText;
    const std::wstring head = getProtocolHead();
    const std::wstring summary = buildSummaryText(false);
    std::wstring text;
    text.reserve(ArtikelNummer.size() + articleText.size() + head.size() + summary.size() + 6);
    if (article)
        text += ArtikelNummer;
    text += L' ';
    text += articleText;
    text += L"\r\n";
    if (!head.empty()) {
        text += head;
        text += L"\r\n";
    }
    // Returned as the variable, not as the result of +=: a protocol of megabytes is not copied.
    text += summary;
    return text;
}

// ---- DataOrder::Position: protocol file

std::wstring DataOrder::Position::protocolName() const
{
    const Order* order = Order::oCurrent_;
    if (!order || !isValidOrderId(order->sId_))
        return {};
    return Order::protocolFileName(order->uNumber_, uIndex_);
}

std::wstring DataOrder::Position::loadProtocol()
{
    bProtocolEmpty_ = true;
    bProtocolUnreadable_ = false;
    const std::wstring name = protocolName();
    if (name.empty())
        return {};
    const Tuvrin::Directory& directory = Order::oCurrent_->heldDirectory();
    std::wstring protocol;
    // A folder at the name is no protocol: no write replaces a folder and no removal takes one.
    bProtocolUnreadable_ = directory.readTextFile(name, protocol) == Tuvrin::Directory::ReadResult::Unreadable &&
                           directory.kindOf(name) != Tuvrin::Directory::Kind::Directory;
    const std::size_t last = protocol.find_last_not_of(Tuvrin::whiteSpaceW);
    protocol.erase(last == std::wstring::npos ? 0 : last + 1);
    protocol.erase(0, protocol.find_first_not_of(Tuvrin::whiteSpaceW));
    bProtocolEmpty_ = protocol.empty();
    return protocol;
}

bool DataOrder::Position::saveProtocol(const std::wstring& text) const
{
    const std::wstring name = protocolName();
    if (name.empty())
        return text.empty();
    const Order& order = *Order::oCurrent_;
    if (bProtocolUnreadable_ || !order.checkDirectoryHeld())
        return false;
    // Written and removed in the directory held, so that nothing goes where another program may
    // have made the order's path lead since the check.
    const Tuvrin::Directory& directory = order.heldDirectory();
    if (text.empty())
        return directory.kindOf(name) == Tuvrin::Directory::Kind::Directory || directory.removeFile(name);
    return directory.writeTextFile(name, Util::normalizeLineEnds(Tuvrin::trimRight(text)) + L"\r\n");
}

std::wstring DataOrder::Position::getProtocolHead()
{
    std::wstring protocol = loadProtocol();
    if (protocol.starts_with(protocolEndTag))
        return {};
    const std::size_t end = protocol.find(endTagLine);
    if (end != std::wstring::npos)
        protocol.resize(end);
    return protocol;
}

} // namespace Zorvel
