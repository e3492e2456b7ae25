// The application object's settings stores: created and read on first use, deleted with the
// application object.
#include "app/Main.h"

#include "app/Messages.h"
#include "base/Convert.h"
#include "base/Strings.h"
#include "base/Trace.h"
#include "data/ProviderArticle.h"
#include "data/ProviderEntityCompany.h"
#include "data/ProviderInvoice.h"
#include "data/ProviderPersonTechnician.h"
#include "data/ProviderPrint.h"
#include "data/ProviderProgram.h"

namespace Zorvel {

namespace {

// The store in the application object's field, created and read at its first use. It is put
// into the field before it reads its file, so a store that asks for itself while loading gets
// the same object. The outcome of the read is the store's own trace line.
template <typename Store>
Store* provideStore(Store* Main::*field)
{
    Main* app = Main::get();
    if (!app) {
        Tuvrin::debugBreak();
        return nullptr;
    }
    Store*& store = app->*field;
    if (!store) {
        store = new Store();
        store->load();
    }
    return store;
}

// The last folder of a directory as the user configured it, "" when there is none. A stored
// Windows path separates with "\\", a Linux one with "/".
std::wstring lastFolder(const std::wstring& directory)
{
    const std::vector<std::wstring> folders = Tuvrin::split(Tuvrin::trimRight(directory, L"\\/"), L"\\/");
    return folders.empty() ? std::wstring() : folders.back();
}

template <typename T>
void deleteStore(T*& store)
{
    delete store;
    store = nullptr;
}

} // namespace

ProviderArticle* Main::getArticleProvider()
{
    return provideStore(&Main::oArticle_);
}

ProviderEntityCompany* Main::getCompanyProvider()
{
    return provideStore(&Main::oCompany_);
}

ProviderInvoice* Main::getInvoiceProvider()
{
    return provideStore(&Main::oInvoice_);
}

ProviderPersonTechnician* Main::getTechnicianProvider()
{
    return provideStore(&Main::oTechnician_);
}

ProviderPrint* Main::getPrintProvider()
{
    return provideStore(&Main::oPrint_);
}

ProviderProgram* Main::getProgramProvider()
{
    return provideStore(&Main::oProgram_);
}

DataEntityCompany* Main::getCompanyData()
{
    ProviderEntityCompany* company = getCompanyProvider();
    if (!company) {
        Tuvrin::debugBreak();
        return nullptr;
    }
    return company->getData();
}

DataInvoice* Main::getInvoiceData()
{
    ProviderInvoice* invoice = getInvoiceProvider();
    if (!invoice) {
        Tuvrin::debugBreak();
        return nullptr;
    }
    return invoice->oData_;
}

std::wstring Main::getCompanyName()
{
    if (!companyNameCache.empty())
        return companyNameCache;
    DataEntityCompany* company = getCompanyData();
    if (!company)
        return companyNameCache;
    companyNameCache = company->FirmaID;
    if (!companyNameCache.empty())
        return companyNameCache;

    // No identification in "Firma.cfg": take the company folder's name and keep it there.
    companyNameCache = lastFolder(getProgramProvider()->oData_->oDirectory_.Firma);
    if (companyNameCache.empty())
        return companyNameCache;
    company->FirmaID = companyNameCache;
    if (!getCompanyProvider()->save())
        showMessage(L"Die Firmenkonfiguration konnte nicht aktualisiert werden!", MessageKind::Error);
    return companyNameCache;
}

void Main::deleteStores()
{
    deleteStore(oArticle_);
    deleteStore(oCompany_);
    deleteStore(oInvoice_);
    deleteStore(oTechnician_);
    deleteStore(oPrint_);
    deleteStore(oProgram_);
}

} // namespace Zorvel
