#pragma once
// The file names inside an order directory beyond what Order names itself.

namespace Zorvel {

// The extension of a position's protocol file and of the company's position templates.
extern const wchar_t* const protocolExtension;

} // namespace Zorvel
