#pragma once
// The order record: the in-memory form of one order number, a few header values and up to 100
// positions. A position names an article of the article list or a free work item; the values
// the panels and documents show (unit price, text, VAT percent, unit) fall back to the article
// list whenever the position holds no own value. The fall-backs are looked up anew on every
// call, so a changed article list shows at once.
//
// The record also computes the money figures of the order number: the VAT letter of each
// position, the VAT summary (one line per letter A to F and Z plus the total line) and the
// running balance beside each position. Amounts have six fraction digits, VAT percentages one.
//
// The order data file (ProviderOrder) fills and stores the record; a position's protocol text
// lives in a file of its own in the order directory.
#include "data/Data.h"
#include "data/Decimal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class wxDateTime;

namespace Zorvel {

class DataArticle;

class DataOrder : public Data {
public:
    class Position;
    class Summary;

    // An order number holds at most this many positions, indices 0 to 99.
    static constexpr std::uint32_t maxPositions = 100;

    DataOrder();
    ~DataOrder() override;
    DataOrder(const DataOrder&) = delete;
    DataOrder& operator=(const DataOrder&) = delete;

    // A new position at the end of the list, with the next index and this order as owner; null
    // when the order is full.
    Position* addPosition();
    // The first position in list order with that index; null when the index is not below the
    // number of positions (while indices have a gap after removePosition, too).
    Position* getPosition(const std::uint32_t& index) const;
    // Deletes the position with that index. The others keep their indices: the caller
    // renumbers them. False when the index is not below the number of positions or no
    // position has it.
    bool removePosition(const std::uint32_t& index);
    // Deletes every position.
    void clearPositions();

    // The sum of the totals of the visible positions with the indices 0 to index; 0 when the
    // index is not below the number of positions. Once a sum lies beyond the range, so do the
    // balances after it (beyondRange).
    Decimal<6> getBalance(const std::uint32_t& index) const;
    // getBalance of every index below the number of positions, all in one pass.
    std::vector<Decimal<6>> getBalances() const;
    // The eight summary lines, computed anew: kinds 0 to 6 for the letters A to F and Z, kind 7
    // the total line. Rates come from the invoice settings (all 0 without them). An amount that
    // cannot be computed inside the range lies beyond it (beyondRange), and so do the amounts
    // computed from it.
    std::vector<Summary> getSummaries() const;
    // Whether the money figures stay inside the range of the amounts with `edited` in place of
    // the position of its index, once the order is stored (the file keeps each position's
    // effective VAT rate): every position's amount, each line's net, tax and gross amount, the
    // totals and the running balances. Beyond it a figure would be held at the limit and the
    // invoice would show a wrong tax. They are bounded by the sum, over the visible positions,
    // of each amount times (1 + the rate of its VAT letter / 100); for amounts and rates above
    // 0 that sum is the gross total itself. The limit itself counts as beyond: it is where a
    // figure beyond the range is held (see beyondRange).
    bool amountsInRange(const Position& edited) const;
    // The same for the record as it stands (a file edited outside, or an article's price changed
    // since the positions were stored, may have taken it beyond).
    bool amountsInRange() const;
    // Whether a figure of the order (a position's amount, a running balance, an amount of the
    // summary) lies beyond the range of the amounts. Such a figure is held at the limit of its
    // sign, and every sum and summary amount computed from it is held there too, so it never
    // turns back into a number that looks true; the panels show it as beyond the range.
    static bool beyondRange(const Decimal<6>& figure);

    std::int32_t Aussteller = 0;  // issuing technician: index into the issuer list
    Decimal<6> Limit;             // the customer's price limit, compared with the gross total
    std::wstring Bezahlmethode;   // payment method name
    std::wstring Typ;             // document type, "Rechnung" or "Angebot"
    // Owned; in insertion order, which the data file reader makes index order.
    std::vector<std::unique_ptr<Position>> oPositions_;

private:
    // The balances of the indices 0 to count - 1 (count not above the number of positions).
    std::vector<Decimal<6>> runningBalances(const std::size_t& count) const;
    // amountsInRange with `edited` (may be null) in place of the position of its index.
    bool boundInRange(const Position* edited) const;
};

class DataOrder::Position : public Data {
public:
    // A time period: begin and end, normally times of day "hh:mm".
    using Period = std::pair<std::wstring, std::wstring>;
    using Periods = std::vector<Period>;

    // A default position with its index (0 to 99) and its order (may be null).
    Position(const std::uint32_t& index, DataOrder* order);

    // ArtikelNummer when the article list holds it, otherwise empty.
    std::wstring getArticleNumber() const;
    // The own text, else the article's description, else empty.
    std::wstring getArticleText() const;
    // The own percent when not 0, else the article's, else 0.
    Decimal<1> getArticleVat() const;
    // The own unit price when not 0, else the article's, else 0.
    Decimal<6> getPriceUnit() const;
    // Menge times the unit price; beyond the range (beyondRange) when either is.
    Decimal<6> getPriceTotal() const;
    // The article's unit; empty without article, and when quantity and price are both 0.
    std::wstring getArticleUnit() const;
    // The VAT letter: a blank when the unit price is 0, "Z" without invoice settings, otherwise
    // the letter whose rate equals the stored ArtikelMwSt ("Z" when none does).
    wchar_t getVatType() const;
    // The order's running balance up to this position; 0 without order.
    Decimal<6> getBalance() const;

    // Datum ("%Y-%m-%d %H:%M") as local date and time, seconds 0; the current date and time
    // when Datum is empty or does not hold the whole format.
    wxDateTime getDateTime() const;
    // The last period; two empty texts when there is none.
    Period getLastPeriod() const;
    // The sum of the durations of all periods in the time format ("%H:%M"); "00:00" without
    // periods or format. A period ending before its begin ends on the next day.
    std::wstring getDurationTotal(const std::wstring& format) const;

    // The periods as stored in the data file: "08:00-12:00|13:00-16:30".
    std::wstring periodsToString() const;
    // Replaces the periods from such a text; a piece that is not exactly two texts around "-"
    // is skipped.
    void setPeriodsFromString(const std::wstring& text);
    // Periods made from the times taken pairwise; empty for no times or an odd number.
    static Periods setPeriods(const std::vector<std::wstring>& times);

    // The technician entries joined by the separator (none after the last).
    std::wstring techniciansToString(const std::wstring& separator) const;
    // Replaces the entries by the text cut at every character of the separator.
    void setTechniciansFromString(const std::wstring& text, const std::wstring& separator);

    // Zusammenfassung unless it is empty or `force` is set; otherwise built from the date, the
    // technicians and the periods: "2023-03-16, Do./AB+CD: 13:00 - 15:30 Uhr (04:30h)".
    std::wstring buildSummaryText(const bool& force) const;
    // Article number, " ", article text, "\r\n", the protocol head with "\r\n" when it is not
    // empty, then the summary text.
    std::wstring getDescription();

    // The position's protocol from its file in the directory the open order holds (Order.h),
    // never through a link at its name, trimmed; sets bProtocolEmpty_ and bProtocolUnreadable_ by
    // the result. Empty without open order or file, and for a file that cannot be read.
    std::wstring loadProtocol();
    // Writes the protocol file ("\r\n" line ends, one after the last line); an empty text
    // removes the file. False when the file cannot be written or removed, while
    // bProtocolUnreadable_ holds (a file whose text was not shown is never written over), and,
    // after the message of Order::checkDirectoryHeld, when the order directory is no longer at
    // its path.
    bool saveProtocol(const std::wstring& text) const;
    // The protocol up to the end tag: a line beginning with "EOT".
    std::wstring getProtocolHead();

    // Set by loadProtocol: true unless it read a non-empty protocol. Not stored in the data file.
    bool bProtocolEmpty_ = false;
    // Set by loadProtocol: the protocol file is there but could not be read (a link, a named
    // pipe, a file the user may not read or one too large to read; a folder is no protocol). Not
    // stored in the data file.
    bool bProtocolUnreadable_ = false;
    Decimal<6> Menge;                  // quantity
    std::wstring ArtikelNummer;        // article number; empty or unknown for a free item
    std::wstring ArtikelText;          // own text; empty: the article's
    Decimal<1> ArtikelMwSt;            // own VAT percent; 0: the article's
    std::wstring Datum;                // "%Y-%m-%d %H:%M"
    bool Ausblenden = false;           // hidden: counts in no summary and no balance
    bool Fixiert = false;              // kept and written back, evaluated nowhere
    Periods Zeitraeume;                // time periods
    Decimal<6> Einzelpreis;            // own unit price; 0: the article's
    std::wstring Zusammenfassung;      // own summary text; empty: built automatically
    std::vector<std::wstring> Techniker; // one entry per technician, as the editor stores it
    std::uint32_t uIndex_;             // 0 to 99: names the section and the protocol file
    DataOrder* oOrder_;                // the owning order, not owned; may be null

private:
    // The article of the article list with ArtikelNummer, or null.
    const DataArticle* findArticle() const;
    // The name of the protocol file in the open order's directory; empty without open order.
    std::wstring protocolName() const;
};

class DataOrder::Summary : public Data {
public:
    // Kinds 0 to 6 are the letters A to F and Z, kind 7 the total line.
    explicit Summary(const std::uint32_t& kind);

    // "Summe" for the total line, else the line's letter.
    std::wstring getLabel() const;

    Decimal<6> oGross_;
    bool bTotal_ = false;
    Decimal<6> oNet_;
    Decimal<6> oTax_;
    Decimal<1> oRate_;       // percent
    wchar_t cLetter_ = L' ';
    std::uint32_t uKind_;
};

// A date and time in local time through a strftime-style format, with the program's German
// weekday and month names whatever the toolkit's or the C library's locale say.
std::wstring formatDateTime(const wxDateTime& dateTime, const std::wstring& format);

} // namespace Zorvel
