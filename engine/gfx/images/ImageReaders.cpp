#include "engine/gfx/images/ImageReaders.h"

#include "engine/gfx/images/DeclaredPixels.h"

#include <csetjmp>
#include <cstring>
#include <jpeglib.h>
#include <stb/stb_image.h>
#include <vector>

namespace Brisk::Image {
namespace {

bool SizeAccepted(int64_t width, int64_t height, int64_t bytesPerPixel, int64_t maxBytes)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height * bytesPerPixel <= maxBytes;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps
// back to the decode call instead of ending the process.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf back;
};

void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}

void JpegSilent(j_common_ptr) {}

// Decodes into `out` (resized here); only trivially destructible locals live in
// this frame, so the error jump skips no destructor. False on any failure.
bool DecodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>* out, int32_t* width, int32_t* height)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.output_message = JpegSilent;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Grey files are widened to RGB by the library; CMYK and YCCK have no agreed
    // RGB meaning here and are refused rather than mis-read.
    if (info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    if (info.output_components != 3 || !SizeAccepted(info.output_width, info.output_height, 3, kMaxJpegPixelBytes)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const size_t rowBytes = size_t(info.output_width) * 3;
    out->assign(rowBytes * info.output_height, 0);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->data() + rowBytes * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;  // a truncated file ends early; the rest stays black
    }
    *width = int32_t(info.output_width);
    *height = int32_t(info.output_height);
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::unique_ptr<Raw> ReadJPEG(const uint8_t* data, size_t size)
{
    auto image = std::make_unique<Raw>();
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
    if (size > 0 && size <= kMaxFileBytes && DecodeJpeg(data, size, &pixels, &width, &height)) {
        image->width = width;
        image->height = height;
        image->format = kRGB;
        if (!image->AdoptPixels(std::move(pixels)))
            image->width = image->height = 0;
    }
    return image;
}

std::unique_ptr<Raw> ReadStb(const uint8_t* data, size_t size)
{
    auto image = std::make_unique<Raw>();
    if (size == 0 || size > kMaxFileBytes)
        return image;
    // Measure first, so a small file cannot make the decoder allocate or work for long.
    const int length = int(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || !SizeAccepted(width, height, 4, kMaxPixelBytes)
        || !HoldsDeclaredPixels(data, size, width, height, channels))
        return image;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 0);
    if (!pixels)
        return image;
    if (SizeAccepted(width, height, 4, kMaxPixelBytes) && channels >= 1 && channels <= 4) {
        static constexpr int32_t kFormats[] = {kGrey, kGreyAlpha, kRGB, kRGBA};
        image->width = width;
        image->height = height;
        image->format = kFormats[channels - 1];
        std::vector<uint8_t> bytes(pixels, pixels + size_t(width) * height * channels);
        if (!image->AdoptPixels(std::move(bytes)))
            image->width = image->height = 0;
    }
    stbi_image_free(pixels);
    return image;
}

}  // namespace Brisk::Image
