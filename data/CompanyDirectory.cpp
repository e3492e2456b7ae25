#include "data/CompanyDirectory.h"

#include "app/Main.h"
#include "base/Files.h"
#include "data/ProviderProgram.h"

namespace Zorvel {

std::wstring companyFilePath(const std::wstring& fileName)
{
    const ProviderProgram* program = Main::getProgramProvider();
    return Tuvrin::joinPath(program ? program->getCompanyDirectory() : std::wstring(), fileName);
}

} // namespace Zorvel
