/*
 * Adds one value, the technician's initials, to the shared person list and carries it through
 * file, grid and selection texts. The overrides let ProviderPerson handle the common person data
 * and add the part for Kuerzel. Reading and writing the file fill empty initials from the name,
 * but the grid path does not, so a record can hold empty initials between fromGrid and the next
 * write.
 */
#include "data/ProviderPersonTechnician.h"

#include "base/INI.h"
#include "data/CompanyDirectory.h"
#include "data/ListGrid.h"
#include "data/ValidationPatterns.h"
#include "guilib/GlobalFonts.h"

#include <memory>

#include <wx/grid.h>

namespace Zorvel {

namespace {

// Index of the column that setupGrid appends behind the shared person columns, so it has to equal
// their number: with shared columns 0 to 3 it is 4, and columnCount is 5.
constexpr int initialsColumn = 4;
constexpr int columnCount = initialsColumn + 1;

const wchar_t* const initialsMessage =
    L"Dies ist kein gültiges Techniker-Kürzel.\nEin Techniker-Kürzel besteht aus dem Großbuchstaben des "
    L"Vornamens, dem Großbuchstaben des Nachnamens und dem 1. Kleinbuchstaben des Nachnamens. Falls das "
    L"Kürzel bereits in Verwendung ist, kann der 3. Buchstabe auch mit einer Zahl ersetzt werden.";

// The cast is unchecked and relies on the constructor creating the slots as DataPersonTechnician;
// a plain DataPerson passed here would be undefined behaviour.
DataPersonTechnician& technician(DataPerson& person)
{
    return static_cast<DataPersonTechnician&>(person);
}

const DataPersonTechnician& technician(const DataPerson& person)
{
    return static_cast<const DataPersonTechnician&>(person);
}

} // namespace

ProviderPersonTechnician::ProviderPersonTechnician()
    : ProviderPerson(companyFilePath(L"Technik.cfg"))
{
    for (std::uint32_t slot = 0; slot < slotCount; ++slot)
        oPersons_.push_back(std::make_unique<DataPersonTechnician>(slot));
}

ProviderPersonTechnician::~ProviderPersonTechnician() = default;

// ---- File

std::wstring ProviderPersonTechnician::defaultFileText()
{
    return sampleListText(L"VNa"); // the initials of the sample name
}

bool ProviderPersonTechnician::ensureFile()
{
    return ensureFileWithText(sPath_, L"Die Liste der Techniker", defaultFileText());
}

void ProviderPersonTechnician::clearPerson(DataPerson& person)
{
    ProviderPerson::clearPerson(person);
    technician(person).Kuerzel.clear();
}

void ProviderPersonTechnician::readPerson(Tuvrin::INI& ini, const std::wstring& section, DataPerson& person)
{
    // The shared keys come first because the fallback below makes the initials from the name,
    // which has to be in the record by then.
    ProviderPerson::readPerson(ini, section, person);
    std::wstring& initials = technician(person).Kuerzel;
    initials = ini.getString(section, L"Kuerzel", L"");
    if (initials.empty())
        initials = person.getInitials();
}

void ProviderPersonTechnician::writePerson(Tuvrin::INI& ini, const std::wstring& section, DataPerson& person)
{
    // A reference, so initials made up here stay in the record and later lists show the same text
    // as the file.
    std::wstring& initials = technician(person).Kuerzel;
    if (initials.empty())
        initials = person.getInitials();
    ProviderPerson::writePerson(ini, section, person);
    ini.setString(section, L"Kuerzel", initials);
}

Provider::Restore ProviderPersonTechnician::keepState()
{
    return keepPersons<DataPersonTechnician>();
}

wxArrayString ProviderPersonTechnician::arrayString(const bool& trimmed, const std::wstring& defaultText)
{
    return listEntries(trimmed, defaultText, [](const DataPerson& person) {
        const std::wstring& stored = technician(person).Kuerzel;
        const std::wstring initials = stored.empty() ? DataPerson::initialsFromName(person.Name) : stored;
        return initials + L" (" + person.Name + L")";
    });
}

std::vector<std::pair<std::wstring, std::wstring>> ProviderPersonTechnician::getTechnicianList()
{
    std::vector<std::pair<std::wstring, std::wstring>> list;
    for (const auto& person : oPersons_) {
        // Empty slots are skipped, so an index into the result is not a slot number: with slots 0
        // and 2 occupied, entry 1 is slot 2.
        if (!person->Name.empty())
            list.emplace_back(technician(*person).Kuerzel, person->Name);
    }
    return list;
}

// ---- Grid

void ProviderPersonTechnician::setupGrid(wxGrid* grid)
{
    ProviderPerson::setupGrid(grid);
    if (!grid)
        return;
    grid->AppendCols(1);
    grid->SetColLabelValue(initialsColumn, L"Kürzel");
}

bool ProviderPersonTechnician::toGrid(wxGrid* grid)
{
    // Asking for all five columns before the base class runs means a grid without the initials
    // column is refused before a cell is written.
    if (!fitsGrid(grid, columnCount) || !ProviderPerson::toGrid(grid))
        return false;
    for (const auto& person : oPersons_) {
        const int row = static_cast<int>(person->stId_);
        // Covers the shared columns too and sets the flag either way, so cells become editable
        // again when the store is no longer read-only.
        for (int column = 0; column < columnCount; ++column)
            grid->SetReadOnly(row, column, bReadOnly_);
        setCellFont(grid, row, initialsColumn, defaultFont);
        grid->SetCellBackgroundColour(row, initialsColumn, getCellColour(person->stId_));
        grid->SetCellValue(row, initialsColumn, person->Name.empty() ? std::wstring() : technician(*person).Kuerzel);
    }
    return true;
}

bool ProviderPersonTechnician::fromGrid(wxGrid* grid)
{
    // Tested before the grid is looked at, so a read-only store reports success even for a null
    // grid and keeps its records.
    if (bReadOnly_)
        return true;
    if (!fitsGrid(grid, columnCount) || !ProviderPerson::fromGrid(grid))
        return false;
    for (const auto& person : oPersons_) {
        const int row = static_cast<int>(person->stId_);
        // The base class has already taken the new name back, so clearing a name in the grid also
        // drops its initials. An empty initials cell stays empty here until writePerson completes
        // it.
        technician(*person).Kuerzel =
            person->Name.empty() ? std::wstring() : grid->GetCellValue(row, initialsColumn).ToStdWstring();
    }
    return true;
}

PropertyCheck ProviderPersonTechnician::checkInitials(const std::wstring& text)
{
    // Empty initials may pass because writePerson makes them from the name.
    if (text.empty())
        return PropertyCheck::accept();
    return checkPattern(text, regexInitials, patternInitials, initialsMessage);
}

void ProviderPersonTechnician::validateCell(wxGridEvent& event, wxGrid* grid)
{
    // The changing event comes before the cell takes the new value, so a check can still refuse
    // it; other grid events are ignored.
    if (!grid || event.GetEventType() != wxEVT_GRID_CELL_CHANGING)
        return;
    if (event.GetCol() != initialsColumn) {
        ProviderPerson::validateCell(event, grid);
        return;
    }
    // The pattern is tried only on text that passed the storable check, and the normal font
    // returns only after both have passed.
    if (applyStorableCheck(event, grid) && applyCellCheck(event, grid, checkInitials(event.GetString().ToStdWstring())))
        setCellFont(grid, event.GetRow(), initialsColumn, defaultFont);
}

} // namespace Zorvel
