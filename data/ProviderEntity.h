#pragma once
// The common part of the company store ("Firma.cfg") and the customer store ("Kunde.cfg"):
// both files hold the same keys, read into and written from a DataEntity record, and the same
// checks of edited values.
#include "data/DataEntity.h"
#include "data/PropertyCheck.h"
#include "data/Provider.h"

#include <string>

class wxPropertyGrid;

namespace Zorvel {

class ProviderEntity : public Provider {
public:
    // An INI store on the file `path`; the subclass creates the record.
    explicit ProviderEntity(const std::wstring& path);
    // Does not delete the record: the subclass that made it does.
    ~ProviderEntity() override;

    // Reads the file into the record; a missing key reads as the empty text (AP as 0). False
    // only when the file exists but cannot be read (the record is then empty, AP 0, as a
    // missing file is made).
    bool load() override;
    // Writes the record with the program banner; a read-only store writes nothing and reports
    // success.
    bool save() override;
    // The record and the document (Provider::keepState).
    Restore keepState() override;

    // The rules of the sheet's checks (validateProperty), on the pending value as text: BIC, IBAN (blanks removed
    // before the test), Fax, Web, UStID and StNr must match their pattern or be empty; AP must
    // be a whole number from 0 to 99. A refused value carries the rule's message and, for a
    // pattern, the pattern as filter. Every other key is accepted.
    static PropertyCheck check(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // ---- The settings sheet, the same for company and customer: categories named by their
    // sections ("Allgemein" has the empty name of the root section), properties by their keys.

    // Shows the record in the sheet and places the splitter. False for a null grid.
    virtual bool toPropertyGrid(wxPropertyGrid* grid);
    // Takes the sheet into the record; the file is written by save. True without doing
    // anything while the store is read-only; false for a null grid.
    virtual bool fromPropertyGrid(wxPropertyGrid* grid);
    // Builds the five categories with their sixteen properties, empty (AP 0); FirmaID is
    // always disabled, every property while the store is read-only. Nothing for a null grid.
    virtual void setupPropertyGrid(wxPropertyGrid* grid);
    // The bodies of toPropertyGrid and fromPropertyGrid for one property; `value` is not used.
    void valueToProperty(wxPGProperty* property, wxString section, wxString key, wxVariant value);
    void valueFromProperty(wxPGProperty* property, wxString section, wxString key, wxVariant value);

    // Full path of the store's file.
    std::wstring sPath_;
    // The record, made and deleted by the subclass.
    DataEntity* oData_;
};

} // namespace Zorvel
