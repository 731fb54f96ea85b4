/*
 * Saves captured pixels as picture files in the build's test-output folder. WritePngScreenshot
 * first has WriteScreenshot make a PPM, then converts it and deletes the PPM only after the
 * conversion succeeded.
 */
#include "tests/support/ScreenPixels.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/ImageMagick.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace KvTest {
namespace {

std::filesystem::path OutputFolder()
{
    std::filesystem::path folder = std::filesystem::path(KV_BINARY_DIR) / "test-output";
    // A failure to create the folder is not reported here; it shows up when the file cannot be
    // opened.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace

std::string WriteScreenshot(const ScreenPixels& screen, const std::string& fileName)
{
    const std::filesystem::path path = OutputFolder() / fileName;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    std::fprintf(file, "P6\n%d %d\n255\n", screen.width, screen.height);
    for (uint32_t pixel : screen.pixels) {
        const unsigned char rgb[3]
            = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
    }
    // Buffered bytes may be written only at fclose, so its result counts too.
    return std::fclose(file) == 0 ? path.string() : std::string();
}

std::string WritePngScreenshot(const ScreenPixels& screen, const std::string& name)
{
    // A name given with its ending already keeps one ".png".
    const std::string base = name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
    const std::string ppm = WriteScreenshot(screen, base + ".ppm");
    const std::string png = (OutputFolder() / (base + ".png")).string();
    std::string ignored;
    // Checked from left to right: if no PPM was written, nothing is run and the empty path is
    // returned.
    if (ppm.empty() || !ImageMagickProblem().empty() || !RunProgram({"convert", ppm, png}, ignored))
        return ppm;
    ::unlink(ppm.c_str());
    return png;
}

}  // namespace KvTest
