#pragma once
// The common part of the company store ("Firma.cfg") and the customer store ("Kunde.cfg"):
// both files hold the same keys, read into and written from a DataEntity record, and the same
// checks of edited values.
#include "data/DataEntity.h"
#include "data/PropertyCheck.h"
#include "data/Provider.h"

#include <string>

namespace Zorvel {

class ProviderEntity : public Provider {
public:
    // An INI store on the file `path`; the subclass creates the record.
    explicit ProviderEntity(const std::wstring& path);
    // Does not delete the record: the subclass that made it does.
    ~ProviderEntity() override;

    // Reads the file into the record; a missing key reads as the empty text (AP as 0). False
    // only when the file exists but cannot be read (the record is then unchanged).
    bool load() override;
    // Writes the record with the program banner; a read-only store writes nothing and reports
    // success.
    bool save() override;

    // The rules of the sheet's checks (validateProperty), on the pending value as text: BIC, IBAN (blanks removed
    // before the test), Fax, Web, UStID and StNr must match their pattern or be empty; AP must
    // be a whole number from 0 to 99. A refused value carries the rule's message and, for a
    // pattern, the pattern as filter. Every other key is accepted.
    static PropertyCheck check(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // Full path of the store's file.
    std::wstring sPath_;
    // The record, made and deleted by the subclass.
    DataEntity* oData_;
};

} // namespace Zorvel
