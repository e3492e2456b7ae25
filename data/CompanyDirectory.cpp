#include "data/CompanyDirectory.h"

#include "app/Main.h"
#include "base/Files.h"
#include "data/ProviderProgram.h"

namespace Zorvel {

std::wstring companyDirectory()
{
    const ProviderProgram* program = Main::getProgramProvider();
    return program ? program->getCompanyDirectory() : std::wstring();
}

std::wstring companyFilePath(const std::wstring& fileName)
{
    return Tuvrin::joinPath(companyDirectory(), fileName);
}

} // namespace Zorvel
