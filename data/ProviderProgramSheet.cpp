// The settings sheet of the program settings: its layout and the transfer between sheet and
// record. The checks of its edits are the store's (ProviderProgram::check).
#include "data/ProviderProgram.h"

#include "data/PropertySheet.h"

#include <functional>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

namespace {

// The layout and isSeparator share these two constants, so the row that is built and the row that
// gets the separator's special treatment stay the same one. A literal in either place could drift
// and leave the separator without its text conversion.
const wchar_t* const sectionArticle = L"Artikelliste";
const wchar_t* const keySeparator = L"Trennzeichen";

// How a directory value is resolved is the store's rule (getCompanyDirectory and its
// siblings), whatever these texts say.
const std::wstring directoryForms = L"\n\nKeine Angabe: Verzeichnis des Programms\nPfad mit Laufwerksbuchstabe: "
                                    L"Absoluter Pfad\nPfad ohne Laufwerksbuchstabe: Relativer Pfad vom Verzeichnis "
                                    L"des Programms";
// Begins with its own line break because it is appended to a finished help text. It only informs
// the user; adding it to a row does not make a setting need a restart.
const std::wstring needsRestart = L"\nDiese Einstellung benötigt einen Neustart des Programms.";

// The row carries a pointer to the record's field, not its value, so it is usable only as long as
// that record lives.
SheetProperty checkBox(bool* field, const wchar_t* name, const wchar_t* label, bool initial, const std::wstring& help)
{
    return {name, label, SheetEditor::CheckBox, initial, help, false, {}, nullptr, field};
}

// The name serves twice, as the key and as the visible label, so renaming what the user sees also
// renames the key.
SheetProperty directory(std::wstring* field, const wchar_t* name, const std::wstring& initial,
                        const std::wstring& help, const wchar_t* title)
{
    return {name, name, SheetEditor::Directory, initial, help, false, title, nullptr, field};
}

// Serves any whole-number row, not only times: MaximalBreite is a width in pixels. The unit
// appears only in the label and the help text, and nothing here limits the range or refuses a
// negative number.
SheetProperty milliseconds(std::int32_t* field, const wchar_t* name, const wchar_t* label, std::int32_t initial,
                           const wchar_t* help)
{
    return {name, label, SheetEditor::Integer, static_cast<long>(initial), help, false, {}, nullptr, field};
}

// The initial values are the file's defaults: what the sheet shows when the file cannot be read.
// Every property shows its record field except the separator, which has a text form of its own.
std::vector<SheetCategory> programSheet(DataProgram& data)
{
    // Two records meet in this table: `data` supplies the field pointers that are read and
    // written, `defaults` only the initial values. Mixing them up in a row would make the sheet
    // edit or show the wrong record.
    const DataProgram& defaults = ProviderProgram::fileDefaults();
    const DataProgram::Directory& directories = defaults.oDirectory_;
    const DataProgram::Tooltip& tooltip = defaults.oTooltip_;
    // In each category the first text is the visible title and the second the section, and the two
    // may differ: "Tooltips (Global)" stands for section "Tooltips", "Allgemein" for the empty
    // one. Rows are found again by section and key, so titles and labels can be reworded freely,
    // but a section or key cannot.
    return {
        {L"Allgemein",
         L"",
         {
             checkBox(&data.SkriptAuftragFirma, L"SkriptAuftragFirma", L"Firmenskript im Auftragsverzeichnis",
                      defaults.SkriptAuftragFirma,
                      L"Firmenskript im Auftragsverzeichnis erzeugen.\nDieses Skript ruft \"Firma/NAME/NAME.sh\" "
                      L"auf, sofern es vorhanden ist.Was das Skript genau tut kann von der Firma festgelegt werden."),
             checkBox(&data.SkriptAuftragStart, L"SkriptAuftragStart", L"Startskript im Auftragsverzeichnis",
                      defaults.SkriptAuftragStart,
                      L"Startskript im Auftragsverzeichnis erzeugen.\nBeim Speichervorgang im geöffneten Auftrag wird "
                      L"ein Startskript erzeugt, welches ihnen ermöglicht, den Auftrag direkt aus dem Verzeichnis "
                      L"heraus zu öffnen."),
         }},
        {L"Artikelliste",
         sectionArticle,
         {
             checkBox(&data.oArticle_.Schreibschutz, L"Schreibschutz", L"Schreibschutz",
                      defaults.oArticle_.Schreibschutz,
                      L"Schreibschutz für die Artikelliste (Artikel.csv)."),
             {keySeparator, keySeparator, SheetEditor::Text,
              ProviderProgram::separatorToText(defaults.oArticle_.Trennzeichen),
              L"Das in der CSV-Datei (Artikel.csv) verwendete Trennzeichen.\nIn der Regel ist dieses ein Komma, ein "
              L"Semikolon oder ein Tabulator.\nWenn Sie einen Tabulator verwenden wollen, benutzen Sie: \\t" +
                  needsRestart +
                  L"\nVergewissern Sie sich im Vorfeld, welches Trennzeichen verwendet wird,\nda eine falsche "
                  L"Einstellung das Programm zum Absturz bringen kann."},
         }},
        {L"Verzeichnisse",
         L"Verzeichnisse",
         {
             directory(&data.oDirectory_.Archiv, L"Archiv", directories.Archiv,
                       L"Pfad zu dem Verzeichnis der Firma, wo alle bisherigen Rechnungen für das Finanzamt aufbewahrt "
                       L"werden." + directoryForms,
                       L"Archiv-Verzeichnis auswählen"),
             directory(&data.oDirectory_.Firma, L"Firma", directories.Firma,
                       L"Pfad zu dem Verzeichnis, welches die Firmenkonfigurationen und Vorlagen enthält." +
                           directoryForms + needsRestart,
                       L"Firmen-Verzeichnis auswählen"),
             directory(&data.oDirectory_.Extern, L"Extern", directories.Extern,
                       L"Pfad zu dem Verzeichnis, wo die Aufträge gespeichert werden, wenn man außerhalb des eigenen "
                       L"Standort ist.\nZum Beispiel auf dem USB-Stick." + directoryForms,
                       L"Extern-Verzeichnis auswählen"),
             directory(&data.oDirectory_.Intern, L"Intern", directories.Intern,
                       L"Pfad zu dem Verzeichnis der Firma, wo die Rechnungen im aktuellen Jahr aufbewahrt werden." +
                           directoryForms,
                       L"Intern-Verzeichnis auswählen"),
             directory(&data.oDirectory_.Benutzer, L"Benutzer", directories.Benutzer,
                       L"Pfad zu dem vom Benutzer zuletzt ausgewählten Verzeichnis." + directoryForms,
                       L"Benutzer-Verzeichnis auswählen"),
         }},
        {L"Tooltips (Global)",
         L"Tooltips",
         {
             checkBox(&data.oTooltip_.Aktiv, L"Aktiv", L"Tooltips aktivieren", tooltip.Aktiv,
                      L"Tooltips global aktivieren/deaktivieren."),
             milliseconds(&data.oTooltip_.Verzoegerung, L"Verzoegerung",
                          L"Verzögerung vor Einblendung (in Millisekunden)", tooltip.Verzoegerung,
                          L"Verzögerung in Millisekunden, bevor das Tooltip angezeigt wird."),
             milliseconds(&data.oTooltip_.Laufzeit, L"Laufzeit", L"Laufzeit bevor Ausblendung (in Millisekunden)",
                          tooltip.Laufzeit,
                          L"Dauer in Millisekunden, wie Lange das Tooltip angezeigt wird, bevor es wieder "
                          L"verschwindet."),
             // Kept in the file for machines that can apply it; GTK has no maximum tooltip width.
             milliseconds(&data.oTooltip_.MaximalBreite, L"MaximalBreite", L"Maximale Breite (in Pixel)",
                          tooltip.MaximalBreite,
                          L"Maximal mögliche Breite in Pixeln."),
             milliseconds(&data.oTooltip_.Wechsel, L"Wechsel", L"Wechsel-Zeit (in Millisekunden)", tooltip.Wechsel,
                          L"Verzögerung des Einblendens zwischen 2 Tooltips in Millisekunden."),
         }},
    };
}

// Compares text, not pointers, and is case-sensitive. Both parts must match, since a key
// identifies a row only within its section.
bool isSeparator(const wxString& section, const wxString& key)
{
    return section == sectionArticle && key == keySeparator;
}

} // namespace

// The row table is built for this call and not kept by the store; the transfer methods below build
// it again, so all of them work from the same layout.
void ProviderProgram::setupPropertyGrid(wxPropertyGrid* grid)
{
    buildSheet(grid, programSheet(*oData_), bReadOnly_);
}

// The callback is bound to this store's raw pointer and handles one property per call.
bool ProviderProgram::toPropertyGrid(wxPropertyGrid* grid)
{
    return fillSheet(*this, grid, std::bind_front(&ProviderProgram::valueToProperty, this));
}

bool ProviderProgram::fromPropertyGrid(wxPropertyGrid* grid)
{
    // Tested before the grid is looked at, so a read-only store reports success even for a null
    // grid, and neither the record nor the applied settings change.
    if (bReadOnly_)
        return true;
    // On failure the settings are not applied, so the article list store and the tooltips keep
    // what they were given before.
    if (!takeSheetBack(*this, grid, std::bind_front(&ProviderProgram::valueFromProperty, this)))
        return false;
    // Must follow the transfer, because it works from the record, which holds the edited values
    // only now.
    applySettings();
    return true;
}

void ProviderProgram::valueToProperty(wxPGProperty* property, wxString section, wxString key, wxVariant /*value*/)
{
    // Each call builds the whole table to use one row of it. The separator's row names no record
    // field, so its value has to come from the step below.
    fieldToProperty(property, findField(programSheet(*oData_), section, key));
    // The record holds a single character, the sheet a text: a semicolon shows as ";", a tab as
    // the two characters "\t", which would otherwise be invisible in the cell.
    if (isSeparator(section, key))
        property->SetValueFromString(separatorToText(oData_->oArticle_.Trennzeichen), wxPG_PROGRAMMATIC_VALUE);
}

void ProviderProgram::valueFromProperty(wxPGProperty* property, wxString section, wxString key, wxVariant /*value*/)
{
    // Writes through the row's pointer straight into the live record, so properties already
    // transferred stay changed if a later one fails.
    fieldFromProperty(property, findField(programSheet(*oData_), section, key));
    // Reverses the conversion of valueToProperty: "\t" becomes the tab character and ";" stays
    // ";". A longer text such as ";x" would be cut to ";" without notice, so refusing it is left
    // to the check made while editing.
    if (isSeparator(section, key))
        oData_->oArticle_.Trennzeichen = separatorFromText(property->GetValueAsString(0).ToStdWstring());
}

} // namespace Zorvel
