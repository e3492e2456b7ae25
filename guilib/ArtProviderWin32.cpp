#include "guilib/ArtProviderWin32.h"

#include "base/Convert.h"
#include "base/Trace.h"
#include "guilib/ArtIcons.h"

#include <cstdlib>
#include <vector>

namespace Ondari {

namespace {

// The system's error codes for the two places where loading the picture failed, as its traces
// name them: no such library, no such icon in it.
constexpr unsigned errorLibraryNotFound = 126;
constexpr unsigned errorResourceNotFound = 1814;

// A size piece; none (wxDefaultCoord) when it is not a positive number.
int sizePiece(const std::wstring& piece)
{
    const int value = Tuvrin::toInt(piece);
    return value > 0 ? value : wxDefaultCoord;
}

// The fixed bitmap sizes of the toolkit's art clients; other clients have none.
int fixedSizeOf(const wxArtClient& client)
{
    struct ClientSize {
        const char* client;
        int size;
    };
    static const ClientSize sizes[] = {
        {"wxART_BUTTON_C", 16},     {"wxART_FRAME_ICON_C", 16},   {"wxART_LIST_C", 16},
        {"wxART_MENU_C", 16},       {"wxART_TOOLBAR_C", 24},      {"wxART_CMN_DIALOG_C", 32},
        {"wxART_HELP_BROWSER_C", 32}, {"wxART_MESSAGE_BOX_C", 32},
    };
    for (const ClientSize& entry : sizes) {
        if (client == entry.client)
            return entry.size;
    }
    return wxDefaultCoord;
}

// Whether the theme has a picture for the icon name.
bool themeHasIcon(const char* themeIcon, const wxArtClient& client)
{
    return wxArtProvider::GetBitmap(themeIcon, client).IsOk();
}

} // namespace

std::optional<ArtProviderWin32::Id> ArtProviderWin32::parseId(const wxString& id)
{
    const std::vector<std::wstring> pieces = Tuvrin::split(id.ToStdWstring(), L"|");
    if (pieces.size() < 3 || pieces[0] != L"win32")
        return std::nullopt;
    Id parsed;
    parsed.library = pieces[1];
    parsed.resource = static_cast<std::uint32_t>(std::llabs(Tuvrin::toInt(pieces[2])));
    if (pieces.size() >= 4) {
        parsed.size.x = sizePiece(pieces[3]);
        parsed.size.y = pieces.size() >= 5 ? sizePiece(pieces[4]) : parsed.size.x;
    }
    return parsed;
}

wxSize ArtProviderWin32::bitmapSize(const Id& id, const wxArtClient& client, const wxSize& requested)
{
    const int fixed = fixedSizeOf(client);
    if (fixed != wxDefaultCoord)
        return wxSize(fixed, fixed);
    wxSize size = requested;
    if (id.size.x != wxDefaultCoord)
        size.x = id.size.x;
    if (id.size.y != wxDefaultCoord)
        size.y = id.size.y;
    return size;
}

ArtProviderWin32::ArtProviderWin32(const wxString& fallbackId)
    : sFallbackId_(fallbackId)
{
}

ArtProviderWin32::~ArtProviderWin32() = default;

wxBitmap ArtProviderWin32::CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& requested)
{
    const std::optional<Id> parsed = parseId(id);
    if (!parsed)
        return wxNullBitmap;
    const wxSize size = bitmapSize(*parsed, client, requested);
    const std::wstring text = id.ToStdWstring();

    if (!isArtIconLibrary(parsed->library)) {
        Tuvrin::debugPrintf(L"ArtProviderWin32::CreateBitmap: %s = Error, failed to load icon container (#%u)!\n",
                            text.c_str(), errorLibraryNotFound);
        return fallbackBitmap(client, size);
    }
    const char* themeIcon = findArtIcon(parsed->library, parsed->resource & 0xFFFF);
    if (!themeIcon) {
        Tuvrin::debugPrintf(
            L"ArtProviderWin32::CreateBitmap: %s = Error, failed to load icon resource from container (#%u)!\n",
            text.c_str(), errorResourceNotFound);
        return fallbackBitmap(client, size);
    }
    const wxBitmap bitmap = wxArtProvider::GetBitmap(themeIcon, client, size);
    if (!bitmap.IsOk()) {
        Tuvrin::debugPrintf(L"ArtProviderWin32::CreateBitmap: %s = Error, failed to import resource!\n", text.c_str());
        return fallbackBitmap(client, size);
    }
    Tuvrin::debugPrintf(L"ArtProviderWin32::CreateBitmap: %s = OK!\n", text.c_str());
    return bitmap;
}

wxIconBundle ArtProviderWin32::CreateIconBundle(const wxArtID& id, const wxArtClient& client)
{
    const std::optional<Id> parsed = parseId(id);
    if (!parsed)
        return wxNullIconBundle;
    const std::wstring text = id.ToStdWstring();

    if (!isArtIconLibrary(parsed->library)) {
        Tuvrin::debugPrintf(
            L"ArtProviderWin32::CreateIconBundle: %s = Error, failed to load icon container (#%u)!\n",
            text.c_str(), errorLibraryNotFound);
        return fallbackIconBundle(client);
    }
    // An icon group the library lacks, or one the theme has no picture for, gives an empty
    // bundle, as a group without usable images does; the toolkit then asks for the id as a
    // single icon, which takes the bitmap's failure path. The theme is asked for a bundle only
    // when it has the icon: the toolkit asserts on a bundle it cannot fill.
    wxIconBundle bundle;
    const char* themeIcon = findArtIcon(parsed->library, parsed->resource);
    if (themeIcon && themeHasIcon(themeIcon, client))
        bundle = wxArtProvider::GetIconBundle(themeIcon, client);
    Tuvrin::debugPrintf(L"ArtProviderWin32::CreateIconBundle: %s = OK!\n", text.c_str());
    return bundle;
}

wxBitmap ArtProviderWin32::fallbackBitmap(const wxArtClient& client, const wxSize& size)
{
    if (sFallbackId_.empty() || bResolvingFallback_)
        return wxNullBitmap;
    bResolvingFallback_ = true;
    const wxBitmap bitmap = wxArtProvider::GetBitmap(sFallbackId_, client, size);
    bResolvingFallback_ = false;
    return bitmap;
}

wxIconBundle ArtProviderWin32::fallbackIconBundle(const wxArtClient& client)
{
    if (sFallbackId_.empty() || bResolvingFallback_)
        return wxNullIconBundle;
    bResolvingFallback_ = true;
    const wxIconBundle bundle = wxArtProvider::GetIconBundle(sFallbackId_, client);
    bResolvingFallback_ = false;
    return bundle;
}

} // namespace Ondari
