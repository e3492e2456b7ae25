#pragma once
// Where the company's settings files live: the company directory of the program settings
// ("Firma" in "Zorvel.cfg", made absolute). The stores of those files take their path from here
// once, when they are created, so a changed company directory takes effect after a restart.
#include <string>

namespace Zorvel {

// The company directory of the program settings, absolute; empty when there is no application
// object (which does not happen while the program runs).
std::wstring companyDirectory();

// The full path of the named file in the company directory; just the name when there is no
// application object.
std::wstring companyFilePath(const std::wstring& fileName);

} // namespace Zorvel
