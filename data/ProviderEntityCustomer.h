#pragma once
// One customer's record, "Kunde.cfg" in an order directory.
#include "data/ProviderEntity.h"

namespace Zorvel {

class ProviderEntityCustomer : public ProviderEntity {
public:
    // Binds the store to "Kunde.cfg" in the order directory; reads nothing.
    explicit ProviderEntityCustomer(const std::wstring& directory);
    ~ProviderEntityCustomer() override;

    // Writes the file with empty values when it is missing ("Warnung" first, "Fehler" when it
    // cannot be written).
    bool ensureFile() override;
    // Takes the sheet into the record, then lets the open order's panel show the possibly
    // changed customer name and contact person (only once the order's data file is loaded).
    bool fromPropertyGrid(wxPropertyGrid* grid) override;
    // The record and the document; putting them back lets the open order's panel show the kept
    // customer again.
    Restore keepState() override;

    // Binds the store to "Kunde.cfg" in another order directory; reads nothing.
    void setDirectory(const std::wstring& directory);

    // The record as customer record; null when it is of another type.
    DataEntityCustomer* getData() const;
};

} // namespace Zorvel
