#pragma once
// The invoice settings of the company, "Rechnung.cfg" in the company directory: the currency
// symbol, the preset payment method, the time unit and the unit names of work units, the price
// tolerance, the condition and confirmation texts and terms of invoices and offers, and the six
// VAT rates A to F. The seventh VAT type, Z, is tax-free: its rate is always 0 and never stored.
//
// One instance lives for the whole run (Main::getInvoiceProvider); the orders, the panels, the
// printing and the article list read its record, which the store keeps owning.
#include "data/DataInvoice.h"
#include "data/Decimal.h"
#include "data/PropertyCheck.h"
#include "data/Provider.h"

#include <string>

class wxPropertyGrid;

namespace Zorvel {

class ProviderInvoice : public Provider {
public:
    // The sections of "Rechnung.cfg"; the sheet's categories carry the same names.
    static constexpr const wchar_t* sectionBilling = L"Abrechnung";
    static constexpr const wchar_t* sectionInvoice = L"Typ:Rechnung";
    static constexpr const wchar_t* sectionOffer = L"Typ:Angebot";
    static constexpr const wchar_t* sectionVat = L"Mehrwertsteuersatz";

    // Binds the store to "Rechnung.cfg" in the company directory; reads nothing.
    ProviderInvoice();
    ~ProviderInvoice() override;

    // Writes the file with its defaults when it is missing ("Warnung" first, "Fehler" when the
    // file cannot be written).
    bool ensureFile() override;
    // Reads the file into the record; a missing key takes its reading default (fileDefaults),
    // a key present with an empty value gives the empty text. False only when the file exists
    // but cannot be read (the record then holds fileDefaults).
    bool load() override;
    // Writes the record with the program banner; keys and sections the store does not know stay
    // as the last load read them. A read-only store writes nothing and reports success.
    bool save() override;
    // The record and the document (Provider::keepState).
    Restore keepState() override;

    // The rules of the sheet's checks (validateProperty), on the pending value as text and the sheet's property
    // names:
    // - Abrechnung/Waehrungssymbol must not be empty (a blank is fine).
    // - Abrechnung/ZE_Taktung: empty, or a fraction ("1/10") or number ("0,25", "1") whose
    //   value is above 0 and at most 1.
    // - Typ:Rechnung/TypeInvoice_Laufzeit and Typ:Angebot/TypeOffer_Laufzeit must not be below 0.
    // - every other property is accepted.
    static PropertyCheck check(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // ---- The settings sheet: categories named by their sections, properties by their keys; in
    // the two "Typ" sections the key carries its record part's prefix (getPropertyName), so the
    // same key of both sections makes two properties.

    // Shows the record in the sheet (Z always shows 0) and places the splitter. The tolerance
    // and the rates go in as numbers. False for a null grid.
    virtual bool toPropertyGrid(wxPropertyGrid* grid);
    // Takes the sheet into the record (Z never); the file is written by save. True without
    // doing anything while the store is read-only; false for a null grid.
    virtual bool fromPropertyGrid(wxPropertyGrid* grid);
    // Builds the four categories with their 22 properties, each showing the file's default
    // except the payment method, which starts at "(Unbekannt)"; Z is always disabled, every
    // property while the store is read-only. Nothing for a null grid.
    virtual void setupPropertyGrid(wxPropertyGrid* grid);
    // The bodies of toPropertyGrid and fromPropertyGrid for one property; `value` is not used.
    void valueToProperty(wxPGProperty* property, wxString section, wxString key, wxVariant value);
    void valueFromProperty(wxPGProperty* property, wxString section, wxString key, wxVariant value);

    // The VAT letter of a rate: 'Z' for 0 (even when one of A to F is 0 too), else the first of
    // 'A' to 'F' whose rate equals it exactly, else 'Z'. 'Z' when the store has no record.
    wchar_t getVatLetter(const Decimal<1>& rate) const;
    // The check of a VAT rate typed into a position or into the article list, whose rates the
    // positions take over: 0 (for a position, the article's rate) and every rate that one of the
    // letters A to F holds pass. Any other would count under the tax-free letter Z, and the
    // invoice would show no tax for it, so it is refused with a message naming the rates the
    // letters hold (a letter at 0 is not in use and is left out).
    PropertyCheck checkPositionRate(const Decimal<1>& rate) const;

    // The values a missing key reads as; the default file holds exactly these.
    static const DataInvoice& fileDefaults();

    // Full path of "Rechnung.cfg"; fixed at construction.
    std::wstring sPath_;
    // The record; owned, exists for the whole life of the store. Other parts read it directly.
    DataInvoice* oData_;
};

} // namespace Zorvel
