/*
 * Moves a list of persons between an INI file, a grid and choice lists. One slot number ties them
 * together: it gives the section name, the grid row and the index of the list entry. The name
 * alone decides whether a slot counts, so it is read before the other texts. The subclass has to
 * create the records before load, because the methods here only walk through existing ones. An
 * edit passes validateCell, then fromGrid into the records, then save into the file.
 */
#include "data/ProviderPerson.h"

#include "base/INI.h"
#include "data/FormatNumber2.h"
#include "data/ListGrid.h"
#include "data/ValidationPatterns.h"
#include "guilib/GlobalFonts.h"

#include <utility>

#include <wx/grid.h>

namespace Zorvel {

namespace {

// setupGrid, toGrid, fromGrid and the cell rules share this column order. The array of texts in
// toGrid follows it by position, so a changed order has to be carried over there by hand.
constexpr int columnCount = 4;
constexpr int nameColumn = 0;
constexpr int phoneColumn = 1;
constexpr int mobileColumn = 2;
constexpr int emailColumn = 3;

const wchar_t* const emptyNameQuestion = L"Durch das Leeren des Namens wird die komplette Zeile gelöscht.\n"
                                         L"Sind Sie sicher das Sie diese Zeile löschen wollen?";

// A column whose text must match a pattern when it is not empty.
struct CellRule {
    int column;
    // A reference, so the pattern object must live as long as the table.
    const std::wregex& pattern;
    const wchar_t* patternText;
    const wchar_t* message;
};

// Phone and mobile use the same pattern and differ only in the message. The name has no rule here;
// validateCell handles its emptying itself.
const CellRule cellRules[] = {
    {phoneColumn, regexPhone, patternPhone,
     L"Dies ist keine gültige Telefonnummer.\nErlaubte Zeichen: +0123456789()-./ und Leerzeichen"},
    {mobileColumn, regexPhone, patternPhone,
     L"Dies ist keine gültige Handynummer.\nErlaubte Zeichen: +0123456789()-./ und Leerzeichen"},
    {emailColumn, regexEmail, patternEmail,
     L"Dies ist keine gültige E-Mail-Adresse.\nErlaubte Zeichen: 0123456789_.+-@ sowie Groß- und Kleinbuchstaben"},
};

// Only the empty text frees a slot. A name of a single blank still counts as occupied and is
// saved.
bool isOccupied(const DataPerson& person)
{
    return !person.Name.empty();
}

} // namespace

ProviderPerson::ProviderPerson(const std::wstring& path)
    : Provider(INI)
    , sPath_(path)
{
    // Makes room but creates no record, so the list is still empty here. The subclass constructor
    // adds the records, since it knows their type.
    oPersons_.reserve(slotCount);
}

ProviderPerson::~ProviderPerson() = default;

std::wstring ProviderPerson::sectionName(std::uint32_t slot)
{
    return formatNumber2(slot);
}

// ---- File

std::wstring ProviderPerson::sampleListText(const std::wstring& initials)
{
    const std::wstring phone = L"+49 123 456 789";
    // Without initials the whole Kuerzel line drops out, not just its value.
    return L"\r\n[00]\r\nHandy=" + phone + L"\r\n" + (initials.empty() ? L"" : L"Kuerzel=" + initials + L"\r\n") +
           L"Name=Herr Vorname Nachname\r\nTel=" + phone + L"\r\neM=vorname.nachname@example.com\r\n";
}

bool ProviderPerson::load()
{
    // The document is read afresh: merged into what an earlier read left, a section that was
    // removed from the file in between would bring its person back.
    Tuvrin::IniDocument previous = std::move(oINI_->oDocument_);
    // A moved-from document is valid but its content is not specified; clearing it makes sure that
    // the read starts from nothing.
    oINI_->oDocument_.clear();
    // The result of loadIni cannot tell whether the file was read, because a missing file that
    // cannot be created also gives true. Only the lambda knows, so it sets this flag.
    bool read = false;
    const bool ok = loadIni(sPath_, [this, &read](Tuvrin::INI& ini) {
        read = true;
        readPersons(ini);
    });
    // Without this step the cleared document would stay, and a later save would lose the keys and
    // sections the store does not know.
    if (!read)
        oINI_->oDocument_ = std::move(previous); // nothing was read: the list stays as it was
    return ok;
}

void ProviderPerson::readPersons(Tuvrin::INI& ini)
{
    for (const auto& person : oPersons_) {
        // Clearing comes before the test for the section, so a person whose section has gone does
        // not survive in memory. The slot number stays and names the section in the next line.
        clearPerson(*person);
        const std::wstring section = sectionName(person->stId_);
        if (!ini.hasSection(section))
            continue;
        // A section [05] with a Tel but no Name leaves slot 5 empty, the phone unread, and the
        // next save removes that section.
        person->Name = ini.getString(section, L"Name", L"");
        if (isOccupied(*person))
            readPerson(ini, section, *person);
    }
}

void ProviderPerson::clearPerson(DataPerson& person)
{
    person.eM.clear();
    person.Handy.clear();
    person.Name.clear();
    person.Tel.clear();
}

void ProviderPerson::readPerson(Tuvrin::INI& ini, const std::wstring& section, DataPerson& person)
{
    person.eM = ini.getString(section, L"eM", L"");
    person.Handy = ini.getString(section, L"Handy", L"");
    person.Tel = ini.getString(section, L"Tel", L"");
}

bool ProviderPerson::save()
{
    return saveIni(sPath_, [this](Tuvrin::INI& ini) {
        for (const auto& person : oPersons_) {
            const std::wstring section = sectionName(person->stId_);
            // An emptied slot must lose its section; otherwise the old person would be back after
            // the next load.
            if (isOccupied(*person))
                writePerson(ini, section, *person);
            else
                ini.removeSection(section);
        }
    });
}

void ProviderPerson::writePerson(Tuvrin::INI& ini, const std::wstring& section, DataPerson& person)
{
    // Empty texts are set too, so a phone number the user deleted replaces the old one in the
    // document.
    ini.setString(section, L"Name", person.Name);
    ini.setString(section, L"Tel", person.Tel);
    ini.setString(section, L"Handy", person.Handy);
    ini.setString(section, L"eM", person.eM);
}

ProviderPerson::Persons* ProviderPerson::getPersons()
{
    return &oPersons_;
}

wxArrayString ProviderPerson::arrayString(const bool& trimmed, const std::wstring& defaultText)
{
    return listEntries(trimmed, defaultText, [](const DataPerson& person) { return person.Name; });
}

wxArrayString ProviderPerson::listEntries(bool trimmed, const std::wstring& defaultText,
                                          const std::function<std::wstring(const DataPerson&)>& occupiedText) const
{
    std::size_t count = oPersons_.size();
    // With only slots 0 and 3 occupied the count falls from 100 to 4. The entries are name,
    // default, default, name: gaps inside stay, which keeps index and slot equal.
    if (trimmed) {
        while (count > 0 && !isOccupied(*oPersons_[count - 1]))
            --count;
    }
    wxArrayString entries;
    entries.reserve(count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        const DataPerson& person = *oPersons_[slot];
        entries.push_back(isOccupied(person) ? occupiedText(person) : defaultText);
    }
    return entries;
}

// ---- Grid

bool ProviderPerson::fitsGrid(wxGrid* grid, int columns) const
{
    return grid && grid->GetNumberRows() >= static_cast<int>(oPersons_.size()) && grid->GetNumberCols() >= columns;
}

void ProviderPerson::setupGrid(wxGrid* grid)
{
    if (!grid)
        return;
    // A wxGrid can be created only once, so this method must run once per grid, before toGrid and
    // fromGrid.
    grid->CreateGrid(static_cast<int>(slotCount), columnCount, wxGrid::wxGridSelectCells);
    grid->SetColLabelValue(nameColumn, "Name");
    grid->SetColLabelValue(phoneColumn, "Telefon");
    grid->SetColLabelValue(mobileColumn, "Handy");
    grid->SetColLabelValue(emailColumn, "E-Mail");
    for (int row = 0; row < static_cast<int>(slotCount); ++row) {
        grid->SetRowLabelValue(row, sectionName(static_cast<std::uint32_t>(row)));
        const wxColour colour = listRowColour(bReadOnly_, row);
        for (int column = 0; column < columnCount; ++column) {
            grid->SetCellBackgroundColour(row, column, colour);
            grid->SetReadOnly(row, column, bReadOnly_);
        }
    }
}

bool ProviderPerson::toGrid(wxGrid* grid)
{
    if (!fitsGrid(grid, columnCount))
        return false;
    for (const auto& person : oPersons_) {
        const int row = static_cast<int>(person->stId_);
        const bool occupied = isOccupied(*person);
        // In the order of the column constants.
        const std::wstring texts[columnCount] = {person->Name, person->Tel, person->Handy, person->eM};
        for (int column = 0; column < columnCount; ++column) {
            setCellFont(grid, row, column, defaultFont);
            grid->SetCellValue(row, column, occupied ? texts[column] : std::wstring());
        }
    }
    return true;
}

bool ProviderPerson::fromGrid(wxGrid* grid)
{
    // Tested before the grid, so a read-only list reports success even for a null grid.
    if (bReadOnly_)
        return true;
    if (!fitsGrid(grid, columnCount))
        return false;
    for (const auto& person : oPersons_) {
        const int row = static_cast<int>(person->stId_);
        // The name is taken first because it decides about the rest: with an empty name, texts
        // still standing in the row are dropped.
        person->Name = grid->GetCellValue(row, nameColumn).ToStdWstring();
        const bool occupied = isOccupied(*person);
        person->Tel = occupied ? grid->GetCellValue(row, phoneColumn).ToStdWstring() : std::wstring();
        person->Handy = occupied ? grid->GetCellValue(row, mobileColumn).ToStdWstring() : std::wstring();
        person->eM = occupied ? grid->GetCellValue(row, emailColumn).ToStdWstring() : std::wstring();
    }
    return true;
}

PropertyCheck ProviderPerson::checkCell(int column, const std::wstring& text)
{
    // Lets the user remove a number or address, although the pattern might refuse an empty text.
    if (text.empty())
        return PropertyCheck::accept();
    for (const CellRule& rule : cellRules) {
        if (rule.column == column)
            return checkPattern(text, rule.pattern, rule.patternText, rule.message);
    }
    return PropertyCheck::accept();
}

void ProviderPerson::validateCell(wxGridEvent& event, wxGrid* grid)
{
    // Only the changing event carries the new text while it can still be vetoed.
    if (!grid || event.GetEventType() != wxEVT_GRID_CELL_CHANGING || !applyStorableCheck(event, grid))
        return;
    const int row = event.GetRow();
    const int column = event.GetCol();
    if (column == nameColumn && event.GetString().empty()) {
        // Without a yes the veto keeps the old name and the row stays untouched.
        if (!confirmRowDeletion(grid, emptyNameQuestion)) {
            event.Veto();
            return;
        }
        // The name itself is emptied by the edit; the slot's other cells go with it.
        for (int other = nameColumn + 1; other < grid->GetNumberCols(); ++other)
            grid->SetCellValue(row, other, wxString());
        return;
    }
    if (applyCellCheck(event, grid, checkCell(column, event.GetString().ToStdWstring())))
        setCellFont(grid, row, column, defaultFont);
}

} // namespace Zorvel
