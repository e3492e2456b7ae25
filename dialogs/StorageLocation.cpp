/*
 * Builds the rows of storage locations that a dialog offers, picks the one to preselect and lays
 * each row out. The stored directories are copied into the list, so a later change of the program
 * settings does not reach a list already built. The index that the matching returns refers to that
 * same list, so radios and fields must be kept in its order.
 */
#include "dialogs/StorageLocation.h"

#include "app/Main.h"
#include "data/ProviderProgram.h"

#include <wx/sizer.h>

namespace Zorvel {

namespace {

// Follows only the help of the four directories kept in the program settings, where an empty or
// relative path has a meaning.
const wchar_t* const pathHelpTail = L"\n\nKeine Angabe: Verzeichnis des Programms\n"
                                    L"Pfad mit Laufwerksbuchstabe: Absoluter Pfad\n"
                                    L"Pfad ohne Laufwerksbuchstabe: Relativer Pfad vom Verzeichnis des Programms";

} // namespace

std::vector<StorageLocation> storageLocations()
{
    const DataProgram::Directory& stored = Main::getProgramProvider()->oData_->oDirectory_;
    const std::wstring program = ProviderProgram::getProgramDirectory();
    const std::wstring work = ProviderProgram::getWorkingDirectory();
    const bool ownWork = !ProviderProgram::isWorkingInProgramDirectory();
    // The values are positional and must follow the field order of StorageLocation. The user
    // directory stays usable even when empty, so one choice is left when nothing is configured.
    return {
        {L"Archiv", L"Archive", stored.Archiv, !stored.Archiv.empty(), true,
         std::wstring(L"Pfad zu dem Verzeichnis der Firma, wo alle bisherigen Rechnungen für das Finanzamt aufbewahrt "
                      L"werden.") + pathHelpTail, false},
        {L"Extern", L"External", stored.Extern, !stored.Extern.empty(), true,
         std::wstring(L"Pfad zu dem Verzeichnis, wo die Aufträge gespeichert werden, wenn man außerhalb des eigenen "
                      L"Standort ist.\nZum Beispiel auf dem USB-Stick.") + pathHelpTail, false},
        {L"Intern", L"Internal", stored.Intern, !stored.Intern.empty(), true,
         std::wstring(L"Pfad zu dem Verzeichnis der Firma, wo die Rechnungen im aktuellen Jahr aufbewahrt werden.") +
             pathHelpTail, false},
        {L"Programm", L"Program", program, !program.empty(), true, L"Pfad zum Programmverzeichnis.", false},
        {L"Arbeitsvz.", L"Work", work, ownWork && !work.empty(), ownWork, L"Pfad zum Arbeitsverzeichnis.", false},
        {L"Benutzer", L"User", stored.Benutzer, true, true,
         std::wstring(L"Pfad zu dem vom Benutzer zuletzt ausgewählten Verzeichnis.") + pathHelpTail, true},
    };
}

std::size_t matchingStorageLocation(const std::vector<StorageLocation>& locations, const std::wstring& wanted)
{
    // With several equal paths the earliest row wins: if archive and internal both hold the wanted
    // path, the result is 0, not 2. An empty `wanted` ends at the user directory, since the other
    // rows are usable only with a path. An empty list gives 0, which is no valid index there.
    std::size_t userIndex = 0;
    for (std::size_t index = 0; index < locations.size(); ++index) {
        const StorageLocation& location = locations[index];
        if (location.user)
            userIndex = index;
        else if (location.usable && location.path == wanted)
            return index;
    }
    return userIndex;
}

void addStorageLocationRow(wxSizer* column, const StorageLocation& location, wxWindow* radio, wxWindow* edit,
                           wxWindow* browse)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(radio, 0, wxEXPAND | wxALL, 1);
    row->Add(edit, 1, wxEXPAND | wxALL, 1);
    if (browse)
        row->Add(browse, 0, wxEXPAND | wxALL, 1);
    column->Add(row, 0, wxEXPAND | wxALL, 1);
    // Hiding works only after the row was added, because the sizer looks for it among its own
    // items.
    if (!location.shown)
        column->Hide(row);
}

} // namespace Zorvel
