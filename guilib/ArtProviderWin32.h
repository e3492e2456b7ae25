#pragma once
// Resolves the art ids by which every window names its icons: "win32|library|id",
// optionally followed by "|width" or "|width|height". The library and the resource id name an
// icon of the system libraries the program was designed with; the table of ArtIcons.h says
// which icon of the desktop's theme stands for it, and the toolkit's next providers load that.
// Pushed on top of the toolkit's provider stack once at start-up; ids of another form fall
// through to the toolkit's own providers.
//
// Every request writes one trace line: "= OK!" or the reason it failed. A failed request
// yields the picture of the fallback art id (the application passes "wxART_MISSING_IMAGE").
#include "guilib/ArtProvider.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Ondari {

class ArtProviderWin32 : public ArtProvider {
public:
    // The pieces of an id this provider handles.
    struct Id {
        std::wstring library;
        // The absolute value of the resource id (a text that is no number gives 0).
        std::uint32_t resource = 0;
        // From the width and height pieces; wxDefaultCoord where the id gives none.
        wxSize size = wxDefaultSize;
    };

    // The id cut at every "|", empty pieces dropped. Nothing when it has fewer than three
    // pieces or its first piece is not exactly "win32".
    static std::optional<Id> parseId(const wxString& id);

    // The size of a bitmap for the client: 16 x 16 for buttons, frame icons, lists and menus,
    // 24 x 24 for tool bars, 32 x 32 for common dialogs, help browsers and message boxes; any
    // other client keeps the id's size pieces, else the size the caller asked for.
    static wxSize bitmapSize(const Id& id, const wxArtClient& client, const wxSize& requested);

    explicit ArtProviderWin32(const wxString& fallbackId);
    ~ArtProviderWin32() override;

protected:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
    wxIconBundle CreateIconBundle(const wxArtID& id, const wxArtClient& client) override;

private:
    // What the whole provider stack gives for the fallback id. A fallback id of this
    // provider's own form that fails in turn gives nothing instead of asking for itself again.
    wxBitmap fallbackBitmap(const wxArtClient& client, const wxSize& size);
    wxIconBundle fallbackIconBundle(const wxArtClient& client);

    wxString sFallbackId_;
    bool bResolvingFallback_ = false;
};

} // namespace Ondari
