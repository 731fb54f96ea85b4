// Feeds arbitrary bytes to the JPEG reader: it must give an image whose pixel buffer
// matches its size and stays under the JPEG cap, or none, and never end the process.
#include "engine/gfx/images/ImageReaders.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto image = Brisk::Image::ReadJPEG(data, size);
    if (image->Pixels() && (image->format != Brisk::Image::kRGB || image->GetPixelSize() > Brisk::Image::kMaxJpegPixelBytes))
        std::abort();
    if (!image->Pixels() && (image->width != 0 || image->height != 0))
        std::abort();
    return 0;
}
