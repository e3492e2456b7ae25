#pragma once
// The library version lines that the information dialog and the plain-text information show.
// Text for the user only: it links nothing.
#include <string>
#include <vector>

namespace Ondari {

// Six lines in display order; filled before the application object exists, read-only after.
extern const std::vector<std::string> libraries;

} // namespace Ondari
