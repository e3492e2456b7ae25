#pragma once
// The program settings record, the content of "Zorvel.cfg". The paths are held as written;
// making them absolute is the store's business. The tooltip values of a loaded record are the
// store's reading defaults, not these constructor values.
#include "data/Data.h"

#include <cstdint>
#include <string>

namespace Zorvel {

class DataProgram : public Data {
public:
    // Section "Artikelliste".
    struct Article {
        virtual ~Article() = default;
        bool Schreibschutz = true;   // the article list is write-protected
        wchar_t Trennzeichen = L';'; // the separator of "Artikel.csv"
    };

    // Section "Verzeichnisse".
    struct Directory {
        virtual ~Directory() = default;
        std::wstring Archiv = L"./Archiv";
        std::wstring Firma = L"./Firma/Demo";
        std::wstring Extern;
        std::wstring Intern = L"./Intern";
        std::wstring Benutzer;
    };

    // Section "Tooltips".
    struct Tooltip {
        virtual ~Tooltip() = default;
        bool Aktiv = false;
        std::int32_t Verzoegerung = 0;
        std::int32_t Laufzeit = 0;
        std::int32_t MaximalBreite = 0;
        std::int32_t Wechsel = 0;
    };

    bool SkriptAuftragFirma = false;
    bool SkriptAuftragStart = false;
    Article oArticle_;
    Directory oDirectory_;
    Tooltip oTooltip_;
};

} // namespace Zorvel
