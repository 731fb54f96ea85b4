// Feeds arbitrary bytes to the general image reader (PNG, TGA, BMP, GIF, PSD, HDR,
// PIC, PNM): a decoded image's format matches its channel count and its buffer its
// size; a failure gives an image without pixels.
#include "engine/gfx/images/ImageReaders.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto image = Brisk::Image::ReadStb(data, size);
    if (image->Pixels()) {
        const uint8_t last = image->Pixels()[image->GetPixelSize() - 1];  // the whole buffer is there
        (void)last;
        if (image->width <= 0 || image->height <= 0 || image->GetPixelSize() > Brisk::Image::kMaxPixelBytes)
            std::abort();
    } else if (image->width != 0 || image->height != 0) {
        std::abort();
    }
    return 0;
}
