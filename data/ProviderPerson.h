#pragma once
// The shared base of the two person lists, the contact persons of a customer ("AP.cfg") and the
// technicians of the company ("Technik.cfg"): an INI file with 100 slots, sections "00" to "99",
// each holding one person (keys Name, Tel, Handy, eM). A slot is occupied while its name is not
// empty. The store reads and writes the list, gives its names for choice lists and binds it to a
// grid of four columns (name, phone, mobile, e-mail; grid row = slot number).
//
// The subclasses give the file, its default text and the 100 records; the technician list adds
// the initials (key Kuerzel) through the per-slot hooks below.
#include "data/DataPerson.h"
#include "data/PropertyCheck.h"
#include "data/Provider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/arrstr.h>

class wxGrid;
class wxGridEvent;

namespace Zorvel {

class ProviderPerson : public Provider {
public:
    using Persons = std::vector<std::unique_ptr<DataPerson>>;

    static constexpr std::uint32_t slotCount = 100;

    explicit ProviderPerson(const std::wstring& path);
    ~ProviderPerson() override;

    // Reads the file. After a successful read every slot holds exactly what the file holds: a
    // slot without section or name is empty, so a person that another program instance removed
    // from the file is not written back by the next save. True without reading, every record
    // unchanged, when the file is missing and cannot be created; false, with every slot empty
    // (as the list's dialog then shows it), when it cannot be read.
    bool load() override;
    // Writes every occupied slot (all four keys, empty ones too) and removes the sections of the
    // empty slots; keys and sections the store does not know stay. A read-only list writes
    // nothing and reports success.
    bool save() override;

    // The records, one per slot in slot order; the store keeps owning them.
    virtual Persons* getPersons();
    // One entry per slot: the name of an occupied slot, the default text for an empty one (so
    // an entry's index is its slot number). Trimmed: only up to the last occupied slot, and no
    // entry at all when every slot is empty.
    virtual wxArrayString arrayString(const bool& trimmed, const std::wstring& defaultText);
    // Checks a wxEVT_GRID_CELL_CHANGING: asks before a name is emptied (Yes empties the whole
    // row), refuses a phone, mobile or e-mail text that its pattern does not accept.
    virtual void validateCell(wxGridEvent& event, wxGrid* grid);
    // Shows every slot in its row; false for a grid that setupGrid has not prepared.
    virtual bool toGrid(wxGrid* grid);
    // Takes the grid back; an empty name empties the slot. Nothing changes while read-only.
    virtual bool fromGrid(wxGrid* grid);
    // Creates the 100 rows and four columns with their labels, colours and read-only state.
    virtual void setupGrid(wxGrid* grid);

    // The check of a new phone (column 1), mobile (2) or e-mail (3) text; the empty text and every
    // other column are accepted.
    static PropertyCheck checkCell(int column, const std::wstring& text);
    // "00" to "99".
    static std::wstring sectionName(std::uint32_t slot);

    // Full path of the list file; set at construction (a contact list moves with its order).
    std::wstring sPath_;
    // One record per slot, in slot order (the subclass creates them).
    Persons oPersons_;

protected:
    // Per-slot steps of load and save for what a subclass keeps besides the four shared keys.
    // Empties the record's texts (the slot number stays).
    virtual void clearPerson(DataPerson& person);
    // Reads the keys of an occupied slot after its name.
    virtual void readPerson(Tuvrin::INI& ini, const std::wstring& section, DataPerson& person);
    // Sets the keys of an occupied slot.
    virtual void writePerson(Tuvrin::INI& ini, const std::wstring& section, DataPerson& person);

    // The entries of arrayString with the text of an occupied slot given by the caller.
    wxArrayString listEntries(bool trimmed, const std::wstring& defaultText,
                              const std::function<std::wstring(const DataPerson&)>& occupiedText) const;
    // The default file of a list: slot 00 holds a sample person; with initials the key Kuerzel
    // comes with them (in the key order the file is written in).
    static std::wstring sampleListText(const std::wstring& initials);
    // The grid has a row for every slot and at least that many columns.
    bool fitsGrid(wxGrid* grid, int columns) const;

    // keepState of a list whose slots hold records of the type Person: a copy of every slot,
    // put back into the same records (the order's panel and documents hold them), and the
    // document.
    template <typename Person>
    Restore keepPersons()
    {
        std::vector<Person> kept;
        kept.reserve(oPersons_.size());
        for (const auto& person : oPersons_)
            kept.push_back(static_cast<const Person&>(*person));
        return [this, restoreDocument = Provider::keepState(), kept = std::move(kept)] {
            for (std::size_t slot = 0; slot < kept.size(); ++slot)
                static_cast<Person&>(*oPersons_[slot]) = kept[slot];
            restoreDocument();
        };
    }

private:
    void readPersons(Tuvrin::INI& ini);
};

} // namespace Zorvel
