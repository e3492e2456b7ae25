/*
 * Asks the program provider for the company directory on each call and joins file names to it;
 * without a provider the directory is empty.
 */
#include "data/CompanyDirectory.h"

#include "base/Files.h"
#include "data/ProviderProgram.h"
#include "data/StoreAccess.h"

namespace Zorvel {

std::wstring companyDirectory()
{
    const ProviderProgram* program = StoreAccess::getProgramProvider();
    return program ? program->getCompanyDirectory() : std::wstring();
}

std::wstring companyFilePath(const std::wstring& fileName)
{
    return Tuvrin::joinPath(companyDirectory(), fileName);
}

} // namespace Zorvel
