#pragma once
// One person of a person list: a numbered section ("00" to "99") of "AP.cfg" (contact persons of
// a customer) or "Technik.cfg" (technicians of the company).
#include "data/Data.h"

#include <cstdint>
#include <string>

namespace Zorvel {

class DataPerson : public Data {
public:
    explicit DataPerson(const std::uint32_t& id) : stId_(id) {}

    // Initials of a name such as "Herr Vorname Nachname": the first letter of the word before
    // the family name and the first two letters of the family name ("VNa"). Only words that
    // begin with a capital A to Z count; the empty text when there are not two such words.
    static std::wstring initialsFromName(const std::wstring& name);
    std::wstring getInitials() const;

    std::uint32_t stId_; // the slot number 0 to 99, written as the two-digit section name
    std::wstring eM;     // e-mail address
    std::wstring Handy;  // mobile number
    std::wstring Name;
    std::wstring Tel;    // phone number
};

// A contact person of a customer.
class DataPersonContact : public DataPerson {
public:
    using DataPerson::DataPerson;
};

// A technician of the company.
class DataPersonTechnician : public DataPerson {
public:
    using DataPerson::DataPerson;

    std::wstring Kuerzel; // initials
};

} // namespace Zorvel
