// Head and foot of the document: the company's logo line, its contact block, the return and the
// customer's address (the pagination puts it into the address window of the first page) and the
// bank and tax footer of every page. A part that the paper already carries (printer settings
// "Verstecke...") is laid out as empty lines, so the rest of the page stays where it is.
#include "print/PlaintextLayout.h"

#include "data/DataEntity.h"
#include "data/DataPerson.h"

#include <algorithm>

namespace Zorvel {

namespace {

const wchar_t* const overflowSuffix = L"...";

// The logo line's text: the ASCII logo, else the name.
const std::wstring& logoOf(const DataEntity& entity)
{
    const DataEntity::Identity& identity = entity.oIdentity_;
    return identity.LogoASCII.empty() ? identity.Name : identity.LogoASCII;
}

} // namespace

void PlaintextLayout::composeHeader()
{
    addCompany();
    addContact();
    addAddress();
}

void PlaintextLayout::addCompany()
{
    if (oSettings_.VersteckeLogo) {
        addBlock(Block::Company, L"\r\n");
        return;
    }
    const std::wstring& logo = logoOf(*oRecords_.oCompanyData_);
    addBlock(Block::Company, breakLongLine(blanks(columns() - static_cast<std::int64_t>(logo.size())) + logo,
                                           overflowSuffix) +
                                 L"\r\n" + breakLongLine(repeatChar(columns(), L'-'), overflowSuffix));
}

void PlaintextLayout::addContact()
{
    if (oSettings_.VersteckeKopf) {
        addBlock(Block::Contact, L"\r\n\r\n\r\n\r\n");
        return;
    }
    addBlock(Block::Contact, contactLines(*oRecords_.oCompanyData_, *oRecords_.oCompanyContact_));
}

void PlaintextLayout::addAddress()
{
    std::wstring returnAddress;
    if (!oSettings_.VersteckeSend) {
        const DataEntity::Identity& company = oRecords_.oCompanyData_->oIdentity_;
        returnAddress = fitText(logoOf(*oRecords_.oCompanyData_) + L", " + company.Strasse + L" " + company.Nr +
                                    L", " + company.PLZ + L" " + company.Ort,
                                oPageGrid_.columns, overflowSuffix);
    }
    addBlock(Block::Address, returnAddress + L"\r\n" +
                                 repeatChar(static_cast<std::int64_t>(returnAddress.size()), L'-') + L"\r\n\r\n" +
                                 contactLines(*oRecords_.oCustomerData_, *oRecords_.oCustomerContact_));
}

std::wstring PlaintextLayout::contactLines(const DataEntity& entity, const DataPerson& person) const
{
    const DataEntity::Identity& identity = entity.oIdentity_;
    const DataEntity::Communication& communication = entity.oCommunication_;
    // The key labels stand in one column, so that the longest value ends at the right edge.
    const std::int64_t keyColumn =
        stKeySize_ + static_cast<std::int64_t>(std::max({communication.Fax.size(), person.Tel.size(),
                                                          communication.Web.size(), person.Handy.size(),
                                                          person.eM.size()}));
    const auto line = [&](const std::wstring& left, const wchar_t* label, const std::wstring& value) {
        return breakLongLine(left + blanks(columns() - static_cast<std::int64_t>(left.size()) - keyColumn) + label +
                                 value,
                             overflowSuffix);
    };
    return line(identity.Name + L" ", KeyLabel::web, communication.Web) + L"\r\n" +
           line(person.Name + L" ", KeyLabel::phone, person.Tel) + L"\r\n" +
           line(identity.Strasse + L" " + identity.Nr + L" ", KeyLabel::mobile, person.Handy) + L"\r\n" +
           line(L" ", KeyLabel::email, person.eM) + L"\r\n" +
           line(identity.PLZ + L" " + identity.Ort + L" ", KeyLabel::fax, communication.Fax);
}

void PlaintextLayout::composeFooter()
{
    if (oSettings_.VersteckeFusz) {
        addBlock(Block::Footer, L"\r\n\r\n\r\n\r\n");
        return;
    }
    const DataEntity& company = *oRecords_.oCompanyData_;
    // Left and right part of a line; the right part ends at the right edge. Not broken: a footer
    // line longer than the page stays whole.
    const auto line = [&](const std::wstring& left, const std::wstring& right) {
        return left + blanks(columns() - static_cast<std::int64_t>(left.size() + right.size())) + right + L"\r\n";
    };
    addBlock(Block::Footer, repeatChar(columns(), L'-') + L"\r\n" +
                                line(L"Bank: " + company.oBank_.Bank, L"Finanzamt: " + company.oTax_.Finanzamt) +
                                line(L"IBAN: " + company.oBank_.IBAN, L"St.-Nr.: " + company.oTax_.StNr) +
                                line(L"BIC:  " + company.oBank_.BIC, L"USt-IdNr.: " + company.oTax_.UStID));
}

} // namespace Zorvel
