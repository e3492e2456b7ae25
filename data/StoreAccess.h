#pragma once
// What the settings stores, the printing and the order store ask of the application: its
// settings stores, each made and read on first use. The libraries below the application cannot
// reach the application object, so it answers through this interface: it installs itself when
// it is made and takes itself back when it goes. The static functions are what the libraries
// call; without an installed access (no application object) each store is null after a
// debugger break, as the application object's own accessors do without it.
#include <string>

namespace Zorvel {

class DataEntityCompany;
class DataInvoice;
class ProviderArticle;
class ProviderEntityCompany;
class ProviderInvoice;
class ProviderPersonTechnician;
class ProviderPrint;
class ProviderProgram;

// The company identification once StoreAccess::getCompanyName has found it.
extern std::wstring companyNameCache;

class StoreAccess {
public:
    virtual ~StoreAccess() = default;

    // Makes `access` the one asked (null: none); returns the one installed before, which the
    // caller installs again when it goes.
    static StoreAccess* install(StoreAccess* access);
    // The installed access, or null.
    static StoreAccess* current();

    static ProviderArticle* getArticleProvider();
    static ProviderEntityCompany* getCompanyProvider();
    static ProviderInvoice* getInvoiceProvider();
    static ProviderPersonTechnician* getTechnicianProvider();
    static ProviderPrint* getPrintProvider();
    static ProviderProgram* getProgramProvider();

    // The company store's record as a company record (null when it is none).
    static DataEntityCompany* getCompanyData();
    // The invoice settings store's record.
    static DataInvoice* getInvoiceData();
    // The company identification: "FirmaID" of "Firma.cfg", else the last folder of the
    // configured company directory (then written into "Firma.cfg", unless that file exists but
    // could not be read). Cached for the run.
    static std::wstring getCompanyName();

    // The customer store and the contact-person list call this after their editor was taken
    // back: the open order's panel shows its customer and contact person again. The open order
    // lives in the order controller above the stores; nothing without an installed access.
    static void refreshOrderContact();

protected:
    virtual ProviderArticle* articleProvider() = 0;
    virtual ProviderEntityCompany* companyProvider() = 0;
    virtual ProviderInvoice* invoiceProvider() = 0;
    virtual ProviderPersonTechnician* technicianProvider() = 0;
    virtual ProviderPrint* printProvider() = 0;
    virtual ProviderProgram* programProvider() = 0;
    // Shows the open order's customer and contact person again; nothing while no order is open
    // or its data file is not loaded yet.
    virtual void showOrderContact() = 0;

private:
    // What `provider` of the installed access gives; without one a debugger break and null.
    template <typename Store>
    static Store* ask(Store* (StoreAccess::*provider)());
};

} // namespace Zorvel
