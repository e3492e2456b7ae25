#pragma once
// What may name an order: the order ID is the name of the order directory below the storage
// location, so it must be one plain directory name.
#include <cstddef>
#include <string>

namespace Tuvrin {
class Directory;
}

namespace Zorvel {

// The nine characters a file name may not contain: \ / : * ? " < > |
inline constexpr const wchar_t* forbiddenIdCharacters = L"\\/:*?\"<>|";

// True for a usable order ID: not empty, not "." or "..", none of the nine forbidden
// characters and no control character (below U+0020, U+007F, U+0080 to U+009F).
bool isValidOrderId(const std::wstring& id);

// Why a text the user typed as a new order ID cannot be one: the list of the forbidden
// characters for no valid order ID, else the message of a character the files cannot hold;
// empty for a usable ID.
std::wstring typedOrderIdProblem(const std::wstring& id);

// The longest name in bytes (UTF-8, as the file system takes it) that the program makes from an
// order ID: the order directory itself, the company script "<ID>.sh" in it, and the temporary
// names both get while a save as copies the directory or the script is written.
std::size_t longestNameMadeFrom(const std::wstring& id);

// Why a new order ID is too long for the file system of the storage location: one of the names
// made from it would not fit there. Empty when every one fits.
std::wstring orderIdLengthProblem(const std::wstring& location, const std::wstring& id);

// Why a text the user typed cannot name a new order directory in the storage location held as
// `location`, at the path `locationPath`, in the order checked: the message of typedOrderIdProblem;
// that of orderIdLengthProblem; "Ungültiger Auftrag!" for the hidden name of a save as under way,
// which no list shows; and, for a name taken by something that is no order (a link, wherever it
// points, a file, a named pipe), "Unter diesem Namen gibt es am Speicherort bereits etwas, das kein
// Auftrag ist!", an empty line and "Pfad: " with its path. Empty for a free name and for a folder,
// which each step that takes a new ID treats as its own (an existing order, a taken target).
std::wstring newOrderIdProblem(const Tuvrin::Directory& location, const std::wstring& locationPath,
                               const std::wstring& id);
// The same for the storage location at the path `location`, made absolute.
std::wstring newOrderIdProblem(const std::wstring& location, const std::wstring& id);

} // namespace Zorvel
