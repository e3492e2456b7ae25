#pragma once
// Files built into the program: the application icon's PNG images.
#include <cstddef>

namespace Zorvel::Resources {

struct EmbeddedFile {
    const unsigned char* data;
    std::size_t size;
};

// The application icon as PNG images of 16, 24, 32, 48, 64, 128 and 256 pixels square.
extern const EmbeddedFile appIconImages[];
extern const std::size_t appIconImagesCount;

} // namespace Zorvel::Resources
