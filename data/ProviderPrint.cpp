#include "data/ProviderPrint.h"

#include "base/Convert.h"
#include "base/INI.h"
#include "data/CompanyDirectory.h"
#include "data/PropertySheet.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

using Plaintext = DataPrint::Plaintext;

const wchar_t* const section = L"Klartext";

// The page is laid out for DIN 476 / ISO 216 paper and the plain-text grid needs a font of
// fixed pitch and size, so these are not settings: every load sets them, every save writes them.
struct FixedMargin {
    const wchar_t* key;
    double Plaintext::*field;
    double millimetres;
};
const FixedMargin fixedMargins[] = {
    {L"RandUnten", &Plaintext::RandUnten, 10.0},
    {L"RandLinks", &Plaintext::RandLinks, 20.0},
    {L"RandRechts", &Plaintext::RandRechts, 10.0},
    {L"RandOben", &Plaintext::RandOben, 10.0},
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
};
const Switch switches[] = {
    {L"PositionsbezeichnungAusdehnen", &Plaintext::PositionsbezeichnungAusdehnen},
    {L"VersteckeFusz", &Plaintext::VersteckeFusz},
    {L"VersteckeKopf", &Plaintext::VersteckeKopf},
    {L"VersteckeLogo", &Plaintext::VersteckeLogo},
    {L"VersteckeSend", &Plaintext::VersteckeSend},
};

struct LineCount {
    const wchar_t* key;
    std::int32_t Plaintext::*field;
};
const LineCount lineCounts[] = {
    {L"ZeilenOben", &Plaintext::ZeilenOben},
    {L"ZeilenUnten", &Plaintext::ZeilenUnten},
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

// Why a fixed row cannot be changed; its help text says it after its first line.
const std::wstring fixedForPaper =
    L"Diese Einstellung kann nicht verändert werden,\nda sie für DIN 476 und ISO 216 benötigt wird.";
const std::wstring fixedForPlaintext =
    L"Diese Einstellung kann nicht verändert werden,\nda Sie für den Klartextdruck benötigt wird.";

SheetProperty fixedMargin(const wchar_t* name, const wchar_t* label, const wchar_t* help)
{
    const Decimal<1> millimetres(findByKey(fixedMargins, name)->millimetres);
    return {name, label, SheetEditor::Number, millimetres, help + (L"\n" + fixedForPaper), true};
}

SheetProperty toggle(const wchar_t* name, const wchar_t* label, const wchar_t* help)
{
    return {name, label, SheetEditor::CheckBox, false, help};
}

// The initial values are constants, not the record's values; the fixed rows come disabled. The
// line counts are labelled by their effect, not by their key (see ProviderPrint.h).
std::vector<SheetCategory> printSheet()
{
    return {{section,
             section,
             {
                 fixedMargin(L"RandUnten", L"Rand unten (in Millimeter)", L"Seitenrand unten."),
                 fixedMargin(L"RandLinks", L"Rand links (in Millimeter)", L"Seitenrand links."),
                 fixedMargin(L"RandRechts", L"Rand rechts (in Millimeter)", L"Seitenrand rechts."),
                 fixedMargin(L"RandOben", L"Rand oben (in Millimeter)", L"Seitenrand oben."),
                 toggle(L"PositionsbezeichnungAusdehnen", L"Positionsbezeichnungen ausdehnen",
                        L"Positionsbezeichnungen ausdehnen.\nNutzung der maximal möglichen Breite.\nDies spart zwar "
                        L"Papier, jedoch verschlechtert sich die Lesbarkeit leicht."),
                 {keyFontSize, L"Schriftgröße", SheetEditor::Integer, long{fixedFontSize},
                  L"Schriftgröße.\n" + fixedForPlaintext, true},
                 {keyFontFace, L"Schriftart", SheetEditor::Text, std::wstring(fixedFontFace),
                  L"Schriftart.\n" + fixedForPlaintext, true},
                 toggle(L"VersteckeFusz", L"Verstecke Fuß",
                        L"Verstecke den Fuß im Ausdruck.\nDie Fußzeilen mit Bank und Steuer werden nicht gedruckt, da "
                        L"Sie bereits auf dem Papier sind."),
                 toggle(L"VersteckeKopf", L"Verstecke Kopf",
                        L"Verstecke den Kopf im Ausdruck.\nDie Kopfzeilen mit Name und Anschrift der dienstleistenden "
                        L"Firma werden nicht gedruckt, da sie bereits auf dem Papier sind."),
                 toggle(L"VersteckeLogo", L"Verstecke Logo",
                        L"Verstecke das Logo im Ausdruck.\nDas Logo wird nicht gedruckt, da es bereits auf dem Papier "
                        L"ist."),
                 toggle(L"VersteckeSend", L"Verstecke Rücksendeadresse",
                        L"Verstecke die Rücksendeadresse im Ausdruck.\nDie Rücksendeadresse im Brieffenster wird "
                        L"nicht gedruckt, da Sie bereits auf dem Papier ist."),
                 {L"ZeilenOben", L"Zusätzliche Zeilen unten", SheetEditor::Integer, 0L,
                  L"Zusätzliche, leere Zeilen pro Seite unten einfügen.\nDies fügt zusätzliche Leerzeilen vor dem "
                  L"Fuß nach oben ein,\nd.h. die nutzbaren Zeilen pro Seite werden reduziert.\nDiese Einstellung "
                  L"gilt für alle Seiten (1 - n)."},
                 {L"ZeilenUnten", L"Zusätzliche Zeilen oben", SheetEditor::Integer, 0L,
                  L"Zusätzliche, leere Zeilen pro Seite oben einfügen.\nDies fügt zusätzliche Leerzeilen vor dem "
                  L"Kopf nach oben ein,\nd.h. der folgende Inhalt rutscht nach unten.\nDiese Einstellung gilt "
                  L"nicht für die erste Seite (2 - n)."},
             }}};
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
    buildSheet(grid, printSheet(), bReadOnly_);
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
    // A freshly filled sheet shows nothing as changed.
    property->SetFlagRecursively(wxPG_PROP_MODIFIED, false);
    if (sectionName != section)
        return;
    const Plaintext& plaintext = oData_->oPlaintext_;
    const std::wstring name = key.ToStdWstring();
    if (const Switch* entry = findByKey(switches, name))
        property->SetValue(wxVariant(plaintext.*entry->field, key));
    else if (const LineCount* count = findByKey(lineCounts, name))
        property->SetValue(wxVariant(static_cast<long>(plaintext.*count->field), key));
}

void ProviderPrint::valueFromProperty(wxPGProperty* /*property*/, wxString sectionName, wxString key,
                                      wxVariant value)
{
    if (sectionName != section)
        return;
    Plaintext& plaintext = oData_->oPlaintext_;
    const std::wstring name = key.ToStdWstring();
    if (const Switch* entry = findByKey(switches, name))
        plaintext.*entry->field = value.GetBool();
    else if (const LineCount* count = findByKey(lineCounts, name))
        plaintext.*count->field = toLineCount(value.GetLong());
}

PropertyCheck ProviderPrint::check(const std::wstring& sectionName, const std::wstring& key,
                                   const std::wstring& value)
{
    if (sectionName != section || !findByKey(lineCounts, key))
        return PropertyCheck::accept();
    return checkNotNegative(value, messageNegativeCount);
}

} // namespace Zorvel
