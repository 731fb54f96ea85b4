#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace KvTest {

// What the X server shows of a window (0xRRGGBB row by row), and the tools to look
// at it: the bounding box of the pixels that match, and a picture of it for the
// reader of a failed run (in test-output/ of the build folder). A capture that failed
// is empty; At must then not be asked.
struct ScreenPixels {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// An ARGB colour as a capture shows it.
constexpr uint32_t Rgb(uint32_t argb)
{
    return argb & 0xFFFFFFu;
}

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

// Writes the picture as a PPM file of that name in the test output folder; answers
// its path, or empty when it could not be written.
std::string WriteScreenshot(const ScreenPixels& screen, const std::string& fileName);

// The same as "<name>.png" when ImageMagick's convert is installed (the PPM goes
// once converted; a name that ends in ".png" already keeps that one ending); answers
// the path of what stays, the PPM where convert is missing or fails.
std::string WritePngScreenshot(const ScreenPixels& screen, const std::string& name);

}  // namespace KvTest
