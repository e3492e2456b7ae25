#include "data/ProviderPrint.h"

#include "base/Convert.h"
#include "base/INI.h"
#include "data/CompanyDirectory.h"
#include "data/PropertySheet.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <utility>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

using Plaintext = DataPrint::Plaintext;

const wchar_t* const section = L"Klartext";

// Why a fixed row cannot be changed; its help text says it after its first line.
const std::wstring fixedForPaper =
    L"Diese Einstellung kann nicht verändert werden,\nda sie für DIN 476 und ISO 216 benötigt wird.";
const std::wstring fixedForPlaintext =
    L"Diese Einstellung kann nicht verändert werden,\nda Sie für den Klartextdruck benötigt wird.";

// Each key of the file with its record field and its row of the sheet.

// The page is laid out for DIN 476 / ISO 216 paper and the plain-text grid needs a font of
// fixed pitch and size, so these are not settings: every load sets them, every save writes them.
struct FixedMargin {
    const wchar_t* key;
    double Plaintext::*field;
    double millimetres;
    const wchar_t* label;
    const wchar_t* help;
};
const FixedMargin fixedMargins[] = {
    {L"RandUnten", &Plaintext::RandUnten, 10.0, L"Rand unten (in Millimeter)", L"Seitenrand unten."},
    {L"RandLinks", &Plaintext::RandLinks, 20.0, L"Rand links (in Millimeter)", L"Seitenrand links."},
    {L"RandRechts", &Plaintext::RandRechts, 10.0, L"Rand rechts (in Millimeter)", L"Seitenrand rechts."},
    {L"RandOben", &Plaintext::RandOben, 10.0, L"Rand oben (in Millimeter)", L"Seitenrand oben."},
};
// The face stays "Courier New" in the file (stored files carry it); the printing code asks
// for an installed stand-in of the same metrics where this face is missing.
const wchar_t* const fixedFontFace = L"Courier New";
constexpr std::int32_t fixedFontSize = 10;
const wchar_t* const keyFontFace = L"SchriftArt";
const wchar_t* const keyFontSize = L"SchriftGroesze";

// What the user can change.
struct Switch {
    const wchar_t* key;
    bool Plaintext::*field;
    const wchar_t* label;
    const wchar_t* help;
};
const Switch switches[] = {
    {L"PositionsbezeichnungAusdehnen", &Plaintext::PositionsbezeichnungAusdehnen,
     L"Positionsbezeichnungen ausdehnen",
     L"Positionsbezeichnungen ausdehnen.\nNutzung der maximal möglichen Breite.\nDies spart zwar Papier, jedoch "
     L"verschlechtert sich die Lesbarkeit leicht."},
    {L"VersteckeFusz", &Plaintext::VersteckeFusz, L"Verstecke Fuß",
     L"Verstecke den Fuß im Ausdruck.\nDie Fußzeilen mit Bank und Steuer werden nicht gedruckt, da Sie bereits auf "
     L"dem Papier sind."},
    {L"VersteckeKopf", &Plaintext::VersteckeKopf, L"Verstecke Kopf",
     L"Verstecke den Kopf im Ausdruck.\nDie Kopfzeilen mit Name und Anschrift der dienstleistenden Firma werden "
     L"nicht gedruckt, da sie bereits auf dem Papier sind."},
    {L"VersteckeLogo", &Plaintext::VersteckeLogo, L"Verstecke Logo",
     L"Verstecke das Logo im Ausdruck.\nDas Logo wird nicht gedruckt, da es bereits auf dem Papier ist."},
    {L"VersteckeSend", &Plaintext::VersteckeSend, L"Verstecke Rücksendeadresse",
     L"Verstecke die Rücksendeadresse im Ausdruck.\nDie Rücksendeadresse im Brieffenster wird nicht gedruckt, da "
     L"Sie bereits auf dem Papier ist."},
};

// Labelled by their effect, not by their key (see ProviderPrint.h).
struct LineCount {
    const wchar_t* key;
    std::int32_t Plaintext::*field;
    const wchar_t* label;
    const wchar_t* help;
};
const LineCount lineCounts[] = {
    {L"ZeilenOben", &Plaintext::ZeilenOben, L"Zusätzliche Zeilen unten",
     L"Zusätzliche, leere Zeilen pro Seite unten einfügen.\nDies fügt zusätzliche Leerzeilen vor dem Fuß nach oben "
     L"ein,\nd.h. die nutzbaren Zeilen pro Seite werden reduziert.\nDiese Einstellung gilt für alle Seiten (1 - n)."},
    {L"ZeilenUnten", &Plaintext::ZeilenUnten, L"Zusätzliche Zeilen oben",
     L"Zusätzliche, leere Zeilen pro Seite oben einfügen.\nDies fügt zusätzliche Leerzeilen vor dem Kopf nach oben "
     L"ein,\nd.h. der folgende Inhalt rutscht nach unten.\nDiese Einstellung gilt nicht für die erste Seite (2 - "
     L"n)."},
};

template <typename Entry, std::size_t Size>
const Entry* findByKey(const Entry (&entries)[Size], const std::wstring& key)
{
    const auto found = std::find_if(std::begin(entries), std::end(entries),
                                    [&](const Entry& entry) { return key == entry.key; });
    return found == std::end(entries) ? nullptr : found;
}

// The layout needs counts of 0 or more; a hand-edited file may hold less.
std::int32_t toLineCount(long long value)
{
    return static_cast<std::int32_t>(std::clamp<long long>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// ---- The sheet.

// A margin row shows its constant and no record field: it is fixed.
SheetProperty marginRow(const FixedMargin& margin)
{
    return {margin.key, margin.label, SheetEditor::Number, Decimal<1>(margin.millimetres),
            margin.help + (L"\n" + fixedForPaper), true};
}

SheetProperty switchRow(const Switch& entry, Plaintext& plaintext)
{
    return {entry.key, entry.label, SheetEditor::CheckBox, false, entry.help, false, {}, nullptr,
            &(plaintext.*entry.field)};
}

SheetProperty lineCountRow(const LineCount& count, Plaintext& plaintext)
{
    return {count.key, count.label, SheetEditor::Integer, 0L, count.help, false, {}, nullptr,
            &(plaintext.*count.field)};
}

// The initial values are constants, not the record's values; the fixed rows come disabled. The
// sheet shows the font between the first switch and the switches that hide parts of the page.
std::vector<SheetCategory> printSheet(Plaintext& plaintext)
{
    std::vector<SheetProperty> rows;
    for (const FixedMargin& margin : fixedMargins)
        rows.push_back(marginRow(margin));
    rows.push_back(switchRow(switches[0], plaintext));
    rows.push_back({keyFontSize, L"Schriftgröße", SheetEditor::Integer, long{fixedFontSize},
                    L"Schriftgröße.\n" + fixedForPlaintext, true});
    rows.push_back({keyFontFace, L"Schriftart", SheetEditor::Text, std::wstring(fixedFontFace),
                    L"Schriftart.\n" + fixedForPlaintext, true});
    for (const Switch& entry : std::span(switches).subspan(1))
        rows.push_back(switchRow(entry, plaintext));
    for (const LineCount& count : lineCounts)
        rows.push_back(lineCountRow(count, plaintext));
    return {{section, section, std::move(rows)}};
}

const wchar_t* const messageNegativeCount = L"Dieser Wert kann nicht kleiner 0 sein!";

} // namespace

ProviderPrint::ProviderPrint()
    : Provider(INI, &check)
    , sPath_(companyFilePath(L"Drucker.cfg"))
    , oData_(new DataPrint())
{
}

ProviderPrint::~ProviderPrint()
{
    delete oData_;
    oData_ = nullptr;
    sPath_.clear();
}

bool ProviderPrint::ensureFile()
{
    return ensureFileBySaving(sPath_, L"Die Druckerkonfiguration");
}

bool ProviderPrint::load()
{
    return loadIni(sPath_, [this](Tuvrin::INI& ini) {
        Plaintext& plaintext = oData_->oPlaintext_;
        // The fixed values in the file are not read: a hand-edited margin or face changes
        // nothing, and the next save writes the constants back.
        for (const FixedMargin& margin : fixedMargins)
            plaintext.*margin.field = margin.millimetres;
        plaintext.SchriftArt = fixedFontFace;
        plaintext.SchriftGroesze = fixedFontSize;
        for (const Switch& entry : switches)
            plaintext.*entry.field = ini.getBool(section, entry.key, false);
        for (const LineCount& count : lineCounts)
            plaintext.*count.field = toLineCount(ini.getInt(section, count.key, 0));
    });
}

Provider::Restore ProviderPrint::keepState()
{
    return keepAlong(*oData_);
}

bool ProviderPrint::save()
{
    return saveIni(sPath_, [this](Tuvrin::INI& ini) {
        const Plaintext& plaintext = oData_->oPlaintext_;
        for (const FixedMargin& margin : fixedMargins)
            ini.setString(section, margin.key, Tuvrin::format(L"%1.1f", plaintext.*margin.field));
        for (const Switch& entry : switches)
            ini.setBool(section, entry.key, plaintext.*entry.field);
        ini.setString(section, keyFontFace, plaintext.SchriftArt);
        ini.setInt(section, keyFontSize, plaintext.SchriftGroesze);
        for (const LineCount& count : lineCounts)
            ini.setInt(section, count.key, plaintext.*count.field);
    });
}

void ProviderPrint::setupPropertyGrid(wxPropertyGrid* grid)
{
    buildSheet(grid, printSheet(oData_->oPlaintext_), bReadOnly_);
}

bool ProviderPrint::toPropertyGrid(wxPropertyGrid* grid)
{
    return fillSheet(*this, grid, std::bind_front(&ProviderPrint::valueToProperty, this));
}

bool ProviderPrint::fromPropertyGrid(wxPropertyGrid* grid)
{
    return takeSheetBack(*this, grid, std::bind_front(&ProviderPrint::valueFromProperty, this));
}

void ProviderPrint::valueToProperty(wxPGProperty* property, wxString sectionName, wxString key, wxVariant /*value*/)
{
    fieldToProperty(property, findField(printSheet(oData_->oPlaintext_), sectionName, key));
}

void ProviderPrint::valueFromProperty(wxPGProperty* property, wxString sectionName, wxString key,
                                      wxVariant /*value*/)
{
    Plaintext& plaintext = oData_->oPlaintext_;
    fieldFromProperty(property, findField(printSheet(plaintext), sectionName, key));
    // The sheet's check refuses a count below 0 only while the user types; a count set from
    // elsewhere is held at 0 as a loaded one is.
    const LineCount* count = findByKey(lineCounts, key.ToStdWstring());
    if (count && sectionName == section)
        plaintext.*count->field = toLineCount(plaintext.*count->field);
}

PropertyCheck ProviderPrint::check(const std::wstring& sectionName, const std::wstring& key,
                                   const std::wstring& value)
{
    if (sectionName != section || !findByKey(lineCounts, key))
        return PropertyCheck::accept();
    return checkNotNegative(value, messageNegativeCount);
}

} // namespace Zorvel
