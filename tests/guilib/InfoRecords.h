/*
 * Supplies ready-made product and maker records, so that a test can construct one, overwrite the
 * few strings its case is about and pass it to the code under test through the interface. The
 * getters that have a field read it at the time of the call, so an assignment shows up in the next
 * call. The remaining maker getters return literals, and a test that needs another value there has
 * to derive and override.
 */
#pragma once
// Product and maker records of our own whose values a test can change, for the information
// dialog and its plain text.
#include "guilib/CompanyInfo.h"
#include "guilib/ProjectInfo.h"

#include <string>

namespace GuilibTesting {

struct Project : Ondari::ProjectInfo {
    std::string authors = "BV";
    // Dates are plain text and reach the dialog as written: its test expects "Edit v1.110 from
    // 2016-06-20 to 2023-03-16 by BV", so a changed default breaks that expectation.
    std::string dateStart = "2016-06-20";
    std::string description = "Auftragserfassung fuer Servicetechniker.";
    std::string dateBuild = "2023-03-16";
    std::string name = "Zorvel-Kelvo";
    std::string title = "Zorvelwerk";
    std::string version = "v1.110";

    std::string getAuthors() const override { return authors; }
    std::string getDateStart() const override { return dateStart; }
    std::string getDescription() const override { return description; }
    std::string getDateBuild() const override { return dateBuild; }
    std::string getName() const override { return name; }
    std::string getTitle() const override { return title; }
    std::string getVersion() const override { return version; }
};

// The address and street lines are composed by the interface from zip and city, street name
// and number.
struct Company : Ondari::CompanyInfo {
    std::string ceo = "Dr. Erika Musterfrau";
    std::string email = "info@example.com";
    std::string fax = "+49 30 1234 5679";
    std::string city = "Musterstadt";
    std::string mobile = "+49 170 1234 567";
    std::string name = "Brelvanto";
    std::string nameShort = "Quenfa";
    std::string phone = "+49 30 1234 5678";
    std::string streetName = "Beispielweg";
    std::string streetNumber = "1";
    std::string web = "www.example.com";
    std::string zip = "12345";

    std::string getLogo() const override { return "quenfa"; }
    std::string getBank() const override { return "Beispielbank"; }
    std::string getBic() const override { return "EXAMDEFFXXX"; }
    std::string getCeo() const override { return ceo; }
    std::string getCountry() const override { return "Deutschland"; }
    std::string getEmail() const override { return email; }
    std::string getFax() const override { return fax; }
    std::string getIban() const override { return "DE00123456789012345678"; }
    std::string getCity() const override { return city; }
    std::string getMobile() const override { return mobile; }
    std::string getName() const override { return name; }
    std::string getNameShort() const override { return nameShort; }
    std::string getPhone() const override { return phone; }
    std::string getStreetName() const override { return streetName; }
    std::string getStreetNumber() const override { return streetNumber; }
    std::string getVatId() const override { return "DE000000000"; }
    std::string getTaxNumber() const override { return "12/345/67890"; }
    std::string getWeb() const override { return web; }
    std::string getZip() const override { return zip; }
};

} // namespace GuilibTesting
