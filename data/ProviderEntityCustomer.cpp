#include "data/ProviderEntityCustomer.h"

#include "base/Files.h"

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

DataEntityCustomer* ProviderEntityCustomer::getData() const
{
    return dynamic_cast<DataEntityCustomer*>(oData_);
}

} // namespace Zorvel
