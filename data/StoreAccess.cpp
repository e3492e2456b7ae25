#include "data/StoreAccess.h"

#include "base/Convert.h"
#include "base/Strings.h"
#include "base/Trace.h"
#include "data/ProviderEntityCompany.h"
#include "data/ProviderInvoice.h"
#include "data/ProviderProgram.h"
#include "guilib/MessageBox.h"

#include <vector>

namespace Zorvel {

std::wstring companyNameCache;

namespace {

StoreAccess*& installedAccess()
{
    static StoreAccess* access = nullptr;
    return access;
}

// The last folder of a directory as the user configured it, "" when there is none. A stored
// Windows path separates with "\\", a Linux one with "/".
std::wstring lastFolder(const std::wstring& directory)
{
    const std::vector<std::wstring> folders = Tuvrin::split(Tuvrin::trimRight(directory, L"\\/"), L"\\/");
    return folders.empty() ? std::wstring() : folders.back();
}

} // namespace

StoreAccess* StoreAccess::install(StoreAccess* access)
{
    StoreAccess* previous = installedAccess();
    installedAccess() = access;
    return previous;
}

StoreAccess* StoreAccess::current()
{
    return installedAccess();
}

template <typename Store>
Store* StoreAccess::ask(Store* (StoreAccess::*provider)())
{
    StoreAccess* access = current();
    if (!access) {
        Tuvrin::debugBreak();
        return nullptr;
    }
    return (access->*provider)();
}

ProviderArticle* StoreAccess::getArticleProvider()
{
    return ask(&StoreAccess::articleProvider);
}

ProviderEntityCompany* StoreAccess::getCompanyProvider()
{
    return ask(&StoreAccess::companyProvider);
}

ProviderInvoice* StoreAccess::getInvoiceProvider()
{
    return ask(&StoreAccess::invoiceProvider);
}

ProviderPersonTechnician* StoreAccess::getTechnicianProvider()
{
    return ask(&StoreAccess::technicianProvider);
}

ProviderPrint* StoreAccess::getPrintProvider()
{
    return ask(&StoreAccess::printProvider);
}

ProviderProgram* StoreAccess::getProgramProvider()
{
    return ask(&StoreAccess::programProvider);
}

void StoreAccess::refreshOrderContact()
{
    if (StoreAccess* access = current())
        access->showOrderContact();
}

DataEntityCompany* StoreAccess::getCompanyData()
{
    ProviderEntityCompany* company = getCompanyProvider();
    if (!company) {
        Tuvrin::debugBreak();
        return nullptr;
    }
    return company->getData();
}

DataInvoice* StoreAccess::getInvoiceData()
{
    ProviderInvoice* invoice = getInvoiceProvider();
    if (!invoice) {
        Tuvrin::debugBreak();
        return nullptr;
    }
    return invoice->oData_;
}

std::wstring StoreAccess::getCompanyName()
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
    // A file that could not be read may hold an identification of its own: the folder's name
    // serves this run, and the file stays as it is (its store has reported it).
    if (!getCompanyProvider()->getUnreadableFile().empty())
        return companyNameCache;
    company->FirmaID = companyNameCache;
    if (!getCompanyProvider()->save())
        showMessage(L"Die Firmenkonfiguration konnte nicht aktualisiert werden!", MessageKind::Error);
    return companyNameCache;
}

} // namespace Zorvel
