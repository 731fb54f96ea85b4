#pragma once

#include "platform/Surface.h"
#include "tests/support/X11Client.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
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

// Presents the back buffer (`present` answers 0 when it could) and reads the window
// back until the X server shows exactly the back buffer's pixels, for 30 seconds at
// most; `pump` runs between tries so the window's events keep flowing. The last read
// is answered either way, and `matched` says whether it showed the frame.
template <typename Present, typename Pump>
ScreenPixels WaitUntilShown(const Platform::Surface& back, const std::string& display, unsigned long xWindow, int width,
                            int height, Present present, Pump pump, bool& matched)
{
    ScreenPixels shown{{}, width, height};
    matched = false;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < deadline;) {
        pump();
        if (present() != 0)
            return shown;
        shown.pixels = KvTest::CaptureX11Window(display, xWindow, width, height);
        int mismatches = shown.pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) ? 0 : -1;
        for (int y = 0; y < height && mismatches >= 0; ++y)
            for (int x = 0; x < width; ++x)
                mismatches += shown.At(x, y) != (back.Pixel(x, y) & 0xFFFFFFu);
        if (mismatches == 0) {
            matched = true;
            return shown;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return shown;
}

}  // namespace UiTest
