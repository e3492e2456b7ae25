#pragma once
// The printer settings record, the content of "Drucker.cfg". A loaded record holds the values
// its store gives it; these constructor values only last until then.
#include "data/Data.h"

#include <cstdint>
#include <string>

namespace Zorvel {

class DataPrint : public Data {
public:
    // Section "Klartext": the plain-text document. Margins in millimetres, font size in points.
    struct Plaintext {
        virtual ~Plaintext() = default;
        double RandUnten = 0.0;
        double RandLinks = 0.0;
        double RandRechts = 0.0;
        double RandOben = 0.0;
        bool PositionsbezeichnungAusdehnen = false;
        std::wstring SchriftArt;
        std::int32_t SchriftGroesze = 0;
        bool VersteckeFusz = false;
        bool VersteckeKopf = false;
        bool VersteckeLogo = false;
        bool VersteckeSend = false;
        std::int32_t ZeilenOben = 0;  // extra empty lines
        std::int32_t ZeilenUnten = 0; // extra empty lines
    };

    Plaintext oPlaintext_;
};

} // namespace Zorvel
