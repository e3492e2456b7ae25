#include "data/ProviderEntityCustomer.h"

#include "base/Files.h"
#include "data/OrderContact.h"

namespace Zorvel {

ProviderEntityCustomer::ProviderEntityCustomer(const std::wstring& directory)
    : ProviderEntity(Tuvrin::joinPath(directory, L"Kunde.cfg"))
{
    oData_ = new DataEntityCustomer();
}

ProviderEntityCustomer::~ProviderEntityCustomer()
{
    delete getData();
    oData_ = nullptr;
}

bool ProviderEntityCustomer::ensureFile()
{
    return ensureFileBySaving(sPath_, L"Die Kundenkonfiguration");
}

bool ProviderEntityCustomer::fromPropertyGrid(wxPropertyGrid* grid)
{
    if (!ProviderEntity::fromPropertyGrid(grid))
        return false;
    refreshOrderContact();
    return true;
}

DataEntityCustomer* ProviderEntityCustomer::getData() const
{
    return dynamic_cast<DataEntityCustomer*>(oData_);
}

} // namespace Zorvel
