#pragma once
// The company's own record, "Firma.cfg" in the company directory. Each save also gives the
// company folder its "Desktop.ini" (icon and info tip), for machines that share the data with
// Windows.
#include "data/ProviderEntity.h"

namespace Zorvel {

class ProviderEntityCompany : public ProviderEntity {
public:
    // Binds the store to "Firma.cfg" in the company directory of the program settings; reads
    // nothing.
    ProviderEntityCompany();
    ~ProviderEntityCompany() override;

    // Writes the file with empty values when it is missing ("Warnung" first, "Fehler" when it
    // cannot be written); the folder gets its "Desktop.ini" then too.
    bool ensureFile() override;
    // The record into "Firma.cfg", then the company folder's "Desktop.ini" (a failure there is
    // ignored). False only when "Firma.cfg" cannot be written.
    bool save() override;

    // The record as company record; null when it is of another type.
    DataEntityCompany* getData() const;

    // The info tip of the company folder: the product name and "Firmenverzeichnis", then the
    // company name when there is one.
    static std::wstring folderInfoTip(const std::wstring& companyName);
};

} // namespace Zorvel
