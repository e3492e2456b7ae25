// The settings sheet of the invoice settings: its layout and the transfer between sheet and
// record. The checks of its edits are the store's (ProviderInvoice::check).
#include "data/ProviderInvoice.h"

#include "data/PropertySheet.h"

#include <functional>

#include <wx/arrstr.h>
#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

// Short names for the free functions below, which are not members of ProviderInvoice. invoiceSheet
// enters them in its table as sections, so a text typed there instead could drift from the section
// the store reads and writes.
constexpr const wchar_t* sectionBilling = ProviderInvoice::sectionBilling;
constexpr const wchar_t* sectionInvoice = ProviderInvoice::sectionInvoice;
constexpr const wchar_t* sectionOffer = ProviderInvoice::sectionOffer;
constexpr const wchar_t* sectionVat = ProviderInvoice::sectionVat;

// Ends the help of every condition and confirmation text.
const wchar_t* const placeholderHelp =
    L"\n\nUnterstützte Platzhaltersymbole:\n{TAGE} = Laufzeit in Tagen;\n{DATUM_AUFTRAG} = Das Auftragsdatum;\n"
    L"{DATUM_ZIEL} = Das Auftragsdatum oder Datum von heute + Laufzeit in Tagen;\n{DATUM_HEUTE} = Das Datum von "
    L"heute;\n{EOL} = Zeilenumbruch;\n{TOLERANZ} = Toleranzangabe in Prozent;\n";

// The field is a pointer into the record, not a copy of its value, so the property is usable only
// while that record lives. The null pointer before it is where the payment method passes its list
// of names; a text has no choices.
SheetProperty text(SheetField field, const std::wstring& name, const wchar_t* label, const std::wstring& initial,
                   const std::wstring& help)
{
    return {name, label, SheetEditor::Text, initial, help, false, {}, nullptr, field};
}

// A condition or confirmation text, with the placeholders it may hold.
SheetProperty templateText(std::wstring* field, const std::wstring& name, const wchar_t* label,
                           const std::wstring& initial, const wchar_t* help)
{
    // One operand has to be a std::wstring, since two plain character pointers cannot be added.
    // The placeholder list starts with its own blank line, so the help passed in needs no line
    // break at its end.
    return text(field, name, label, initial, help + std::wstring(placeholderHelp));
}

// Both "Typ" sections share this label, so only the prefixed name tells the two properties apart.
// No lower limit is set here; ProviderInvoice::check refuses values below 0.
SheetProperty days(std::int32_t* field, const std::wstring& name, std::int32_t initial, const wchar_t* help)
{
    // The cast makes the initial value a long, the type the payment method's 0L has too, while the
    // record field stays a std::int32_t.
    return {name, L"Laufzeit (in Tagen)", SheetEditor::Integer, static_cast<long>(initial), help, false, {}, nullptr,
            field};
}

// The added sentence brings its own leading blank, so the type text ends with its full stop and
// nothing after it.
std::wstring vatHelp(const std::wstring& typeText)
{
    return typeText + L" Wenn dieser Typ auf 0 gestellt wird, ist dieser nicht in Verwendung. Der Wert ist stets "
                      L"die Prozentangabe.";
}

// The letter serves as the property's name and so is the key looked up in the VAT section. The
// field is taken as a SheetField and not as a Decimal pointer because Z passes an empty one.
SheetProperty rate(SheetField field, const wchar_t* letter, const wchar_t* label, const Decimal<1>& initial,
                   const std::wstring& help)
{
    return {letter, label, SheetEditor::Number, initial, help, false, {}, nullptr, field};
}

SheetProperty reserveRate(Decimal<1>* field, const wchar_t* letter, const Decimal<1>& initial)
{
    const std::wstring name(letter);
    // For the letter C this gives the label "Typ C (Reserve)". The joined label is a temporary
    // that lives until the end of this statement, so its pointer stays valid while rate builds the
    // property.
    return rate(field, letter, (L"Typ " + name + L" (Reserve)").c_str(), initial,
                vatHelp(L"Typ " + name + L" ist eine Reserve, z.B. durch eine kurzfristige Änderung vom Staat."));
}

// The initial values are the file's defaults, except the payment method, which starts at
// "(Unbekannt)", and Z, which is always 0 and so shows no record field. The names of the text
// sections come from the record's parts.
std::vector<SheetCategory> invoiceSheet(DataInvoice& data)
{
    // Two sources meet in the table: initial values are read from the defaults, field pointers
    // lead into the record passed in. Swapping them would show the user's settings as initial
    // values or aim edits at the shared defaults.
    const DataInvoice& defaults = ProviderInvoice::fileDefaults();
    const DataInvoice::TypeInvoice& invoiceDefaults = defaults.oTypeInvoice_;
    const DataInvoice::TypeOffer& offerDefaults = defaults.oTypeOffer_;
    const DataInvoice::VatRate& rateDefaults = defaults.oVatRate_;
    DataInvoice::Billing& billing = data.oBilling_;
    DataInvoice::TypeInvoice& invoiceData = data.oTypeInvoice_;
    DataInvoice::TypeOffer& offerData = data.oTypeOffer_;
    DataInvoice::VatRate& rates = data.oVatRate_;
    // The prefix keeps equal keys apart: "Laufzeit" becomes TypeInvoice_Laufzeit here and
    // TypeOffer_Laufzeit through the next lambda. ProviderInvoice::check expects exactly these
    // names, so a bare key would slip past its rule for the days.
    const auto invoice = [&](const wchar_t* key) { return invoiceData.getPropertyName(key); };
    const auto offer = [&](const wchar_t* key) { return offerData.getPropertyName(key); };
    // Built ahead of the table because the helpers leave the fixed flag false and it has to be set
    // afterwards. The empty field ties the property to no part of the record.
    SheetProperty taxFree = rate({}, L"Z", L"Typ Z (Steuerfrei)", zeroDecimal1,
                                 L"Typ Z ist stets als Steuerfrei zu betrachten und kann nicht verändert werden.");
    // Keeps Z disabled even when the store can be written; the other properties depend on the
    // store's read-only state alone.
    taxFree.fixed = true;
    // Each category gives its visible title first and its section second. The two may differ:
    // "Typ: Rechnung" has a blank that the section "Typ:Rechnung" lacks, and lookups go by the
    // section. The categories hold 5, 7, 3 and 7 properties. A new setting needs its entry here
    // with a pointer to its record field; showing it and taking it back then follow from the same
    // entry.
    return {
        {L"Abrechnung",
         sectionBilling,
         {
             text(&billing.Waehrungssymbol, L"Waehrungssymbol", L"Währungssymbol",
                  defaults.oBilling_.Waehrungssymbol,
                  L"Das Währungssymbol in ihrem Land. Wenn diese Einstellung geändert wird, muss das Programm neu "
                  L"gestartet werden!"),
             {L"Standardbezahlmethode", L"Standardbezahlmethode", SheetEditor::Choice, 0L,
              L"Legt fest, welche Bezahlmethode standardmäßig eingestellt ist. Dies gilt, wenn Sie z.B. einen neuen "
              L"Auftrag erstellen.",
              false, {}, &DataInvoice::paymentMethodNames, &billing.Standardbezahlmethode},
             text(&billing.ZE_Taktung, L"ZE_Taktung", L"Minimalste Zeiteinheit (in Stunden)",
                  defaults.oBilling_.ZE_Taktung,
                  L"Die minimalste Zeiteinheit ist der kleinstmögliche Wert der Abrechnung für die Leistung in einer "
                  L"Stunde. Diese Angabe wird stets als Bruch angegeben. Das bedeutet, 1/10 ist eine Taktung von 6 "
                  L"Minuten."),
             {L"ZE_Name", L"Artikeleinheiten für die Arbeitseinheit-Berechnung", SheetEditor::TextList,
              defaults.oBilling_.ZE_Name,
              L"Liste von Einheiten, bei dem die Arbeitseinheiten-Berechnung in Auftragspositionen benutzt wird. Die "
              L"Werte in der Liste werden hier mit einem Komma getrennt. Nutzen Sie die Schaltfläche \"...\", um die "
              L"Werte der Liste individuell zu editieren.",
              false, {}, nullptr, &billing.ZE_Name},
             {L"Toleranz", L"Gesamtpreistoleranz (in Prozent)", SheetEditor::Number, defaults.oBilling_.Toleranz,
              L"Angabe der Preistoleranz für die Berechnung des Preislimits vom Kunden.\nRot = oberhalb der "
              L"Toleranz.\nGelb = innerhalb der Toleranz.\nGrün = unterhalb der Toleranz.",
              false, {}, nullptr, &billing.Toleranz},
         }},
        {L"Typ: Rechnung",
         sectionInvoice,
         {
             templateText(&invoiceData.Bedingung, invoice(L"Bedingung"), L"Bedingungstext (Sonstige)",
                          invoiceDefaults.Bedingung,
                          L"Bedingungstext zur Rechnung mit sonstiger Bezahlmethode. Zum Beispiel: Mit welchen "
                          L"Methoden kann bezahlt werden? Wann muss der Kunde spätestens bezahlt haben? Was ist mit "
                          L"Skonto?"),
             templateText(&invoiceData.BedingungBar, invoice(L"BedingungBar"), L"Bedingungstext (Bar)",
                          invoiceDefaults.BedingungBar,
                          L"Bedingungstext zur Rechnung mittels Barzahlung. Zum Beispiel: Sich bedanken, das der "
                          L"Kunde direkt bei Ausstellung der Rechnung in Bar bezahlt hat."),
             templateText(&invoiceData.BedingungUnbar, invoice(L"BedingungUnbar"), L"Bedingungstext (Unbar)",
                          invoiceDefaults.BedingungUnbar,
                          L"Bedingungstext zur unbaren Rechnung (Überweisung). Zum Beispiel: Wann muss der Kunde "
                          L"spätestens bezahlt haben? Was ist mit Skonto?"),
             templateText(&invoiceData.BedingungElektronisch, invoice(L"BedingungElektronisch"),
                          L"Bedingungstext (Elektronisch)", invoiceDefaults.BedingungElektronisch,
                          L"Bedingungstext zur Rechnung mit elektronischer Bezahlmethode. Zum Beispiel: Mit welchen "
                          L"Methoden kann bezahlt werden? Wann muss der Kunde spätestens bezahlt haben? Was ist mit "
                          L"Skonto?"),
             templateText(&invoiceData.Bestaetigung, invoice(L"Bestaetigung"), L"Bestätigungstext",
                          invoiceDefaults.Bestaetigung,
                          L"Bestätigungstext zur Rechnung. Zum Beispiel: Der Kunde hat die Dienstleistungen und Waren "
                          L"auf der Rechnung erhalten, geprüft und für in Ordnung befunden."),
             templateText(&invoiceData.BestaetigungElektronisch, invoice(L"BestaetigungElektronisch"),
                          L"Bestätigungstext (Elektronisch)", invoiceDefaults.BestaetigungElektronisch,
                          L"Bestätigungstext zur elektronischen Rechnung. Die Unterschrift zu einer Rechnung gehört "
                          L"nach § 14 Abs. 4 UStG nicht zu den Pflichtangaben. Dieser Text informiert den Empfänger "
                          L"darüber, dass eben keine Pflicht zur Unterschrift besteht. Auch wenn das so behauptet "
                          L"wird."),
             days(&invoiceData.Laufzeit, invoice(L"Laufzeit"), invoiceDefaults.Laufzeit,
                  L"Die Laufzeit zur zu zahlenden Rechnung in Tagen."),
         }},
        {L"Typ: Angebot",
         sectionOffer,
         {
             templateText(&offerData.Bedingung, offer(L"Bedingung"), L"Bedingungstext", offerDefaults.Bedingung,
                          L"Bedingungstext zum Angebot. Zum Beispiel: Wie lange ist das Angebot gültig? Hinweis auf "
                          L"eventuelle Schwankungen (Toleranz) im Preis?"),
             templateText(&offerData.Bestaetigung, offer(L"Bestaetigung"), L"Bestätigungstext",
                          offerDefaults.Bestaetigung,
                          L"Bestätigungstext zum Angebot. Zum Beispiel: Was muss der Kunde machen, wenn er auf das "
                          L"Angebot eingeht?"),
             days(&offerData.Laufzeit, offer(L"Laufzeit"), offerDefaults.Laufzeit,
                  L"Die Laufzeit des Angebots in Tagen."),
         }},
        {L"Mehrwertsteuersatz (in Prozent)",
         sectionVat,
         {
             rate(&rates.A, L"A", L"Typ A (Voll)", rateDefaults.A,
                  vatHelp(L"Typ A ist in der Regel die volle Mehrwertsteuer.")),
             rate(&rates.B, L"B", L"Typ B (Ermäßigt)", rateDefaults.B,
                  vatHelp(L"Typ B ist in der Regel die ermäßigte Mehrwertsteuer.")),
             reserveRate(&rates.C, L"C", rateDefaults.C),
             reserveRate(&rates.D, L"D", rateDefaults.D),
             reserveRate(&rates.E, L"E", rateDefaults.E),
             reserveRate(&rates.F, L"F", rateDefaults.F),
             taxFree,
         }},
    };
}

} // namespace

void ProviderInvoice::setupPropertyGrid(wxPropertyGrid* grid)
{
    // The sheet starts with the table's initial values, not with the record's; toPropertyGrid has
    // to follow before the user sees the stored settings. The table is a temporary used only for
    // building.
    buildSheet(grid, invoiceSheet(*oData_), bReadOnly_);
}

bool ProviderInvoice::toPropertyGrid(wxPropertyGrid* grid)
{
    // bind_front fixes this store as the object, leaving a callable that takes property, section,
    // key and value. fillSheet thus needs to know nothing about the invoice record.
    return fillSheet(*this, grid, std::bind_front(&ProviderInvoice::valueToProperty, this));
}

bool ProviderInvoice::fromPropertyGrid(wxPropertyGrid* grid)
{
    // The mirror of toPropertyGrid, with the same binding. It changes the record in memory only,
    // so a caller that wants to undo the edit must take keepState before this call.
    return takeSheetBack(*this, grid, std::bind_front(&ProviderInvoice::valueFromProperty, this));
}

void ProviderInvoice::valueToProperty(wxPGProperty* property, wxString section, wxString key, wxVariant /*value*/)
{
    // The table is built anew for each property, so its pointers lead to the record as it is now.
    // It is a temporary that lives until the end of the statement, long enough for the property
    // found in it.
    fieldToProperty(property, findField(invoiceSheet(*oData_), section, key));
}

void ProviderInvoice::valueFromProperty(wxPGProperty* property, wxString section, wxString key, wxVariant /*value*/)
{
    // The key must carry the prefix: "Typ:Angebot" with "TypeOffer_Laufzeit" finds the pointer to
    // the offer's Laufzeit, and the sheet's value goes there. Z has an empty field, so its entry
    // names no place in the record to write to.
    fieldFromProperty(property, findField(invoiceSheet(*oData_), section, key));
}

} // namespace Zorvel
