#include "print/DocumentRecords.h"

#include "data/DataEntity.h"
#include "data/DataPerson.h"
#include "data/DecimalInput.h"
#include "data/ProviderEntityCompany.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderInvoice.h"
#include "data/ProviderPersonContact.h"
#include "data/ProviderPersonTechnician.h"
#include "data/ProviderPrint.h"
#include "data/StoreAccess.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"

namespace Zorvel {

namespace {

// The entry of a person list that an ID names, as the record type the document needs. `invalid`
// when the ID (taken unsigned, so a negative one too) is no index of the list, `missing` when the
// entry is not of that type.
template <class Person>
const Person* personOf(ProviderPerson& list, std::int32_t id, const wchar_t* invalid, const wchar_t* missing,
                       std::wstring& reason)
{
    const ProviderPerson::Persons* persons = list.getPersons();
    const auto index = static_cast<std::uint32_t>(id);
    if (!persons || index >= persons->size()) {
        reason = invalid;
        return nullptr;
    }
    const auto* person = dynamic_cast<const Person*>((*persons)[index].get());
    if (!person)
        reason = missing;
    return person;
}

// The reason why no document is made from the settings of the store: the file that it could not
// read, in the words of the store's own message. Laid out from the defaults that the store then
// holds, a document would lack the company's sender, bank and tax number or show other rates,
// terms and margins. The file is read once more first: it may have been mended meanwhile.
std::wstring unreadableSettings(Provider& store)
{
    if (!store.getUnreadableFile().empty())
        store.load();
    return store.getUnreadableFile().empty() ? std::wstring() : store.unreadableFileMessage();
}

} // namespace

std::wstring DocumentRecords::gather(const Order& order)
{
    oCompanyProvider_ = StoreAccess::getCompanyProvider();
    if (!oCompanyProvider_)
        return L"Kein Export möglich, weil der Firmenanbieter nicht verfügbar ist!";
    if (std::wstring unreadable = unreadableSettings(*oCompanyProvider_); !unreadable.empty())
        return unreadable;
    oCustomerProvider_ = order.oCustomer_;
    if (!oCustomerProvider_)
        return L"Kein Export möglich, weil der Kundenanbieter nicht verfügbar ist!";
    ProviderInvoice* invoice = StoreAccess::getInvoiceProvider();
    if (!invoice)
        return L"Kein Export möglich, weil der Rechnungsanbieter nicht verfügbar ist!";
    if (std::wstring unreadable = unreadableSettings(*invoice); !unreadable.empty())
        return unreadable;
    oInvoiceData_ = invoice->oData_;
    if (!oInvoiceData_)
        return L"Kein Export möglich, weil die Rechnungsdaten nicht verfügbar sind!";
    oContactProvider_ = order.oContact_;
    if (!oContactProvider_)
        return L"Kein Export möglich, weil die Ansprechpartner nicht verfügbar sind!";
    oTechnicianProvider_ = StoreAccess::getTechnicianProvider();
    if (!oTechnicianProvider_)
        return L"Kein Export möglich, weil die Techniker der Firma nicht verfügbar sind!";
    oOrderData_ = order.oOrder_ ? order.oOrder_->oData_ : nullptr;
    if (!oOrderData_)
        return L"Kein Export möglich, weil die Auftragsdaten nicht verfügbar sind!";
    // A document shows no amount held at the limit of the range in place of the true one.
    if (!oOrderData_->amountsInRange())
        return messageAmountTooLarge;
    oPrintProvider_ = StoreAccess::getPrintProvider();
    if (!oPrintProvider_)
        return L"Kein Export möglich, weil die Druckeinstellungen nicht verfügbar sind!";
    if (std::wstring unreadable = unreadableSettings(*oPrintProvider_); !unreadable.empty())
        return unreadable;
    oCompanyData_ = oCompanyProvider_->getData();
    if (!oCompanyData_)
        return L"Kein Export möglich, weil die Firmendaten nicht verfügbar sind!";

    std::wstring reason;
    oCompanyContact_ = personOf<DataPersonTechnician>(
        *oTechnicianProvider_, oCompanyData_->oIdentity_.AP,
        L"Kein Export möglich, weil die ID des Firmenkontakts ungültig ist!",
        L"Kein Export möglich, weil der Firmenkontakt nicht verfügbar ist!", reason);
    if (!oCompanyContact_)
        return reason;
    oIssuer_ = personOf<DataPersonTechnician>(
        *oTechnicianProvider_, oOrderData_->Aussteller,
        L"Kein Export möglich, weil die ID des Ausstellers der Firma ungültig ist!",
        L"Kein Export möglich, weil der Aussteller der Firma nicht verfügbar ist!", reason);
    if (!oIssuer_)
        return reason;
    oCustomerData_ = oCustomerProvider_->getData();
    if (!oCustomerData_)
        return L"Kein Export möglich, weil die Kundendaten nicht verfügbar sind!";
    oCustomerContact_ = personOf<DataPersonContact>(
        *oContactProvider_, oCustomerData_->oIdentity_.AP,
        L"Kein Export möglich, weil die ID des Kundenkontakts ungültig ist!",
        L"Kein Export möglich, weil der Kundenkontakt nicht verfügbar ist!", reason);
    if (!oCustomerContact_)
        return reason;

    sOrderId_ = order.sId_;
    uNumber_ = order.uNumber_;
    return {};
}

} // namespace Zorvel
