/*
 * Encodes pixel arrays held in memory into picture files on disk, and builds a pattern to fill
 * them with. The JPEG writers differ in the colour space, quality and sampling they hand to one
 * shared libjpeg routine, while the other formats go straight to stb_image_write. Callers must
 * pass at least width x height x components bytes, since the encoders read that many through a
 * bare pointer.
 */
#include "tests/engine/ImageFiles.h"

#include <cstdio>
#include <jpeglib.h>
#include <stb/stb_image_write.h>

namespace KvTest {
namespace {

bool WriteJpegWith(const std::string& path, int width, int height, int components, J_COLOR_SPACE space,
                   const std::vector<uint8_t>& pixels, int quality, bool codedAsRgb = false, bool halfChroma = false)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on in_color_space, so it is set first; they also reset quality and
    // sampling, so those follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // RGB input would otherwise be stored as YCbCr. This call refills comp_info, so it comes
    // before the sampling loop.
    if (codedAsRgb)
        jpeg_set_colorspace(&info, JCS_RGB);
    // No chroma subsampling unless asked: colours stay close enough to compare per pixel.
    for (int i = 0; i < info.num_components && !halfChroma; ++i)
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines advances next_scanline, which ends the loop. For 16 pixels of 3
        // components, row 2 starts at byte 96.
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + size_t(info.next_scanline) * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the last buffered bytes, so a full disk can first show up here.
    return std::fclose(file) == 0;
}

}  // namespace

bool WriteJpeg(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels, int quality)
{
    // Any count other than 1 is taken as RGB, so colour input needs 3 components.
    return WriteJpegWith(path, width, height, components, components == 1 ? JCS_GRAYSCALE : JCS_RGB, pixels, quality);
}

bool WriteRgbCodedJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels)
{
    return WriteJpegWith(path, width, height, 3, JCS_RGB, pixels, 100, true);
}

bool WriteSubsampledJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels, int quality)
{
    return WriteJpegWith(path, width, height, 3, JCS_RGB, pixels, quality, false, true);
}

bool WriteCmykJpeg(const std::string& path, int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 128);
    return WriteJpegWith(path, width, height, 4, JCS_CMYK, pixels, 90);
}

bool WritePng(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels)
{
    // The last argument is the row stride in bytes; rows are packed without padding.
    return stbi_write_png(path.c_str(), width, height, components, pixels.data(), width * components) != 0;
}

bool WriteTga(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels)
{
    return stbi_write_tga(path.c_str(), width, height, components, pixels.data()) != 0;
}

bool WriteUncompressedTga(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels)
{
    // The run-length switch is a global of stb_image_write, so it is put back for later WriteTga
    // calls.
    const int before = stbi_write_tga_with_rle;
    stbi_write_tga_with_rle = 0;
    const bool written = WriteTga(path, width, height, components, pixels);
    stbi_write_tga_with_rle = before;
    return written;
}

bool WriteBmp(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels)
{
    return stbi_write_bmp(path.c_str(), width, height, components, pixels.data()) != 0;
}

std::vector<uint8_t> TestPattern(int width, int height, int components)
{
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With 3 components, pixel (3, 2) yields 48, 32, 5.
            const uint8_t rgba[4] = {uint8_t(x * 16), uint8_t(y * 16), uint8_t(x + y), uint8_t(200 + x)};
            bytes.insert(bytes.end(), rgba, rgba + components);
        }
    return bytes;
}

}  // namespace KvTest
