/*
 * Turns the embedded PNGs into icons of one bundle inside the initialiser of a function-local
 * static, so the work runs once even if first calls overlap.
 */
#include "app/IconBundle.h"

#include "resources/EmbeddedFile.h"

#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

namespace Zorvel {

const wxIconBundle& iconBundle()
{
    static const wxIconBundle bundle = [] {
        wxIconBundle icons;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler());
        for (std::size_t i = 0; i < Resources::appIconImagesCount; ++i) {
            const Resources::EmbeddedFile& image = Resources::appIconImages[i];
            wxIcon icon;
            icon.CopyFromBitmap(wxBitmap::NewFromPNGData(image.data, image.size));
            // An image that cannot be decoded is left out; with none usable the bundle stays
            // empty.
            if (icon.IsOk())
                icons.AddIcon(icon);
        }
        return icons;
    }();
    return bundle;
}

} // namespace Zorvel
