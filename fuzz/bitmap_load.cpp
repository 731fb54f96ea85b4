// Feeds arbitrary bytes to the bitmap loaders as an image file: the first four bytes
// choose the file's ending, the frame grid, the frame and the options, the rest is the
// file. A loaded frame is no larger than the grid allows, the companion maps match
// the bitmap when they are kept, and a kept pixel copy restores the surface.
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/BitmapCache.h"
#include "fuzz/WorkFolder.h"
#include "tests/engine/TestHost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kEndings[] = {".png", ".tga", ".bmp", ".jpg", ".gif", ".psd", ".hdr", ".pic", ".pnm", "JPEG"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const WorkFolder inside;
    const std::string name = std::string("picture") + kEndings[data[0] % std::size(kEndings)];
    const int columns = data[1] & 15, rows = data[1] >> 4, frame = data[2];
    const bool keepCopy = data[3] & 1, compress = data[3] & 2, light = data[3] & 4, quarter = data[3] & 8;
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file || std::fwrite(data + 4, 1, size - 4, file) != size - 4 || std::fclose(file) != 0)
        std::abort();

    KvTest::TestHost host;
    Brisk::Bitmap bitmap;
    const int32_t result = bitmap.Load(name, Brisk::LoadOptions{.systemMemory = true, .keepPixelCopy = keepCopy, .applyLightColor = light, .frameColumns = columns, .frameRows = rows, .frameIndex = frame, .compressCopy = compress});
    if (result != Brisk::Bitmap::kLoaded) {
        if ((result != Brisk::Bitmap::kNoPixels && result != Brisk::Bitmap::kNoImage) || bitmap.GetSurface())
            std::abort();
        return 0;
    }
    if (bitmap.GetSurface() && (bitmap.Width() < 1 || bitmap.Height() < 1))
        std::abort();

    bitmap.LoadNormalMap(name.c_str(), data[3] & 16);
    const Brisk::LightMapView map = bitmap.GetLightMap();
    if (map.words && (map.width != bitmap.Width() || map.height != bitmap.Height()))
        std::abort();
    bitmap.LoadSpecAndLum(name.c_str(), name.c_str());
    bitmap.LoadPaintMask(name, quarter);
    if (!bitmap.PaintMask().empty()
        && (bitmap.PaintMaskWidth() != bitmap.Width() || bitmap.PaintMaskHeight() != bitmap.Height()
            || bitmap.PaintMask().size() != size_t(bitmap.Width()) * size_t(bitmap.Height())))
        std::abort();

    if (keepCopy && bitmap.GetSurface()) {
        const uint32_t corner = bitmap.GetPixel(bitmap.Width() - 1, bitmap.Height() - 1);
        bitmap.Fill(0);
        if (compress && (!bitmap.Restore(true) || bitmap.GetPixel(bitmap.Width() - 1, bitmap.Height() - 1) != corner))
            std::abort();
    }
    return 0;
}
