#pragma once
// One line of the article list "Artikel.csv".
#include "data/Data.h"
#include "data/Decimal.h"

#include <cstdint>
#include <string>

namespace Zorvel {

class DataArticle : public Data {
public:
    // The line's position in the CSV table, set by the article store when it reads the list.
    std::uint32_t stRow_ = 0;
    std::wstring Nummer;       // article number
    std::wstring Beschreibung; // description
    std::wstring Einheit;      // unit
    Decimal<6> Einzelpreis;    // unit price
    Decimal<1> MWSt;           // VAT rate in percent
};

} // namespace Zorvel
