#pragma once
// The technicians of the company, "Technik.cfg" in the company directory: a person list whose
// occupied slots also hold the technician's initials (key Kuerzel: two capitals and a small
// letter or digit), by which positions of orders name their technicians. Initials missing in
// the file are made from the name when reading and before writing.
//
// One instance lives for the whole run (Main::getTechnicianProvider).
#include "data/ProviderPerson.h"

#include <string>
#include <utility>
#include <vector>

namespace Zorvel {

class ProviderPersonTechnician : public ProviderPerson {
public:
    // The list of "Technik.cfg" in the company directory, with 100 empty slots; reads nothing.
    ProviderPersonTechnician();
    ~ProviderPersonTechnician() override;

    // Writes the default list (one sample technician in slot 00) when the file is missing
    // ("Warnung" first, "Fehler" when it cannot be written).
    bool ensureFile() override;

    // Entries "Kuerzel (Name)" for occupied slots (initials made from the name when none are
    // stored), the default text for empty ones; counted as ProviderPerson::arrayString.
    wxArrayString arrayString(const bool& trimmed, const std::wstring& defaultText) override;
    // The initials column is checked against the initials pattern; the other columns as in
    // every person list.
    void validateCell(wxGridEvent& event, wxGrid* grid) override;
    // The person columns plus the initials; the initials cells keep the alternating colour even
    // in a read-only list.
    bool toGrid(wxGrid* grid) override;
    bool fromGrid(wxGrid* grid) override;
    // Every slot with its initials, and the document.
    Restore keepState() override;
    // The person grid plus the column "Kürzel".
    void setupGrid(wxGrid* grid) override;

    // (initials as stored, possibly empty; name) of every occupied slot in slot order.
    std::vector<std::pair<std::wstring, std::wstring>> getTechnicianList();

    // The check of a new initials text; the empty text is accepted.
    static PropertyCheck checkInitials(const std::wstring& text);
    // The text ensureFile writes.
    static std::wstring defaultFileText();

protected:
    void clearPerson(DataPerson& person) override;
    // After the shared keys: Kuerzel, or the initials of the name when the file has none.
    void readPerson(Tuvrin::INI& ini, const std::wstring& section, DataPerson& person) override;
    // Completes empty initials from the name (in the record), then writes them with the rest.
    void writePerson(Tuvrin::INI& ini, const std::wstring& section, DataPerson& person) override;
};

} // namespace Zorvel
