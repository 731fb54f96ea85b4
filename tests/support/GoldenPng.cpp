/*
 * Compares a test's drawing with a PNG kept in the source tree, or creates that PNG when it is
 * absent. CompareWithGoldenPng settles the outcome in order: with no file it writes one, a file
 * that does not decode stays Unreadable, and otherwise size and RGB values decide between Matches
 * and Differs. SurfacePixels turns a Platform surface into the ScreenPixels form that the
 * comparison takes. The Differs path saves the drawing through WritePngScreenshot and leaves the
 * golden file as it was.
 */
#include "tests/support/GoldenPng.h"

#include "platform/video/Surface.h"

#include <filesystem>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <vector>

namespace KvTest {
namespace {

bool WriteRgbPng(const std::filesystem::path& path, const ScreenPixels& drawing)
{
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // The PNG writer takes packed R, G, B bytes: 0xFF102030 becomes 10 20 30 in hex, and a row is
    // width * 3 bytes long.
    std::vector<unsigned char> rgb;
    rgb.reserve(drawing.pixels.size() * 3);
    for (uint32_t pixel : drawing.pixels) {
        rgb.push_back(static_cast<unsigned char>(pixel >> 16));
        rgb.push_back(static_cast<unsigned char>(pixel >> 8));
        rgb.push_back(static_cast<unsigned char>(pixel));
    }
    return stbi_write_png(path.c_str(), drawing.width, drawing.height, 3, rgb.data(), drawing.width * 3) != 0;
}

}  // namespace

ScreenPixels SurfacePixels(const Platform::Surface& surface)
{
    ScreenPixels pixels;
    pixels.width = surface.Width();
    pixels.height = surface.Height();
    pixels.pixels.reserve(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            pixels.pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

GoldenCheck CompareWithGoldenPng(const ScreenPixels& drawing, const std::string& relativePath)
{
    const std::filesystem::path golden = std::filesystem::path(KV_SOURCE_DIR) / relativePath;
    GoldenCheck check;
    if (!std::filesystem::exists(golden)) {
        check.outcome = WriteRgbPng(golden, drawing) ? GoldenCheck::Written : GoldenCheck::Unreadable;
        check.message = (check.outcome == GoldenCheck::Written ? "golden picture written, look at it and check it in: "
                                                               : "cannot write the golden picture ")
                        + golden.string();
        return check;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* bytes = stbi_load(golden.c_str(), &width, &height, &channels, 3);
    // The outcome keeps its initial value, Unreadable.
    if (bytes == nullptr) {
        check.message = "cannot read " + golden.string();
        return check;
    }
    int differing = 0, firstX = -1, firstY = -1;
    // Pixels are compared only when both sizes agree, as one pair of coordinates must be valid in
    // both pictures. Otherwise differing stays 0 and the message gives the first position as
    // -1,-1.
    if (width == drawing.width && height == drawing.height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = bytes + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
                const uint32_t expected = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
                // The count rises only on a mismatch, and its old value of 0 marks the first one
                // in row order.
                if (Rgb(drawing.At(x, y)) != expected && differing++ == 0)
                    firstX = x, firstY = y;
            }
    }
    stbi_image_free(bytes);
    if (width == drawing.width && height == drawing.height && differing == 0) {
        check.outcome = GoldenCheck::Matches;
        return check;
    }
    check.outcome = GoldenCheck::Differs;
    // For tests/space/golden/burst.png this gives "burst-actual".
    const std::string name = std::filesystem::path(relativePath).stem().string() + "-actual";
    const std::string written = WritePngScreenshot(drawing, name);
    check.message = "differs from " + golden.string() + " (" + std::to_string(width) + "x" + std::to_string(height) + " against "
                    + std::to_string(drawing.width) + "x" + std::to_string(drawing.height) + ", " + std::to_string(differing)
                    + " pixels, first at " + std::to_string(firstX) + "," + std::to_string(firstY) + "); drawing in " + written;
    return check;
}

}  // namespace KvTest
