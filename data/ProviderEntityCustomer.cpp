/*
 * Ties the common record handling to one order directory and keeps the open order's panel in step:
 * taking the sheet back and restoring a kept state both end with refreshOrderContact, after the
 * record has its new values.
 */
#include "data/ProviderEntityCustomer.h"

#include "base/Files.h"
#include "data/StoreAccess.h"

namespace Zorvel {

namespace {

std::wstring customerFile(const std::wstring& directory)
{
    return Tuvrin::joinPath(directory, L"Kunde.cfg");
}

} // namespace

ProviderEntityCustomer::ProviderEntityCustomer(const std::wstring& directory)
    : ProviderEntity(customerFile(directory))
{
    oData_ = new DataEntityCustomer();
}

void ProviderEntityCustomer::setDirectory(const std::wstring& directory)
{
    // Only the path changes; the record keeps its old values until the next load.
    sPath_ = customerFile(directory);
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
    StoreAccess::refreshOrderContact();
    return true;
}

Provider::Restore ProviderEntityCustomer::keepState()
{
    const Restore restore = ProviderEntity::keepState();
    // Holds its own copy of restore, since the local one is gone when the caller runs this.
    return [restore] {
        restore();
        StoreAccess::refreshOrderContact();
    };
}

DataEntityCustomer* ProviderEntityCustomer::getData() const
{
    return dynamic_cast<DataEntityCustomer*>(oData_);
}

} // namespace Zorvel
