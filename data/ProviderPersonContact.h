#pragma once
// The contact persons of a customer, "AP.cfg" in an order directory (a person list of 100
// slots). The open order shows the slot named by the customer's "AP" in its panel; taking the
// grid back refreshes that panel at once.
#include "data/ProviderPerson.h"

#include <string>

namespace Zorvel {

class ProviderPersonContact : public ProviderPerson {
public:
    // The list of "AP.cfg" in the directory, with 100 empty slots; reads nothing.
    explicit ProviderPersonContact(const std::wstring& directory);
    ~ProviderPersonContact() override;

    // Binds the list to "AP.cfg" in another directory; reads nothing.
    void setDirectory(const std::wstring& directory);

    // Writes the default list (one sample person in slot 00) when the file is missing
    // ("Warnung" first, "Fehler" when it cannot be written).
    bool ensureFile() override;
    // Takes the grid back, then lets the open order's panel show the possibly changed contact
    // person (only once the order's data file is loaded).
    bool fromGrid(wxGrid* grid) override;
    // Every slot and the document; putting them back lets the open order's panel show the kept
    // contact person again.
    Restore keepState() override;

    // The text ensureFile writes.
    static std::wstring defaultFileText();
};

} // namespace Zorvel
