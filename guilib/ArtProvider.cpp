/*
 * Defines the base class's destructor out of line, outside the header.
 */
#include "guilib/ArtProvider.h"

namespace Ondari {

ArtProvider::~ArtProvider() = default;

} // namespace Ondari
