/*
 * Keeps the settings for invoices and offers in an INI file and tells which VAT rates an invoice
 * position may use. load fills the record key by key, taking a missing value from the shared set
 * in fileDefaults; save writes the same keys back. storedRates pairs the letters A to F with their
 * fields for load, save and both rate queries, so these agree on letters and order.
 * checkPositionRate builds on getVatLetter, whose Z stands for tax-free as well as for unknown.
 */
#include "data/ProviderInvoice.h"

#include "base/Convert.h"
#include "base/INI.h"
#include "data/CompanyDirectory.h"
#include "data/PropertySheet.h"
#include "data/Util.h"
#include "data/ValidationPatterns.h"

#include <array>
#include <cstddef>
#include <utility>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

// Unit names are kept in one value, separated by this.
const wchar_t* const unitSeparator = L"|";
// Tolerance and rates are written with one decimal, "19,0".
const wchar_t* const rateFormat = L"%0.1f";

// Shared by the general, the "Unbar" and the "Elektronisch" condition. The placeholder in braces
// is stored as it stands; nothing here replaces it.
const wchar_t* const defaultInvoiceCondition =
    L"Rechungsbetrag zahlbar in Euro bis zum {DATUM_ZIEL} ohne Abzug von Skonto!";

DataInvoice makeFileDefaults()
{
    // What is not set below, such as the rates C to F, keeps the initial value DataInvoice gives
    // it.
    DataInvoice data;
    data.oBilling_.Waehrungssymbol = L"\u00a4"; // the general currency sign
    data.oBilling_.Standardbezahlmethode = L"Elektronisch";
    data.oBilling_.ZE_Taktung = L"1/10";
    data.oBilling_.ZE_Name = {L"Stunde"};
    data.oBilling_.Toleranz = Decimal<1>(20);

    DataInvoice::TypeInvoice& invoice = data.oTypeInvoice_;
    invoice.Bedingung = defaultInvoiceCondition;
    invoice.BedingungBar = L"Betrag per Barzahlung dankend erhalten.";
    invoice.BedingungUnbar = defaultInvoiceCondition;
    invoice.BedingungElektronisch = defaultInvoiceCondition;
    invoice.Bestaetigung = L"Ware und Leistungen am {DATUM_AUFTRAG} erhalten, geprüft und für i.O. befunden.";
    invoice.BestaetigungElektronisch =
        L"Diese Rechnung wurde maschinell erstellt und ist auch ohne Unterschrift gültig.";
    invoice.Laufzeit = 7;

    DataInvoice::TypeOffer& offer = data.oTypeOffer_;
    offer.Bedingung = L"Das Angebot ist gültig bis zum {DATUM_ZIEL}{EOL}Die geschätzten Mengen können um "
                      L"{TOLERANZ}% tolerieren.";
    offer.Bestaetigung = L"Wenn Sie damit einverstanden sind,{EOL}bestätigen Sie das Angebot und senden (Faxen, "
                         L"Post, ...) es uns zurück.";
    offer.Laufzeit = 28;

    data.oVatRate_.A = Decimal<1>(19);
    data.oVatRate_.B = Decimal<1>(7);
    return data;
}

// The six stored rates with their keys, in the order the letters are tried.
template <typename VatRate>
auto storedRates(VatRate& rates)
{
    using Rate = decltype(&rates.A);
    // The element type follows the argument: a const VatRate gives pointers to const, a changeable
    // one gives pointers load can write through. They point into rates, so the array must not
    // outlive it. Z is left out and is therefore neither read nor written.
    return std::array<std::pair<wchar_t, Rate>, 6>{{
        {L'A', &rates.A},
        {L'B', &rates.B},
        {L'C', &rates.C},
        {L'D', &rates.D},
        {L'E', &rates.E},
        {L'F', &rates.F},
    }};
}

// Serves the file and the message of checkPositionRate alike, so people see a rate as it is
// stored.
std::wstring rateText(const Decimal<1>& rate)
{
    return rate.formatFixedPoint(rateFormat);
}

// A text that is no number reads as 0,0; "20.0" reads as 200,0 ("." groups thousands).
Decimal<1> readRate(Tuvrin::INI& ini, const wchar_t* section, const std::wstring& key, const Decimal<1>& fallback)
{
    // The fallback goes through text too, so a default and a stored value take the same way into
    // Decimal.
    return Decimal<1>(ini.getString(section, key, rateText(fallback)));
}

// Takes the base type, so it serves invoice and offer; the term and the texts only an invoice has
// are left to the caller.
void readTexts(Tuvrin::INI& ini, const wchar_t* section, DataInvoice::Type& type, const DataInvoice::Type& fallback)
{
    type.Bedingung = ini.getString(section, L"Bedingung", fallback.Bedingung);
    type.Bestaetigung = ini.getString(section, L"Bestaetigung", fallback.Bestaetigung);
}

void writeTexts(Tuvrin::INI& ini, const wchar_t* section, const DataInvoice::Type& type)
{
    ini.set(section, L"Bedingung", type.Bedingung);
    ini.set(section, L"Bestaetigung", type.Bestaetigung);
}

const wchar_t* const messageEmpty = L"Diese Angabe darf nicht leer sein!";
const wchar_t* const messageTimeUnitForm =
    L"Die Zeiteinheit muss als Bruch, Dezimalzahl, oder als Ganzzahl dargestellt werden.\nZudem muss der daraus "
    L"resultierende Wert größer 0 und kleiner gleich 1 sein.\nBeispiel: 1/5 oder 1";
const wchar_t* const messageTimeUnitTooSmall = L"Die Angabe darf nicht kleiner gleich 0 entsprechen.";
const wchar_t* const messageTimeUnitTooLarge = L"Die Angabe darf nicht größer 1 entsprechen.";
const wchar_t* const messageNegativeTerm = L"Die Laufzeit kann nicht kleiner 0 sein!";

// Tests the form first, then the size, so parseFraction sees only a fraction or a number. The
// result must be above 0 and at most 1: "1/10" gives 0.1 and passes, "1" passes as the upper
// bound, "0" is refused.
PropertyCheck checkTimeUnit(const std::wstring& value)
{
    // No time unit at all is allowed, unlike an empty currency symbol.
    if (value.empty())
        return PropertyCheck::accept();
    if (!matchesWhole(value, regexFraction) && !Tuvrin::isNumber(value, Tuvrin::userDefaultLocale()))
        return PropertyCheck::veto(messageTimeUnitForm);
    const double hours = Util::parseFraction(value);
    if (hours <= 0.0)
        return PropertyCheck::veto(messageTimeUnitTooSmall);
    if (hours > 1.0)
        return PropertyCheck::veto(messageTimeUnitTooLarge);
    return PropertyCheck::accept();
}

} // namespace

const DataInvoice& ProviderInvoice::fileDefaults()
{
    // Built at the first call and kept to the end of the program, so callers may hold on to the
    // reference.
    static const DataInvoice defaults = makeFileDefaults();
    return defaults;
}

// Reads nothing: until load runs, the record holds the initial values of DataInvoice, not those of
// fileDefaults.
ProviderInvoice::ProviderInvoice()
    : Provider(INI, &check)
    , sPath_(companyFilePath(L"Rechnung.cfg"))
    , oData_(new DataInvoice())
{
}

ProviderInvoice::~ProviderInvoice()
{
    delete oData_;
    oData_ = nullptr;
    sPath_.clear();
}

bool ProviderInvoice::ensureFile()
{
    return ensureFileBySaving(sPath_, L"Die Rechnungskonfiguration");
}

bool ProviderInvoice::load()
{
    return loadIni(sPath_, [this](Tuvrin::INI& ini) {
        const DataInvoice& fallback = fileDefaults();

        DataInvoice::Billing& billing = oData_->oBilling_;
        billing.Waehrungssymbol = ini.getString(sectionBilling, L"Waehrungssymbol", fallback.oBilling_.Waehrungssymbol);
        billing.Standardbezahlmethode =
            ini.getString(sectionBilling, L"Standardbezahlmethode", fallback.oBilling_.Standardbezahlmethode);
        billing.ZE_Taktung = ini.getString(sectionBilling, L"ZE_Taktung", fallback.oBilling_.ZE_Taktung);
        // The default list is joined so that it can stand in for the stored text, then either one
        // is split: "Stunde|Tag" becomes two names.
        billing.ZE_Name = Tuvrin::split(
            ini.getString(sectionBilling, L"ZE_Name", Tuvrin::join(fallback.oBilling_.ZE_Name, unitSeparator)),
            unitSeparator);
        billing.Toleranz = readRate(ini, sectionBilling, L"Toleranz", fallback.oBilling_.Toleranz);

        DataInvoice::TypeInvoice& invoice = oData_->oTypeInvoice_;
        const DataInvoice::TypeInvoice& invoiceFallback = fallback.oTypeInvoice_;
        readTexts(ini, sectionInvoice, invoice, invoiceFallback);
        invoice.BedingungBar = ini.getString(sectionInvoice, L"BedingungBar", invoiceFallback.BedingungBar);
        invoice.BedingungUnbar = ini.getString(sectionInvoice, L"BedingungUnbar", invoiceFallback.BedingungUnbar);
        invoice.BedingungElektronisch =
            ini.getString(sectionInvoice, L"BedingungElektronisch", invoiceFallback.BedingungElektronisch);
        invoice.BestaetigungElektronisch =
            ini.getString(sectionInvoice, L"BestaetigungElektronisch", invoiceFallback.BestaetigungElektronisch);
        invoice.Laufzeit = ini.getInt(sectionInvoice, L"Laufzeit", invoiceFallback.Laufzeit);

        readTexts(ini, sectionOffer, oData_->oTypeOffer_, fallback.oTypeOffer_);
        // The same key as for the invoice; in the file the section alone keeps the two terms
        // apart.
        oData_->oTypeOffer_.Laufzeit = ini.getInt(sectionOffer, L"Laufzeit", fallback.oTypeOffer_.Laufzeit);

        // Both arrays come from storedRates, so one index means the same letter in both: index 1
        // is B in the defaults and in the record.
        const auto fallbackRates = storedRates(fallback.oVatRate_);
        const auto rates = storedRates(oData_->oVatRate_);
        for (std::size_t i = 0; i < rates.size(); ++i)
            *rates[i].second = readRate(ini, sectionVat, std::wstring(1, rates[i].first), *fallbackRates[i].second);
    });
}

Provider::Restore ProviderInvoice::keepState()
{
    return keepAlong(*oData_);
}

bool ProviderInvoice::save()
{
    return saveIni(sPath_, [this](Tuvrin::INI& ini) {
        const DataInvoice::Billing& billing = oData_->oBilling_;
        ini.set(sectionBilling, L"Waehrungssymbol", billing.Waehrungssymbol);
        ini.set(sectionBilling, L"Standardbezahlmethode", billing.Standardbezahlmethode);
        ini.set(sectionBilling, L"ZE_Taktung", billing.ZE_Taktung);
        // Relies on names without the separator, since load splits at every "|".
        ini.set(sectionBilling, L"ZE_Name", Tuvrin::join(billing.ZE_Name, unitSeparator));
        ini.set(sectionBilling, L"Toleranz", rateText(billing.Toleranz));

        const DataInvoice::TypeInvoice& invoice = oData_->oTypeInvoice_;
        writeTexts(ini, sectionInvoice, invoice);
        ini.set(sectionInvoice, L"BedingungBar", invoice.BedingungBar);
        ini.set(sectionInvoice, L"BedingungUnbar", invoice.BedingungUnbar);
        ini.set(sectionInvoice, L"BedingungElektronisch", invoice.BedingungElektronisch);
        ini.set(sectionInvoice, L"BestaetigungElektronisch", invoice.BestaetigungElektronisch);
        ini.setInt(sectionInvoice, L"Laufzeit", invoice.Laufzeit);

        writeTexts(ini, sectionOffer, oData_->oTypeOffer_);
        ini.setInt(sectionOffer, L"Laufzeit", oData_->oTypeOffer_.Laufzeit);

        // A rate of 0 is written too, so each of the six letters has a line in the file.
        for (const auto& [letter, rate] : storedRates(oData_->oVatRate_))
            ini.set(sectionVat, std::wstring(1, letter), rateText(*rate));
    });
}

PropertyCheck ProviderInvoice::check(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    // The terms of the two document types share their key; the sheet tells them apart by the
    // prefix its record part gives them.
    static const std::wstring invoiceTerm = DataInvoice::TypeInvoice().getPropertyName(L"Laufzeit");
    // Built once from a temporary record part. These are the keys of the sheet; load and save use
    // the plain "Laufzeit".
    static const std::wstring offerTerm = DataInvoice::TypeOffer().getPropertyName(L"Laufzeit");

    if (section == sectionBilling && key == L"Waehrungssymbol")
        return value.empty() ? PropertyCheck::veto(messageEmpty) : PropertyCheck::accept();
    if (section == sectionBilling && key == L"ZE_Taktung")
        return checkTimeUnit(value);
    // Section and key must belong together, so the invoice's key under the offer's section is not
    // tested here.
    if ((section == sectionInvoice && key == invoiceTerm) || (section == sectionOffer && key == offerTerm))
        return checkNotNegative(value, messageNegativeTerm);
    // Tolerance and VAT rates end here as well and are accepted without a test.
    return PropertyCheck::accept();
}

// Z is also the answer for a rate that is not stored. With A at 19 and B at 7, a rate of 7 gives B
// and 16 gives Z, so a caller who must tell unknown from tax-free has to look at the rate itself.
wchar_t ProviderInvoice::getVatLetter(const Decimal<1>& rate) const
{
    if (!oData_)
        return L'Z';
    const DataInvoice::VatRate& rates = oData_->oVatRate_;
    // Tax-free first: 0 is Z even while an unused letter holds 0 too.
    if (rate == rates.Z)
        return L'Z';
    // The first match wins: if A and C both hold 19, the answer is A.
    for (const auto& [letter, stored] : storedRates(rates)) {
        if (rate == *stored)
            return letter;
    }
    return L'Z';
}

PropertyCheck ProviderInvoice::checkPositionRate(const Decimal<1>& rate) const
{
    // Zero is asked for separately because getVatLetter answers Z for it just as for an unknown
    // rate. Without a record, zero is the only rate that passes.
    if (rate == zeroDecimal1 || getVatLetter(rate) != L'Z')
        return PropertyCheck::accept();
    std::wstring known;
    if (oData_) {
        for (const auto& [letter, stored] : storedRates(oData_->oVatRate_)) {
            // A letter holding 0 counts as unused and is not offered as a known rate.
            if (*stored == zeroDecimal1)
                continue;
            // The separator goes before each entry except the first. With A at 19, B at 7 and the
            // rest 0, the list becomes "A 19,0 %, B 7,0 %".
            known += known.empty() ? L"" : L", ";
            known += std::wstring(1, letter) + L" " + rateText(*stored) + L" %";
        }
    }
    // The list is passed as an argument, so its percent signs stay single, while those in the
    // format text are doubled. The text from rateText is a temporary that lives until this
    // statement ends, long enough for its c_str pointer to be read by format.
    return PropertyCheck::veto(Tuvrin::format(
        L"Der Steuersatz %s %% ist in den Rechnungseinstellungen nicht hinterlegt!\nBekannte Steuersätze: %s",
        rateText(rate).c_str(), known.empty() ? L"keine" : known.c_str()));
}

} // namespace Zorvel
