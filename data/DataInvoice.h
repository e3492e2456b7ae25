#pragma once
// The invoice settings record, the content of "Rechnung.cfg": billing settings, the text blocks
// of the two document types with their placeholders, and the VAT rates.
//
// Placeholders of the text templates, each in an English and a German spelling:
//   {EOL}                            a line break ("\r\n")
//   {TOLERANCE} {TOLERANZ}           the tolerance in percent ("20,0")
//   {DAYS} {TAGE}                    the term in days
//   {DATE_TODAY} {DATUM_HEUTE}       today
//   {DATE_ORDER} {DATUM_AUFTRAG}     the order date (today when there is none)
//   {DATE_TARGET} {DATUM_ZIEL}       the order date plus the term in calendar days
// Dates read "2023-03-16, Do.".
#include "data/Data.h"
#include "data/Decimal.h"

#include <cstdint>
#include <string>
#include <vector>

class wxArrayString;
class wxDateTime;

namespace Zorvel {

class DataInvoice : public Data {
public:
    // Section "Abrechnung".
    struct Billing {
        virtual ~Billing() = default;
        std::wstring Waehrungssymbol;       // currency symbol
        std::wstring Standardbezahlmethode; // preset for new orders, one of paymentMethodNames()
        std::wstring ZE_Taktung;            // time unit of work units in hours ("1/10")
        std::vector<std::wstring> ZE_Name;  // article units billed in work units
        Decimal<1> Toleranz;                // tolerance in percent around a price limit
    };

    // The text block of one document type.
    class Type {
    public:
        virtual std::wstring getCondition(const Decimal<1>& tolerance, const wxDateTime& orderDate) const;
        virtual std::wstring getConfirmation(const Decimal<1>& tolerance, const wxDateTime& orderDate) const;
        // The key with the block's prefix, so that the same key of two blocks makes two
        // properties of one property grid.
        virtual std::wstring getPropertyName(const std::wstring& key) const;
        virtual ~Type() = default;

        std::wstring Bedingung;    // condition template
        std::wstring Bestaetigung; // confirmation template
        std::int32_t Laufzeit = 0; // term in days: payment term or validity of an offer
    };

    // Section "Typ:Rechnung".
    class TypeInvoice : public Type {
    public:
        std::wstring getPropertyName(const std::wstring& key) const override;
        ~TypeInvoice() override = default;
        virtual std::wstring getConditionCash(const Decimal<1>& tolerance, const wxDateTime& orderDate) const;
        virtual std::wstring getConditionNonCash(const Decimal<1>& tolerance, const wxDateTime& orderDate) const;
        virtual std::wstring getConditionElectronic(const Decimal<1>& tolerance, const wxDateTime& orderDate) const;
        virtual std::wstring getConfirmationElectronic(const Decimal<1>& tolerance, const wxDateTime& orderDate) const;

        std::wstring BedingungBar;
        std::wstring BedingungUnbar;
        std::wstring BedingungElektronisch;
        std::wstring BestaetigungElektronisch;
    };

    // Section "Typ:Angebot".
    class TypeOffer : public Type {
    public:
        std::wstring getPropertyName(const std::wstring& key) const override;
        ~TypeOffer() override = default;
    };

    // Section "Mehrwertsteuersatz": rates A to F in percent; Z is the tax-free rate, always 0.
    struct VatRate {
        virtual ~VatRate() = default;
        Decimal<1> A;
        Decimal<1> B;
        Decimal<1> C;
        Decimal<1> D;
        Decimal<1> E;
        Decimal<1> F;
        Decimal<1> Z;
    };

    // A template with its placeholders filled in (see the top of this file). An invalid order
    // date stands for today.
    static std::wstring expandPlaceholders(const std::wstring& text, const int& days,
                                           const wxDateTime& orderDate, Decimal<1> tolerance);

    // The payment methods; the position is the method's value: "(Unbekannt)", "Bar",
    // "Elektronisch", "Unbar".
    static wxArrayString paymentMethodNames();
    // The document types: "Angebot", "Rechnung".
    static wxArrayString documentTypeNames();

    Billing oBilling_;
    TypeInvoice oTypeInvoice_;
    TypeOffer oTypeOffer_;
    VatRate oVatRate_;
};

} // namespace Zorvel
