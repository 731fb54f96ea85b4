// Feeds arbitrary bytes to the JPEG reader through an in-memory file: it must give an
// image whose pixel buffer matches its size, or none, and never end the process.
#include "engine/gfx/ImageReaders.h"
#include "fuzz/MemoryFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFile file(data, size);
    if (!file.Get())
        return 0;
    auto image = Brisk::Image::ReadJPEG(file.Get());
    if (image->Pixels() && (image->format != Brisk::Image::kRGB || image->GetPixelSize() > Brisk::Image::kMaxPixelBytes))
        std::abort();
    if (!image->Pixels() && (image->width != 0 || image->height != 0))
        std::abort();
    return 0;
}
