#pragma once
// The six storage locations that the open wizard and the storage-location chooser offer, each as
// a radio button beside a field with its path: the archive, external and internal directories
// and the user directory of the program settings (as stored, not made absolute), the program
// directory and the working directory.
#include <cstddef>
#include <string>
#include <vector>

class wxSizer;
class wxWindow;

namespace Zorvel {

struct StorageLocation {
    // The radio's label ("Archiv").
    const wchar_t* label;
    // The end of the controls' names ("Archive": "rbnPathArchive", "edtArchive").
    const wchar_t* role;
    // The path the field shows.
    std::wstring path;
    // The radio may be chosen: its path is known (the working directory only where it is not
    // the program directory).
    bool usable;
    // The row is shown (all but the working directory when it is the program directory).
    bool shown;
    // What the location is, for the help text or tooltip of the radio and the field.
    std::wstring help;
    // The user directory, the only one the user can type or browse for.
    bool user;
};

// The six locations in the order they are shown: archive, external, internal, program, working
// directory, user directory. Reads the program settings, which must exist.
std::vector<StorageLocation> storageLocations();

// The index of the first location other than the user directory that is usable and whose path
// is `wanted` letter for letter; the user directory's index when none is.
std::size_t matchingStorageLocation(const std::vector<StorageLocation>& locations, const std::wstring& wanted);

// Adds the location's row to `column`: its radio, its field (stretched) and, when given, the
// browse button of the user directory; the row takes no room when the location is not shown.
void addStorageLocationRow(wxSizer* column, const StorageLocation& location, wxWindow* radio, wxWindow* edit,
                           wxWindow* browse);

} // namespace Zorvel
