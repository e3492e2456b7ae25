#include "guilib/Libraries.h"

#include <wx/version.h>

namespace Ondari {

namespace {

// "name a.b.c[.d]"; built from integers only, so no locale or other global is involved
// while the static initialisers run.
std::string versionLine(const std::string& name, std::initializer_list<int> numbers)
{
    std::string line = name + " ";
    const char* separator = "";
    for (int number : numbers) {
        line += separator + std::to_string(number);
        separator = ".";
    }
    return line;
}

} // namespace

const std::vector<std::string> libraries = {
    versionLine("Ondari", {1, 6, 0}),
    versionLine("cURL", {7, 71, 0}),
    "Decimal 1.16",
    versionLine("Tuvrin", {1, 14, 3}),
    "OpenSSL 1.1.1i  8 Dec 2020",
    // The toolkit actually linked, not the one the program was first written for.
    versionLine("wxWidgets", {wxMAJOR_VERSION, wxMINOR_VERSION, wxRELEASE_NUMBER, wxSUBRELEASE_NUMBER}),
};

} // namespace Ondari
