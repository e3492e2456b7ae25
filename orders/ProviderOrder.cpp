#include "orders/ProviderOrder.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/INI.h"
#include "data/DataInvoice.h"
#include "data/FormatNumber2.h"
#include "data/ProjectInfo.h"
#include "data/ProviderEntityCustomer.h"
#include "data/StoreAccess.h"
#include "data/Util.h"
#include "guilib/MessageBox.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"

#include <string>
#include <vector>

namespace Zorvel {

namespace {

const wchar_t* const sectionRoot = L"";
const wchar_t* const defaultPaymentMethod = L"Elektronisch";
const wchar_t* const defaultType = L"Rechnung";
// What the reader gives a position without date; written back unchanged.
const wchar_t* const defaultDate = L"1970-01-01";

// The fixed-point forms of the data file: amounts and quantities, the limit, VAT percentages.
const wchar_t* const formatAmount = L"%0.6f";
const wchar_t* const formatLimit = L"%0.2f";
const wchar_t* const formatPercent = L"%0.1f";

// Technicians are joined by this separator in the data file.
const wchar_t* const technicianSeparator = L"|";

// The shell's folder icon of an order directory; the fallback folder is what Windows machines
// sharing the data have.
const wchar_t* const windowsSystemFolder = L"C:\\Windows\\system32";
const wchar_t* const shellIconLibrary = L"\\SHELL32.dll";
constexpr std::int32_t orderFolderIcon = 126;

// The invoice settings' default payment method, or "Elektronisch" when there is none.
std::wstring paymentMethodDefault()
{
    const DataInvoice* invoice = StoreAccess::getInvoiceData();
    if (invoice && !invoice->oBilling_.Standardbezahlmethode.empty())
        return invoice->oBilling_.Standardbezahlmethode;
    return defaultPaymentMethod;
}

// The customer record of the open order, or null.
DataEntityCustomer* openCustomer()
{
    const Order* order = Order::oCurrent_;
    return order && order->oCustomer_ ? order->oCustomer_->getData() : nullptr;
}

// The keys of a position section, made once, so that looking them up needs no text of its own.
// Listed, read and written in their sorted order, which is the order of the section's map.
struct PositionKeys {
    const std::wstring vat = L"ArtikelMwSt";
    const std::wstring number = L"ArtikelNummer";
    const std::wstring text = L"ArtikelText";
    const std::wstring hidden = L"Ausblenden";
    const std::wstring date = L"Datum";
    const std::wstring price = L"Einzelpreis";
    const std::wstring fixed = L"Fixiert";
    const std::wstring quantity = L"Menge";
    const std::wstring technicians = L"Techniker";
    const std::wstring periods = L"Zeitraeume";
    const std::wstring summary = L"Zusammenfassung";
};
const PositionKeys positionKeys;

// The values of one section as INI::getString gives them. Keys are asked in their sorted order
// (the section's own), so each is looked for from the one before on.
class SectionValues {
public:
    SectionValues(Tuvrin::INI& ini, const Tuvrin::IniSection& section)
        : ini_(ini)
        , section_(section)
    {
    }

    // The stored value; for a missing key what getString makes of it.
    std::wstring text(const std::wstring& key, const std::wstring& defaultValue)
    {
        const auto place = section_.locate(key, next_);
        next_ = place.index;
        if (place.found)
            return section_.entries()[next_++].value.text();
        if (!ini_.bAutoInsert_)
            return defaultValue;
        return ini_.getString(section_.name().text(), key, defaultValue);
    }

    // As INI::getBool with the default false.
    bool flag(const std::wstring& key)
    {
        static const std::wstring no = Tuvrin::toWString(false);
        return Tuvrin::toBool(text(key, no));
    }

private:
    Tuvrin::INI& ini_;
    const Tuvrin::IniSection& section_;
    std::size_t next_ = 0;
};

// What the reader gives a position for a missing key, made once per file.
struct MissingValues {
    const std::wstring amount = zeroDecimal6.formatFixedPoint(formatAmount);
    const std::wstring percent = zeroDecimal1.formatFixedPoint(formatPercent);
    const std::wstring date = defaultDate;
    const std::wstring none;
};

void readPosition(Tuvrin::INI& ini, const Tuvrin::IniSection& section, const MissingValues& missing,
                  DataOrder::Position& position)
{
    const PositionKeys& key = positionKeys;
    SectionValues values(ini, section);
    position.ArtikelMwSt = Decimal<1>(values.text(key.vat, missing.percent));
    position.ArtikelNummer = values.text(key.number, missing.none);
    position.ArtikelText = values.text(key.text, missing.none);
    position.Ausblenden = values.flag(key.hidden);
    position.Datum = values.text(key.date, missing.date);
    position.Einzelpreis = Decimal<6>(values.text(key.price, missing.amount));
    position.Fixiert = values.flag(key.fixed);
    position.Menge = Decimal<6>(values.text(key.quantity, missing.amount));
    position.setTechniciansFromString(values.text(key.technicians, missing.none), technicianSeparator);
    position.setPeriodsFromString(values.text(key.periods, missing.none));
    position.Zusammenfassung = values.text(key.summary, missing.none);
}

// What INI::setString does, for the keys of one section given in their sorted order (the
// section's own): each key is looked for from the one before on.
class SectionWriter {
public:
    explicit SectionWriter(Tuvrin::IniSection& section)
        : section_(section)
    {
    }

    void set(const std::wstring& key, std::wstring_view text) { next_ = section_.set(key, text, next_); }

private:
    Tuvrin::IniSection& section_;
    std::size_t next_ = 0;
};

// The effective values are stored (own or the article's), so the file holds what the order
// shows even when the article list changes later.
void writePosition(Tuvrin::INI& ini, const DataOrder::Position& position)
{
    static const std::wstring yes = Tuvrin::toWString(true);
    static const std::wstring no = Tuvrin::toWString(false);
    const PositionKeys& key = positionKeys;
    SectionWriter values(ini.oDocument_.section(formatNumber2(position.uIndex_)));
    values.set(key.vat, position.getArticleVat().formatFixedPoint(formatPercent));
    values.set(key.number, position.ArtikelNummer);
    values.set(key.text, position.getArticleText());
    values.set(key.hidden, position.Ausblenden ? yes : no);
    values.set(key.date, position.Datum);
    values.set(key.price, position.getPriceUnit().formatFixedPoint(formatAmount));
    values.set(key.fixed, position.Fixiert ? yes : no);
    values.set(key.quantity, position.Menge.formatFixedPoint(formatAmount));
    values.set(key.technicians, position.techniciansToString(technicianSeparator));
    values.set(key.periods, position.periodsToString());
    values.set(key.summary, position.buildSummaryText(false));
}

} // namespace

ProviderOrder::ProviderOrder(const std::wstring& orderDirectory, const std::uint32_t& number)
    : Provider(INI)
    , oData_(new DataOrder())
    , uNumber_(number)
{
    setOrderDirectory(orderDirectory);
}

void ProviderOrder::setOrderDirectory(const std::wstring& orderDirectory)
{
    sDirectory_ = orderDirectory;
    sPath_ = Tuvrin::joinPath(orderDirectory, Order::configFileName(uNumber_));
}

ProviderOrder::~ProviderOrder()
{
    delete oData_;
    oData_ = nullptr;
}

bool ProviderOrder::ensureFile()
{
    if (bIgnoreReadError_ || Tuvrin::isFile(sPath_))
        return true;
    const Tuvrin::Directory* held = oINI_->oDirectory_;
    if (held ? held->writeTextFile(Order::configFileName(uNumber_), L"\r\n") : Tuvrin::writeTextFile(sPath_, L"\r\n"))
        return true;
    showMessage(L"Die Auftragsdatei konnte nicht erstellt werden!", MessageKind::Error);
    return false;
}

bool ProviderOrder::load()
{
    return !ensureFile() || loadExisting(); // a failed ensureFile is reported; the record stays
}

bool ProviderOrder::loadExisting()
{
    bool indexed = true;
    const bool read = readIni(sPath_, [&](Tuvrin::INI& ini) { indexed = readRecord(ini); });
    return read && indexed;
}

bool ProviderOrder::save()
{
    // The files of the order directory held are written through it, and only while it is still
    // the one the user finds at its path.
    if (const Tuvrin::Directory* held = oINI_->oDirectory_; !bReadOnly_ && held && !held->isAt(sDirectory_))
        return Order::reportDirectoryMoved(sDirectory_);
    // The folder settings and the data file share the order directory's one sync.
    Tuvrin::WriteBatch batch;
    return saveIni(sPath_, [this](Tuvrin::INI& ini) {
        writeRecord(ini);
        writeFolderCustomisation();
    });
}

bool ProviderOrder::readRecord(Tuvrin::INI& ini)
{
    oData_->clearPositions();

    oData_->Aussteller = ini.getInt(sectionRoot, L"Aussteller", 0);
    // The invoice settings are asked only when the file names no payment method.
    oData_->Bezahlmethode = ini.hasKey(sectionRoot, L"Bezahlmethode")
                                ? ini.getString(sectionRoot, L"Bezahlmethode", L"")
                                : paymentMethodDefault();
    oData_->Limit = Decimal<6>(ini.getString(sectionRoot, L"Limit", zeroDecimal6.formatFixedPoint(formatLimit)));
    oData_->Typ = ini.getString(sectionRoot, L"Typ", defaultType);

    // Section names sort in numeric order, so a gap shows as an index that differs from its
    // section's number.
    // The document's own sections, not a copy: reading a position adds no section.
    const MissingValues missing;
    for (const Tuvrin::IniSection& entry : ini.oDocument_) {
        const std::wstring section = entry.name().text();
        // A position's section is named by two digits (regexSection), read without the pattern.
        const auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
        if (section.size() != 2 || !digit(section[0]) || !digit(section[1]))
            continue;
        const auto number = static_cast<std::uint32_t>((section[0] - L'0') * 10 + (section[1] - L'0'));
        DataOrder::Position* position = oData_->addPosition();
        if (!position || position->uIndex_ != number) {
            const std::uint32_t index = position ? position->uIndex_ : DataOrder::maxPositions;
            showMessage(L"Schwerer Indexier-Fehler beim Laden der Positionen!\n"
                        L"Das Laden kann nicht fortgesetzt werden!\n\n" +
                            std::to_wstring(index) + L" != " + std::to_wstring(number),
                        MessageKind::Error);
            return false;
        }
        readPosition(ini, entry, missing, *position);
    }
    return true;
}

void ProviderOrder::writeRecord(Tuvrin::INI& ini) const
{
    ini.setInt(sectionRoot, L"Aussteller", oData_->Aussteller);
    ini.setString(sectionRoot, L"Limit", oData_->Limit.formatFixedPoint(formatLimit));
    ini.setString(sectionRoot, L"Bezahlmethode", oData_->Bezahlmethode);
    ini.setString(sectionRoot, L"Typ", oData_->Typ);
    // Sections of positions that no longer exist stay: deleting a position removes its own.
    for (const auto& position : oData_->oPositions_) {
        if (position)
            writePosition(ini, *position);
    }
}

void ProviderOrder::writeFolderCustomisation() const
{
    // A Windows path: Windows machines read this file.
    std::wstring iconFile = Util::getKnownFolderPath(Util::KnownFolder::System);
    if (iconFile.empty())
        iconFile = windowsSystemFolder;
    iconFile += shellIconLibrary;

    std::wstring infoTip = Tuvrin::toWString(projectInfo.getName()) + L" - Auftragsverzeichnis";
    if (const DataEntityCustomer* customer = openCustomer(); customer && !customer->oIdentity_.Name.empty())
        infoTip += L" - Kunde: " + customer->oIdentity_.Name;

    if (const Tuvrin::Directory* held = oINI_->oDirectory_)
        Util::writeDesktopIni(*held, iconFile, orderFolderIcon, infoTip, false, false);
    else
        Util::writeDesktopIni(sDirectory_, iconFile, orderFolderIcon, infoTip, false, false);
}

} // namespace Zorvel
