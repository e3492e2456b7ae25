#pragma once
// Base class of the library's art providers: the toolkit asks them for the icons that windows
// name by art id.
#include <wx/artprov.h>

namespace Ondari {

class ArtProvider : public wxArtProvider {
public:
    ~ArtProvider() override;
};

} // namespace Ondari
