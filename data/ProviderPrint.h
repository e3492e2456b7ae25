#pragma once
// The printer settings of the company, "Drucker.cfg" in the company directory: how the plain-text
// invoice or offer is laid out on the page. The margins, the font face and the font size are
// fixed (every load sets the same values, whatever the file holds, and the sheet shows them
// greyed); the user chooses only the four switches that leave out what the paper already
// carries, the wider position descriptions and the two counts of extra empty lines.
//
// The two counts carry the reverse of what their keys say, and stored files rely on it:
// ZeilenOben holds the extra lines at the bottom of every page (above the footer), ZeilenUnten
// those at the top of pages 2 to n. The sheet labels them by their effect.
//
// One instance lives for the whole run (Main::getPrintProvider); the printing code copies its
// record's Plaintext part, the printer settings dialog drives the sheet operations.
#include "data/DataPrint.h"
#include "data/PropertyCheck.h"
#include "data/Provider.h"

#include <string>

class wxPropertyGrid;

namespace Zorvel {

class ProviderPrint : public Provider {
public:
    // Binds the store to "Drucker.cfg" in the company directory; reads nothing.
    ProviderPrint();
    ~ProviderPrint() override;

    // Writes the file with its defaults when it is missing ("Warnung" first, "Fehler" when the
    // file cannot be written).
    bool ensureFile() override;
    // Reads the file into the record: the fixed margins and font, the switches (default false)
    // and the line counts (default 0; a negative count reads as 0). False only when the file
    // exists but cannot be read (the record then holds these defaults).
    bool load() override;
    // Writes the record with the program banner; keys and sections the store does not know stay
    // as the last load read them. A read-only store writes nothing and reports success.
    bool save() override;
    // The record and the document (Provider::keepState).
    Restore keepState() override;

    // Fills the sheet's switches and counts from the record and places the splitter; the fixed
    // properties keep what setupPropertyGrid gave them. False for a null grid.
    virtual bool toPropertyGrid(wxPropertyGrid* grid);
    // Takes the sheet's switches and counts into the record. True without doing anything while
    // the store is read-only; false for a null grid.
    virtual bool fromPropertyGrid(wxPropertyGrid* grid);
    // Builds the category "Klartext" with its thirteen properties (the fixed ones disabled;
    // every one disabled while the store is read-only). Nothing for a null grid.
    virtual void setupPropertyGrid(wxPropertyGrid* grid);

    // The bodies of toPropertyGrid and fromPropertyGrid for one property; `value` is the
    // property's current value.
    void valueToProperty(wxPGProperty* property, wxString section, wxString key, wxVariant value);
    void valueFromProperty(wxPGProperty* property, wxString section, wxString key, wxVariant value);
    // The rule of the sheet's checks (validateProperty), on the pending value as text: Klartext/ZeilenOben and
    // Klartext/ZeilenUnten must not be below 0; every other property is accepted.
    static PropertyCheck check(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // Full path of "Drucker.cfg"; fixed at construction.
    std::wstring sPath_;
    // The record; owned, exists for the whole life of the store.
    DataPrint* oData_;
};

} // namespace Zorvel
