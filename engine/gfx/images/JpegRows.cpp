/*
 * Drives libjpeg one scanline at a time over a file held in memory. Start sets up the decoder,
 * checks the header and fixes the output layout; ReadRow then hands out rows from top to bottom.
 * Fatal library errors come back by longjmp into whichever of the two is running and are kept in
 * failed_.
 */
#include "engine/gfx/images/JpegRows.h"

#include "engine/gfx/images/ImageRaw.h"

namespace Brisk::Image {

JpegRows::JpegRows(const uint8_t* data, size_t size) : data_(data), size_(size) {}

JpegRows::~JpegRows()
{
    if (created_)
        jpeg_destroy_decompress(&info_);
}

void JpegRows::JumpBack(j_common_ptr info)
{
    // The manager is ErrorJump's first member, so the library's err pointer is also the address of
    // the whole struct.
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

void JpegRows::StayQuiet(j_common_ptr) {}

// Only trivially destructible locals live in the frames that set the jump, so the
// jump skips no destructor.
bool JpegRows::Start(Layout layout)
{
    if (created_ || size_ == 0 || int64_t(size_) > kMaxFileBytes)
        return false;
    info_.err = jpeg_std_error(&error_.manager);
    error_.manager.error_exit = JumpBack;
    error_.manager.output_message = StayQuiet;
    if (setjmp(error_.back)) {
        failed_ = true;
        return false;
    }
    // Destroying is safe from here on: the zeroed struct has no memory manager yet.
    created_ = true;
    jpeg_create_decompress(&info_);
    jpeg_mem_src(&info_, data_, static_cast<unsigned long>(size_));
    jpeg_read_header(&info_, TRUE);
    if (info_.jpeg_color_space != JCS_GRAYSCALE && info_.jpeg_color_space != JCS_YCbCr && info_.jpeg_color_space != JCS_RGB) {
        failed_ = true;
        return false;
    }
    info_.out_color_space = layout == Layout::kRGB ? JCS_RGB : JCS_EXT_BGRA;
    jpeg_calc_output_dimensions(&info_);
    const int64_t width = info_.output_width, height = info_.output_height;
    // Three bytes a pixel are counted for both layouts, so both accept the same files: at most
    // 5,592,405 pixels.
    if (info_.output_components != (layout == Layout::kRGB ? 3 : 4) || width <= 0 || height <= 0 || width > kMaxSide
        || height > kMaxSide || width * height * 3 > kMaxJpegPixelBytes) {
        failed_ = true;
        return false;
    }
    jpeg_start_decompress(&info_);
    width_ = int32_t(width);
    height_ = int32_t(height);
    return true;
}

bool JpegRows::ReadRow(uint8_t* row)
{
    // The width is set only once Start has succeeded, so zero means there is no decoder to read
    // from.
    if (failed_ || width_ == 0 || info_.output_scanline >= info_.output_height)
        return false;
    // Set again on each call, because the frame that Start's jump point belonged to is gone.
    if (setjmp(error_.back)) {
        failed_ = true;
        return false;
    }
    JSAMPROW rows[1] = {row};
    return jpeg_read_scanlines(&info_, rows, 1) == 1;
}

}  // namespace Brisk::Image
