#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace UiTest {

// What the X server shows of a window (0xRRGGBB row by row), and the tools to look
// at it: the bounding box of the pixels that match, and a PPM picture of it for the
// reader of a failed run (in test-output/ of the build folder).
struct ScreenPixels {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

template <typename Match> InkBox Find(const ScreenPixels& screen, Match match)
{
    InkBox box;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (match(screen.At(x, y))) {
                ++box.count;
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

inline void WriteScreenshot(const ScreenPixels& screen, const std::string& name)
{
    const char* binary = std::getenv("KV_BINARY_DIR");
    std::filesystem::path folder = std::filesystem::path(binary ? binary : ".") / "test-output";
    std::filesystem::create_directories(folder);
    std::FILE* file = std::fopen((folder / name).c_str(), "wb");
    if (!file)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", screen.width, screen.height);
    for (uint32_t pixel : screen.pixels) {
        const unsigned char rgb[3]
            = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
}

}  // namespace UiTest
