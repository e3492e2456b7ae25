#pragma once
// What a document of the open order number is made from: the records of the company, its contact
// person, the issuer, the customer and the customer's contact person, the invoice settings and the
// order record, and the stores they come from. Everything is borrowed: the application object and
// the open order own the stores, the stores own the records.
#include <cstdint>
#include <string>

namespace Zorvel {

class DataEntityCompany;
class DataEntityCustomer;
class DataInvoice;
class DataOrder;
class DataPersonContact;
class DataPersonTechnician;
class Order;
class ProviderEntityCompany;
class ProviderEntityCustomer;
class ProviderPersonContact;
class ProviderPersonTechnician;
class ProviderPrint;

struct DocumentRecords {
    // Takes every field from the settings stores and the open order, in a fixed order, and stops
    // at the first that is missing: its German reason ("Kein Export möglich, weil ..."), or the
    // empty text when everything is there. The company, invoice and print settings must have been
    // read: while one of their files cannot be read (each is tried once more), the reason is the
    // store's message that names the file. The company's and the customer's contact person and
    // the issuer are the entries of the technician and contact lists their IDs name.
    std::wstring gather(const Order& order);

    const DataEntityCompany* oCompanyData_ = nullptr;
    const DataPersonTechnician* oCompanyContact_ = nullptr;
    const DataPersonTechnician* oIssuer_ = nullptr;
    const DataEntityCustomer* oCustomerData_ = nullptr;
    const DataInvoice* oInvoiceData_ = nullptr;
    // Not const: a position's description reads its protocol file.
    DataOrder* oOrderData_ = nullptr;
    const DataPersonContact* oCustomerContact_ = nullptr;
    ProviderEntityCompany* oCompanyProvider_ = nullptr;
    ProviderEntityCustomer* oCustomerProvider_ = nullptr;
    ProviderPersonContact* oContactProvider_ = nullptr;
    ProviderPersonTechnician* oTechnicianProvider_ = nullptr;
    ProviderPrint* oPrintProvider_ = nullptr;
    // The open order's ID and number, for the heading and the file name.
    std::wstring sOrderId_;
    std::uint32_t uNumber_ = 0;
};

} // namespace Zorvel
