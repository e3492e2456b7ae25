// The settings sheet of the company and of the customer: its layout and the transfer between
// sheet and record. The checks of its edits are the store's (ProviderEntity::check).
#include "data/ProviderEntity.h"

#include "data/PropertySheet.h"

#include <functional>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

// Makes the row of a text field. The row stores the address of the record's string, not its
// content, so it is good only while the record lives.
SheetProperty text(std::wstring* field, const wchar_t* name, const wchar_t* label, const wchar_t* help)
{
    SheetProperty row{name, label, SheetEditor::Text, std::wstring(), help};
    // Set by name, so that the members before it keep their defaults; the AP row, which fills a
    // number field instead, has to spell them out in its braces.
    row.field = field;
    return row;
}

// The sheet's order differs from the file's: Bank leads its category, Name its own.
std::vector<SheetCategory> entitySheet(DataEntity& data)
{
    SheetProperty company = text(&data.FirmaID, L"FirmaID", L"Firma-ID",
                                 L"Bestimmt die Zugehörigkeit des Kunden/Auftrag zur jeweiligen Firma. Diese "
                                 L"Einstellung kann nur manuell verändert werden!");
    // Has to come before the list below, which takes a copy of the row.
    company.fixed = true;
    // In each category the first text is the label people see and the second the section name that
    // check and findField work with. Rows likewise have a key and a label: "Web" is shown as
    // "Webseite". Labels can change freely, keys and section names cannot.
    return {
        {L"Allgemein", L"", {company}},
        {L"Bankverbindung",
         L"Bankverbindung",
         {
             text(&data.oBank_.Bank, L"Bank", L"Bank", L"Name ihrer Bank."),
             text(&data.oBank_.BIC, L"BIC", L"BIC", L"BIC bzw. SWIFT-Code ihres Bankkontos."),
             text(&data.oBank_.IBAN, L"IBAN", L"IBAN", L"IBAN ihres Bankkontos."),
         }},
        {L"Kommunikation",
         L"Kommunikation",
         {
             text(&data.oCommunication_.Fax, L"Fax", L"Fax", L"Fax-Nummer ihres Unternehmens."),
             text(&data.oCommunication_.Web, L"Web", L"Webseite", L"Webseite ihres Unternehmens."),
         }},
        {L"Identität",
         L"Identitaet",
         {
             text(&data.oIdentity_.Name, L"Name", L"Name", L"Der Name ihres Unternehmens."),
             {L"AP", L"Ansprechpartner (ID)", SheetEditor::Integer, 0L,
              L"Wer ist der primäre Ansprechpartner (Techniker) ihrer Firma?\nGeben Sie hier die ID-Nummer (zwischen "
              L"0..99) an.",
              false, {}, nullptr, &data.oIdentity_.AP},
             text(&data.oIdentity_.Strasse, L"Strasse", L"Straße",
                  L"In welcher Straße befindet sich ihr Unternehmen?"),
             text(&data.oIdentity_.Nr, L"Nr", L"Straßennummer", L"Wie lautet die Hausnummer ihres Unternehmens?"),
             text(&data.oIdentity_.PLZ, L"PLZ", L"Postleitzahl", L"Wie lautet die Postleitzahl ihres Unternehmens?"),
             text(&data.oIdentity_.Ort, L"Ort", L"Ort", L"In welchem Ort befindet sich ihr Unternehmen?"),
             text(&data.oIdentity_.LogoASCII, L"LogoASCII", L"Logo (ASCII)", L"ASCII-Logo für Klartextrechnungen?"),
         }},
        {L"Steuer",
         L"Steuer",
         {
             text(&data.oTax_.UStID, L"UStID", L"Umsatzssteuer ID",
                  L"Die Umsatzsteuer-Identifikationsnummer des Unternehmens."),
             text(&data.oTax_.StNr, L"StNr", L"Steuernummer", L"Die Steuernummer des Unternehmens."),
             text(&data.oTax_.Finanzamt, L"Finanzamt", L"Finanzamt", L"Für das Unternehmen zuständiges Finanzamt."),
         }},
    };
}

} // namespace

void ProviderEntity::setupPropertyGrid(wxPropertyGrid* grid)
{
    // The layout is built for this call and then dropped; bReadOnly_ is passed along because the
    // rows themselves only know whether they are fixed.
    buildSheet(grid, entitySheet(*oData_), bReadOnly_);
}

bool ProviderEntity::toPropertyGrid(wxPropertyGrid* grid)
{
    // Binding this leaves the four parameters of valueToProperty open, which fillSheet supplies
    // for one property at a time.
    return fillSheet(*this, grid, std::bind_front(&ProviderEntity::valueToProperty, this));
}

bool ProviderEntity::fromPropertyGrid(wxPropertyGrid* grid)
{
    return takeSheetBack(*this, grid, std::bind_front(&ProviderEntity::valueFromProperty, this));
}

void ProviderEntity::valueToProperty(wxPGProperty* property, wxString section, wxString key, wxVariant /*value*/)
{
    // The layout is a temporary that lives to the end of this statement. Keep both calls in one
    // statement, so that a result pointing into the layout is still good while fieldToProperty
    // uses it.
    fieldToProperty(property, findField(entitySheet(*oData_), section, key));
}

void ProviderEntity::valueFromProperty(wxPGProperty* property, wxString section, wxString key, wxVariant /*value*/)
{
    // Writes through the address in the row, straight into the record. The layout must therefore
    // be made from *oData_ itself; one made from a copy would lose the edit.
    fieldFromProperty(property, findField(entitySheet(*oData_), section, key));
}

} // namespace Zorvel
