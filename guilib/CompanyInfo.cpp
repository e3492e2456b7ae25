/*
 * Supplies company details as text, in two classes that share a name. The one in Ondari joins zip
 * with city and street name with number, while the one in Quenfa returns fixed literals. Each call
 * returns a new string that the caller owns.
 */
#include "guilib/CompanyInfo.h"

namespace Ondari {

std::string CompanyInfo::getAddress() const
{
    // The space is added unconditionally, so an empty zip leaves a leading space before the city.
    return getZip() + " " + getCity();
}

std::string CompanyInfo::getStreet() const
{
    return getStreetName() + " " + getStreetNumber();
}

namespace Quenfa {

std::string CompanyInfo::getLogo() const { return "quenfa"; }
std::string CompanyInfo::getBank() const { return "Beispielbank Musterstadt"; }
std::string CompanyInfo::getBic() const { return "EXAMDEFFXXX"; }
std::string CompanyInfo::getCeo() const { return "Dr. Erika Musterfrau"; }
std::string CompanyInfo::getCountry() const { return "Deutschland"; }
std::string CompanyInfo::getEmail() const { return "info@example.com"; }
std::string CompanyInfo::getFax() const { return "+49 30 1234 5679"; }
// Written without the usual groups of four, so a printed form has to insert the spaces itself.
std::string CompanyInfo::getIban() const { return "DE00123456789012345678"; }
std::string CompanyInfo::getCity() const { return "Musterstadt"; }
std::string CompanyInfo::getMobile() const { return "+49 170 1234 567"; }
std::string CompanyInfo::getName() const { return "Brelvanto"; }
std::string CompanyInfo::getNameShort() const { return "Quenfa"; }
std::string CompanyInfo::getPhone() const { return "+49 30 1234 5678"; }
std::string CompanyInfo::getStreetName() const { return "Beispielweg"; }
std::string CompanyInfo::getStreetNumber() const { return "1"; }
std::string CompanyInfo::getVatId() const { return "DE000000000"; }
std::string CompanyInfo::getTaxNumber() const { return "12/345/67890"; }
std::string CompanyInfo::getWeb() const { return "www.example.com"; }
// Text rather than a number, so a zip with a leading zero would keep it.
std::string CompanyInfo::getZip() const { return "12345"; }

} // namespace Quenfa

} // namespace Ondari
