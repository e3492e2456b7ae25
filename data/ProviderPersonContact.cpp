#include "data/ProviderPersonContact.h"

#include "base/Files.h"
#include "data/OrderContact.h"

#include <memory>

namespace Zorvel {

ProviderPersonContact::ProviderPersonContact(const std::wstring& directory)
    : ProviderPerson(Tuvrin::joinPath(directory, L"AP.cfg"))
{
    for (std::uint32_t slot = 0; slot < slotCount; ++slot)
        oPersons_.push_back(std::make_unique<DataPersonContact>(slot));
}

ProviderPersonContact::~ProviderPersonContact() = default;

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
    refreshOrderContact();
    return true;
}

} // namespace Zorvel
