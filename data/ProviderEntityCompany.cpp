#include "data/ProviderEntityCompany.h"

#include "base/Files.h"
#include "data/CompanyDirectory.h"
#include "data/ProjectInfo.h"
#include "data/Util.h"

#include <string>

namespace Zorvel {

namespace {

// The folder icon, index 126 of the shell's icon library. "Desktop.ini" is read by Windows
// machines sharing the data, so the icon file is a Windows path, written as Windows writes it.
const wchar_t* const fallbackSystemFolder = L"C:\\Windows\\system32";
const wchar_t* const iconLibrary = L"\\SHELL32.dll";
constexpr std::int32_t folderIconIndex = 126;

std::wstring folderIconFile()
{
    std::wstring systemFolder = Util::getKnownFolderPath(Util::KnownFolder::System);
    if (systemFolder.empty())
        systemFolder = fallbackSystemFolder;
    return systemFolder + iconLibrary;
}

} // namespace

ProviderEntityCompany::ProviderEntityCompany()
    : ProviderEntity(companyFilePath(L"Firma.cfg"))
{
    oData_ = new DataEntityCompany();
}

ProviderEntityCompany::~ProviderEntityCompany()
{
    delete getData();
    oData_ = nullptr;
}

bool ProviderEntityCompany::ensureFile()
{
    return ensureFileBySaving(sPath_, L"Die Firmenkonfiguration");
}

bool ProviderEntityCompany::save()
{
    if (!ProviderEntity::save())
        return false;
    // Taken anew: the folder may have been configured since this store was made.
    const std::wstring folder = Tuvrin::getAbsolutePath(companyDirectory());
    // The folder's look is a courtesy; the settings are saved whether it works or not.
    Util::writeDesktopIni(folder, folderIconFile(), folderIconIndex, folderInfoTip(oData_->oIdentity_.Name), false,
                          false);
    return true;
}

DataEntityCompany* ProviderEntityCompany::getData() const
{
    return dynamic_cast<DataEntityCompany*>(oData_);
}

std::wstring ProviderEntityCompany::folderInfoTip(const std::wstring& companyName)
{
    // The product record is plain ASCII, so widening byte by byte is exact.
    const std::string product = projectInfo.getName();
    std::wstring tip = std::wstring(product.begin(), product.end()) + L" - Firmenverzeichnis";
    if (!companyName.empty())
        tip += L" - Firma: " + companyName;
    return tip;
}

} // namespace Zorvel
