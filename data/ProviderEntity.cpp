/*
 * Moves the values a company and a customer have in common between a DataEntity record and an INI
 * file, and judges edited values by section and key. load and save hand loadIni and saveIni a
 * lambda that works on oData_, which stays null until a subclass constructor makes the record, so
 * neither may run earlier. The two lambdas name the same sixteen keys; a new field has to go into
 * both and into entitySheet. check is static and sees nothing but the text it is given, so its
 * verdict does not depend on the record.
 */
#include "data/ProviderEntity.h"

#include "base/INI.h"
#include "base/Strings.h"
#include "data/PropertySheet.h"
#include "data/ValidationPatterns.h"

#include <cerrno>
#include <cwchar>
#include <regex>
#include <string>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

const wchar_t* const sectionRoot = L"";
// check compares these names and entitySheet spells them out again as literals, so a name changed
// here alone would leave the rules of that category unreached.
const wchar_t* const sectionBank = L"Bankverbindung";
const wchar_t* const sectionCommunication = L"Kommunikation";
// Written without the umlaut; the sheet shows "Identität" as label and keeps this spelling as
// section name.
const wchar_t* const sectionIdentity = L"Identitaet";
const wchar_t* const sectionTax = L"Steuer";

// The contact person is a slot of a person list.
constexpr long firstContact = 0;
// Both bounds are inclusive. They feed the test and the filter text "0..99", but messageContact
// repeats the numbers in its wording and must be changed with them.
constexpr long lastContact = 99;

const wchar_t* const messageContact = L"Diese Zahl muss zwischen 0 und 99 sein!";

// A text field that must match a pattern when it is not empty.
struct TextRule {
    const wchar_t* section;
    const wchar_t* key;
    // A reference, not a copy: the pattern object has to live as long as the table.
    const std::wregex& pattern;
    const wchar_t* patternText;
    const wchar_t* message;
    // Blanks that group the value for people (an IBAN) are allowed; the value keeps them.
    bool ignoresBlanks = false;
};

// Searched from the top by section and key together, so a key of the same name in another section
// is not touched. A key without a row, such as Bank, has no rule.
const TextRule textRules[] = {
    {sectionBank, L"BIC", regexBic, patternBic,
     L"Dies ist kein gültiger BIC (Bank Identifier Code)!\nHier wird ein BIC nach ISO 9362 im Format "
     L"\"BBBBCCLLbb\" verlangt,\nz.B. \"BELADEBEXXX\" (Berliner Sparkasse)."},
    {sectionBank, L"IBAN", regexIban, patternIban,
     L"Dies ist keine gültige IBAN (International Bank Account Number)!\nHier wird eine IBAN nach ISO "
     L"13616-1:2007 Teil 1 im Format \"LLPPAAAABBBBCCCC...\" verlangt (maschinenfreundlich, Gesamtlänge "
     L"zwischen 15 und 32),\nz.B. \"DE07123412341234123412\".\nIhre IBAN finden Sie in den Unterlagen ihres "
     L"Kontos und\nist seit der Einführung von SEPA eine Kombination aus Kontonummer und Bankleitzahl.\n"
     L"Leerzeichen für eine \"menschenfreundliche\" Darstellung sind erlaubt.",
     true},
    {sectionCommunication, L"Fax", regexPhone, patternPhone,
     L"Dies ist keine gültige Faxnummer.\nErlaubte Zeichen: +0123456789()-./ und Leerzeichen."},
    {sectionCommunication, L"Web", regexWeb, patternWeb,
     L"Dies ist keine gültige Webseiten-Adresse.\nGeben Sie hier den Domain-Namen ihrer Webseite an.\n"
     L"Umlautdomains werden aktuell nicht unterstützt und\n\"http://\" bzw. \"https://\" kann weggelassen "
     L"werden.\nBeispiel: \"www.example.com\""},
    {sectionTax, L"UStID", regexVatId, patternVatId,
     L"Ungültige Umsatzsteuer-Identifikationsnummer.\nHier wird eine gültige, europäische Steuernummer "
     L"erwartet.\nDiese besteht immer aus dem 2-stelligen Ländercode und\neinem Nummernblock zwischen 4 und "
     L"12 Zeichen.\nIn einigen EU-Staaten enthält der Nummernblock auch Großbuchstaben und Leerzeichen.\n"
     L"Nicht europäsche Identifikationsnummern werden aktuell nicht unterstützt.\nBeispiel: \"DE999999999\""},
    {sectionTax, L"StNr", regexTaxNumber, patternTaxNumber,
     L"Ungültige Steuernummer.\nEs wurde eine deutsche Steuernummer erwartet.\nDiese muss entweder im "
     L"Standardschema der Bundesländer (\"F.../B.../U...P\") oder\nnach dem Vereinheitlichten Bundesschema "
     L"(12-Stellig, \"NNFFBBBUUUUP\").\nSteuernummern anderer Länder werden möglicherweise nicht "
     L"unterstützt,\nda diese sehr unterschiedlich aufgebaut sein können.\nBeispiel: \"101/815/08154\" bzw. "
     L"\"310181508154\"."},
};

// Leading blanks and a sign are taken as wcstoll takes them, so "+7" passes as 7; "7a", "7 " and
// "100" do not.
bool isContactSlot(const std::wstring& value)
{
    // Without this an empty text would pass: wcstoll gives 0 and leaves end on the terminator.
    if (value.empty())
        return false;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not reset it on success, so an older error would
    // refuse a good number.
    errno = 0;
    const long long number = std::wcstoll(value.c_str(), &end, 10);
    // end on the terminator means the whole text was used; for "7a" it stops at the "a".
    return errno == 0 && *end == L'\0' && number >= firstContact && number <= lastContact;
}

PropertyCheck checkText(const TextRule& rule, const std::wstring& value)
{
    if (value.empty())
        return PropertyCheck::accept();
    // The blanks go only from the tested copy: "DE07 1234 1234 1234 1234 12" is tested as
    // "DE07123412341234123412".
    const std::wstring tested = rule.ignoresBlanks ? Tuvrin::replaceAll(L" ", L"", value) : value;
    return checkPattern(tested, rule.pattern, rule.patternText, rule.message);
}

} // namespace

// oData_ starts as null because the type of the record is the subclass's choice; the subclass
// constructor sets it once this one is done.
ProviderEntity::ProviderEntity(const std::wstring& path)
    : Provider(INI, &check)
    , sPath_(path)
    , oData_(nullptr)
{
}

ProviderEntity::~ProviderEntity()
{
    sPath_.clear();
}

bool ProviderEntity::load()
{
    // The values are taken as read: the patterns and the range 0 to 99 are applied in check, not
    // here.
    return loadIni(sPath_, [this](Tuvrin::INI& ini) {
        DataEntity& data = *oData_;
        data.FirmaID = ini.getString(sectionRoot, L"FirmaID", L"");
        data.oBank_.BIC = ini.getString(sectionBank, L"BIC", L"");
        data.oBank_.IBAN = ini.getString(sectionBank, L"IBAN", L"");
        data.oBank_.Bank = ini.getString(sectionBank, L"Bank", L"");
        data.oCommunication_.Fax = ini.getString(sectionCommunication, L"Fax", L"");
        data.oCommunication_.Web = ini.getString(sectionCommunication, L"Web", L"");
        data.oIdentity_.Ort = ini.getString(sectionIdentity, L"Ort", L"");
        data.oIdentity_.LogoASCII = ini.getString(sectionIdentity, L"LogoASCII", L"");
        data.oIdentity_.Name = ini.getString(sectionIdentity, L"Name", L"");
        data.oIdentity_.AP = ini.getInt(sectionIdentity, L"AP", 0);
        data.oIdentity_.Strasse = ini.getString(sectionIdentity, L"Strasse", L"");
        data.oIdentity_.Nr = ini.getString(sectionIdentity, L"Nr", L"");
        data.oIdentity_.PLZ = ini.getString(sectionIdentity, L"PLZ", L"");
        data.oTax_.UStID = ini.getString(sectionTax, L"UStID", L"");
        data.oTax_.StNr = ini.getString(sectionTax, L"StNr", L"");
        data.oTax_.Finanzamt = ini.getString(sectionTax, L"Finanzamt", L"");
    });
}

Provider::Restore ProviderEntity::keepState()
{
    // The company and the customer record add nothing to what they share.
    return keepAlong(*oData_);
}

bool ProviderEntity::save()
{
    return saveIni(sPath_, [this](Tuvrin::INI& ini) {
        const DataEntity& data = *oData_;
        ini.setString(sectionRoot, L"FirmaID", data.FirmaID);
        ini.setString(sectionBank, L"BIC", data.oBank_.BIC);
        ini.setString(sectionBank, L"IBAN", data.oBank_.IBAN);
        ini.setString(sectionBank, L"Bank", data.oBank_.Bank);
        ini.setString(sectionCommunication, L"Fax", data.oCommunication_.Fax);
        ini.setString(sectionCommunication, L"Web", data.oCommunication_.Web);
        ini.setString(sectionIdentity, L"Ort", data.oIdentity_.Ort);
        ini.setString(sectionIdentity, L"LogoASCII", data.oIdentity_.LogoASCII);
        ini.setString(sectionIdentity, L"Name", data.oIdentity_.Name);
        ini.setInt(sectionIdentity, L"AP", data.oIdentity_.AP);
        ini.setString(sectionIdentity, L"Strasse", data.oIdentity_.Strasse);
        ini.setString(sectionIdentity, L"Nr", data.oIdentity_.Nr);
        ini.setString(sectionIdentity, L"PLZ", data.oIdentity_.PLZ);
        ini.setString(sectionTax, L"UStID", data.oTax_.UStID);
        ini.setString(sectionTax, L"StNr", data.oTax_.StNr);
        ini.setString(sectionTax, L"Finanzamt", data.oTax_.Finanzamt);
    });
}

PropertyCheck ProviderEntity::check(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    // AP is handled apart from the table because it is tested as a number and, unlike the text
    // fields, may not be empty.
    if (section == sectionIdentity && key == L"AP") {
        if (isContactSlot(value))
            return PropertyCheck::accept();
        return PropertyCheck::veto(messageContact,
                                   std::to_wstring(firstContact) + L".." + std::to_wstring(lastContact));
    }
    for (const TextRule& rule : textRules) {
        if (section == rule.section && key == rule.key)
            return checkText(rule, value);
    }
    return PropertyCheck::accept();
}

} // namespace Zorvel
