// The application object's settings stores: created and read on first use, deleted with the
// application object.
#include "app/Main.h"

#include "base/Trace.h"
#include "data/ProviderArticle.h"
#include "data/ProviderEntityCompany.h"
#include "data/ProviderInvoice.h"
#include "data/ProviderPersonTechnician.h"
#include "data/ProviderPrint.h"
#include "data/ProviderProgram.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"

namespace Zorvel {

namespace {

// The store in the application object's field, created and read at its first use. It is put
// into the field before it reads its file, so a store that asks for itself while loading gets
// the same object. The outcome of the read is the store's own trace line; a file that exists
// but could not be read is told to the user, and the program goes on without it.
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
        if (!store->load())
            store->reportUnreadableFile();
    }
    return store;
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
    return StoreAccess::getCompanyData();
}

DataInvoice* Main::getInvoiceData()
{
    return StoreAccess::getInvoiceData();
}

std::wstring Main::getCompanyName()
{
    return StoreAccess::getCompanyName();
}

ProviderArticle* Main::articleProvider()
{
    return getArticleProvider();
}

ProviderEntityCompany* Main::companyProvider()
{
    return getCompanyProvider();
}

ProviderInvoice* Main::invoiceProvider()
{
    return getInvoiceProvider();
}

ProviderPersonTechnician* Main::technicianProvider()
{
    return getTechnicianProvider();
}

ProviderPrint* Main::printProvider()
{
    return getPrintProvider();
}

ProviderProgram* Main::programProvider()
{
    return getProgramProvider();
}

void Main::showOrderContact()
{
    const Order* order = Order::oCurrent_;
    if (order && order->oOrder_)
        ProviderOrder::showContact(order->panOrder_);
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
