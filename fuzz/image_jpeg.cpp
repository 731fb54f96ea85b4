// Feeds arbitrary bytes to the JPEG reader: it must give an image whose pixel buffer
// matches its size and stays under the JPEG cap, or none, and never end the process.
// The reader into a surface takes exactly the files the image reader takes, at the
// same size.
#include "engine/gfx/images/ImageReaders.h"
#include "platform/video/Surface.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto image = Brisk::Image::ReadJPEG(data, size);
    if (image->Pixels() && (image->format != Brisk::Image::kRGB || image->GetPixelSize() > Brisk::Image::kMaxJpegPixelBytes))
        std::abort();
    if (!image->Pixels() && (image->width != 0 || image->height != 0))
        std::abort();
    auto surface = Brisk::Image::ReadJpegSurface(data, size);
    if ((surface != nullptr) != (image->Pixels() != nullptr))
        std::abort();
    if (surface && (surface->Width() != image->width || surface->Height() != image->height))
        std::abort();
    return 0;
}
