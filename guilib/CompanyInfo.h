#pragma once
// Who made the product: the maker's record shown by the information dialog. The address and
// street lines are composed from their parts through the virtual getters, so an implementation
// that overrides a part changes the composed line with it.
#include <string>

namespace Ondari {

class CompanyInfo {
public:
    virtual ~CompanyInfo() = default;

    // Postcode, a blank, town.
    virtual std::string getAddress() const;
    // Short text logo of the company.
    virtual std::string getLogo() const = 0;
    virtual std::string getBank() const = 0;
    virtual std::string getBic() const = 0;
    // Owner or managing person, with academic title.
    virtual std::string getCeo() const = 0;
    virtual std::string getCountry() const = 0;
    virtual std::string getEmail() const = 0;
    // Phone numbers in international form, digit groups separated by blanks.
    virtual std::string getFax() const = 0;
    virtual std::string getIban() const = 0;
    virtual std::string getCity() const = 0;
    virtual std::string getMobile() const = 0;
    // Full company name.
    virtual std::string getName() const = 0;
    // Short company name (one word).
    virtual std::string getNameShort() const = 0;
    virtual std::string getPhone() const = 0;
    // Street name, a blank, house number.
    virtual std::string getStreet() const;
    virtual std::string getStreetName() const = 0;
    virtual std::string getStreetNumber() const = 0;
    virtual std::string getVatId() const = 0;
    virtual std::string getTaxNumber() const = 0;
    // Host name only, no scheme.
    virtual std::string getWeb() const = 0;
    virtual std::string getZip() const = 0;
};

namespace Quenfa {

// The maker's own company data.
class CompanyInfo : public Ondari::CompanyInfo {
public:
    std::string getLogo() const override;
    std::string getBank() const override;
    std::string getBic() const override;
    std::string getCeo() const override;
    std::string getCountry() const override;
    std::string getEmail() const override;
    std::string getFax() const override;
    std::string getIban() const override;
    std::string getCity() const override;
    std::string getMobile() const override;
    std::string getName() const override;
    std::string getNameShort() const override;
    std::string getPhone() const override;
    std::string getStreetName() const override;
    std::string getStreetNumber() const override;
    std::string getVatId() const override;
    std::string getTaxNumber() const override;
    std::string getWeb() const override;
    std::string getZip() const override;
};

} // namespace Quenfa

} // namespace Ondari
