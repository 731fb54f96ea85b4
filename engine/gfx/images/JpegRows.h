#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>

namespace Brisk::Image {

// A JPEG file in memory decoded one row at a time into rows the caller owns, as
// packed RGB (three bytes a pixel) or in a 32-bit surface's own layout (blue, green,
// red, then an opaque alpha byte, so that a little-endian word reads 0xFFRRGGBB).
//
// Start refuses (false) a file that is empty or larger than kMaxFileBytes, that
// libjpeg cannot read the header of, whose colour model is not grey, YCbCr or RGB
// (CMYK and YCCK have no agreed RGB meaning here and are refused rather than
// mis-read), or whose picture is larger than kMaxJpegPixelBytes at three bytes a
// pixel or kMaxSide a side; the size is checked before anything is decoded. Grey
// files are widened by the library. A fatal libjpeg error while rows are read makes
// ReadRow answer false; a file that ends early gives the rows the library makes up
// for the missing data. The object is neither copied nor moved (libjpeg keeps
// pointers into it).
class JpegRows {
public:
    enum class Layout { kRGB, kSurfaceWords };

    JpegRows(const uint8_t* data, size_t size);
    ~JpegRows();
    JpegRows(const JpegRows&) = delete;
    JpegRows& operator=(const JpegRows&) = delete;

    bool Start(Layout layout);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Decodes the next row into `row` (Width() x 3 or x 4 bytes); false on a fatal
    // error, or when the library gives no row.
    bool ReadRow(uint8_t* row);
    // Whether a fatal error ended the decoding (rather than the rows running out).
    bool Failed() const { return failed_; }

private:
    // libjpeg reports fatal errors through error_exit, which must not return: it
    // jumps back into the call that was decoding instead of ending the process.
    struct ErrorJump {
        jpeg_error_mgr manager;
        jmp_buf back;
    };
    static void JumpBack(j_common_ptr info);
    static void StayQuiet(j_common_ptr info);

    const uint8_t* data_;
    size_t size_;
    jpeg_decompress_struct info_ {};
    ErrorJump error_ {};
    bool created_ = false;
    bool failed_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace Brisk::Image
