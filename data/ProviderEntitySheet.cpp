// The settings sheet of the company and of the customer: its layout and the transfer between
// sheet and record. The checks of its edits are the store's (ProviderEntity::check).
#include "data/ProviderEntity.h"

#include "data/PropertySheet.h"

#include <functional>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

SheetProperty text(const wchar_t* name, const wchar_t* label, const wchar_t* help)
{
    return {name, label, SheetEditor::Text, std::wstring(), help};
}

// The sheet's order differs from the file's: Bank leads its category, Name its own.
std::vector<SheetCategory> entitySheet()
{
    SheetProperty company = text(L"FirmaID", L"Firma-ID",
                                 L"Bestimmt die Zugehörigkeit des Kunden/Auftrag zur jeweiligen Firma. Diese "
                                 L"Einstellung kann nur manuell verändert werden!");
    company.fixed = true;
    return {
        {L"Allgemein", L"", {company}},
        {L"Bankverbindung",
         L"Bankverbindung",
         {
             text(L"Bank", L"Bank", L"Name ihrer Bank."),
             text(L"BIC", L"BIC", L"BIC bzw. SWIFT-Code ihres Bankkontos."),
             text(L"IBAN", L"IBAN", L"IBAN ihres Bankkontos."),
         }},
        {L"Kommunikation",
         L"Kommunikation",
         {
             text(L"Fax", L"Fax", L"Fax-Nummer ihres Unternehmens."),
             text(L"Web", L"Webseite", L"Webseite ihres Unternehmens."),
         }},
        {L"Identität",
         L"Identitaet",
         {
             text(L"Name", L"Name", L"Der Name ihres Unternehmens."),
             {L"AP", L"Ansprechpartner (ID)", SheetEditor::Integer, 0L,
              L"Wer ist der primäre Ansprechpartner (Techniker) ihrer Firma?\nGeben Sie hier die ID-Nummer (zwischen "
              L"0..99) an."},
             text(L"Strasse", L"Straße", L"In welcher Straße befindet sich ihr Unternehmen?"),
             text(L"Nr", L"Straßennummer", L"Wie lautet die Hausnummer ihres Unternehmens?"),
             text(L"PLZ", L"Postleitzahl", L"Wie lautet die Postleitzahl ihres Unternehmens?"),
             text(L"Ort", L"Ort", L"In welchem Ort befindet sich ihr Unternehmen?"),
             text(L"LogoASCII", L"Logo (ASCII)", L"ASCII-Logo für Klartextrechnungen?"),
         }},
        {L"Steuer",
         L"Steuer",
         {
             text(L"UStID", L"Umsatzssteuer ID", L"Die Umsatzsteuer-Identifikationsnummer des Unternehmens."),
             text(L"StNr", L"Steuernummer", L"Die Steuernummer des Unternehmens."),
             text(L"Finanzamt", L"Finanzamt", L"Für das Unternehmen zuständiges Finanzamt."),
         }},
    };
}

SheetField entityField(DataEntity& data, const wxString& section, const wxString& key)
{
    return findField(
        {
            {L"", L"FirmaID", &data.FirmaID},
            {L"Bankverbindung", L"BIC", &data.oBank_.BIC},
            {L"Bankverbindung", L"IBAN", &data.oBank_.IBAN},
            {L"Bankverbindung", L"Bank", &data.oBank_.Bank},
            {L"Kommunikation", L"Fax", &data.oCommunication_.Fax},
            {L"Kommunikation", L"Web", &data.oCommunication_.Web},
            {L"Identitaet", L"Ort", &data.oIdentity_.Ort},
            {L"Identitaet", L"LogoASCII", &data.oIdentity_.LogoASCII},
            {L"Identitaet", L"Name", &data.oIdentity_.Name},
            {L"Identitaet", L"AP", &data.oIdentity_.AP},
            {L"Identitaet", L"Strasse", &data.oIdentity_.Strasse},
            {L"Identitaet", L"Nr", &data.oIdentity_.Nr},
            {L"Identitaet", L"PLZ", &data.oIdentity_.PLZ},
            {L"Steuer", L"UStID", &data.oTax_.UStID},
            {L"Steuer", L"StNr", &data.oTax_.StNr},
            {L"Steuer", L"Finanzamt", &data.oTax_.Finanzamt},
        },
        section, key);
}

} // namespace

void ProviderEntity::setupPropertyGrid(wxPropertyGrid* grid)
{
    buildSheet(grid, entitySheet(), bReadOnly_);
}

bool ProviderEntity::toPropertyGrid(wxPropertyGrid* grid)
{
    return fillSheet(*this, grid, std::bind_front(&ProviderEntity::valueToProperty, this));
}

bool ProviderEntity::fromPropertyGrid(wxPropertyGrid* grid)
{
    return takeSheetBack(*this, grid, std::bind_front(&ProviderEntity::valueFromProperty, this));
}

void ProviderEntity::valueToProperty(wxPGProperty* property, wxString section, wxString key, wxVariant /*value*/)
{
    fieldToProperty(property, entityField(*oData_, section, key));
}

void ProviderEntity::valueFromProperty(wxPGProperty* property, wxString section, wxString key, wxVariant /*value*/)
{
    fieldFromProperty(property, entityField(*oData_, section, key));
}

} // namespace Zorvel
