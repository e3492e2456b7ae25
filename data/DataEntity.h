#pragma once
// The company record ("Firma.cfg") and the customer record ("Kunde.cfg"): one file format, two
// types, so that stores and documents can tell them apart by their dynamic type.
#include "data/Data.h"

#include <cstdint>
#include <string>

namespace Zorvel {

class DataEntity : public Data {
public:
    // Section "Bankverbindung".
    struct Bank {
        virtual ~Bank() = default;
        std::wstring BIC;
        std::wstring IBAN;
        std::wstring Bank;
    };

    // Section "Kommunikation".
    struct Communication {
        virtual ~Communication() = default;
        std::wstring Fax;
        std::wstring Web;
    };

    // Section "Identitaet".
    struct Identity {
        virtual ~Identity() = default;
        std::wstring Ort;
        std::wstring LogoASCII;
        std::wstring Name;
        // The slot of the contact person in the person list (technicians for the company).
        std::int32_t AP = 0;
        std::wstring Strasse;
        std::wstring Nr;
        std::wstring PLZ;
    };

    // Section "Steuer".
    struct Tax {
        virtual ~Tax() = default;
        std::wstring UStID;
        std::wstring StNr;
        std::wstring Finanzamt;
    };

    std::wstring FirmaID; // root key: the company the file belongs to
    Bank oBank_;
    Communication oCommunication_;
    Identity oIdentity_;
    Tax oTax_;
};

class DataEntityCompany : public DataEntity {
public:
    ~DataEntityCompany() override = default;
};

class DataEntityCustomer : public DataEntity {
public:
    ~DataEntityCustomer() override = default;
};

} // namespace Zorvel
