#pragma once
// What may name an order: the order ID is the name of the order directory below the storage
// location, so it must be one plain directory name.
#include <string>

namespace Zorvel {

// The nine characters a file name may not contain: \ / : * ? " < > |
inline constexpr const wchar_t* forbiddenIdCharacters = L"\\/:*?\"<>|";

// True for a usable order ID: not empty, not "." or "..", none of the nine forbidden
// characters and no control character (below U+0020, U+007F, U+0080 to U+009F).
bool isValidOrderId(const std::wstring& id);

} // namespace Zorvel
