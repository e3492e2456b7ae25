#pragma once
// The one table of the icons that art ids "win32|library|id" name. The program was designed
// with the icons of the Windows system libraries; here every (library, resource id) pair the
// program uses stands for an icon of the desktop's icon theme (freedesktop names, resolved by
// the toolkit's own art provider), chosen to show what the Windows icon showed.
#include <cstdint>
#include <span>
#include <string>

namespace Ondari {

struct ArtIcon {
    const wchar_t* library;  // file name, lower case
    std::uint32_t resource;  // resource id of the icon
    const char* themeIcon;   // icon name of the theme, or a wx stock art id
};

// Every pair the program uses, sorted by library and resource id.
std::span<const ArtIcon> artIcons();

// True when the table knows the library: its file name (the part after the last "/" or "\"),
// compared ignoring the case of A to Z, as the system the names come from does.
bool isArtIconLibrary(const std::wstring& library);

// The theme icon of the pair, or null when the table has none (also for an unknown library).
const char* findArtIcon(const std::wstring& library, std::uint32_t resource);

} // namespace Ondari
