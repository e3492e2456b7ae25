/*
 * Sets up the contact list of one directory and refreshes the order's contact whenever the records
 * are taken from the grid or put back from a kept state.
 */
#include "data/ProviderPersonContact.h"

#include "base/Files.h"
#include "data/StoreAccess.h"

#include <memory>

namespace Zorvel {

namespace {

std::wstring contactFile(const std::wstring& directory)
{
    return Tuvrin::joinPath(directory, L"AP.cfg");
}

} // namespace

ProviderPersonContact::ProviderPersonContact(const std::wstring& directory)
    : ProviderPerson(contactFile(directory))
{
    // Ascending order makes each record's position equal its slot number.
    for (std::uint32_t slot = 0; slot < slotCount; ++slot)
        oPersons_.push_back(std::make_unique<DataPersonContact>(slot));
}

ProviderPersonContact::~ProviderPersonContact() = default;

void ProviderPersonContact::setDirectory(const std::wstring& directory)
{
    // Changes the path only; the records stay and nothing is read.
    sPath_ = contactFile(directory);
}

Provider::Restore ProviderPersonContact::keepState()
{
    const Restore restore = keepPersons<DataPersonContact>();
    return [restore] {
        // The records must be back before the refresh, or it would run on the discarded ones.
        restore();
        StoreAccess::refreshOrderContact();
    };
}

std::wstring ProviderPersonContact::defaultFileText()
{
    return sampleListText(L"");
}

bool ProviderPersonContact::ensureFile()
{
    return ensureFileWithText(sPath_, L"Die Kontaktliste", defaultFileText());
}

bool ProviderPersonContact::fromGrid(wxGrid* grid)
{
    if (!ProviderPerson::fromGrid(grid))
        return false;
    StoreAccess::refreshOrderContact();
    return true;
}

} // namespace Zorvel
