#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brisk::Image {

// A TGA file in memory of the kinds the game's pictures use (no palette; true colour
// of 24 or 32 bits a pixel, or 8-bit grey; stored plainly or in run-length packets)
// decoded row by row into rows the caller owns: either as the general reader
// (stb_image) lays out its image (red, green, blue and alpha bytes, or one grey byte)
// or in a 32-bit surface's own layout (a little-endian word 0xAARRGGBB, opaque
// without alpha, a pixel whose colour is exactly magenta stored as the bare key
// 0x00FF00FF), as Bitmap::Load converts the general reader's image.
//
// Takes() tells whether the file is of such a kind; every other file (paletted,
// 15/16-bit, grey with alpha, a header too short) is left to the general reader.
// Start refuses (false) what the general reader gives no pixels for: an empty file or
// one larger than kMaxFileBytes, a picture larger than kMaxPixelBytes at four bytes a
// pixel or kMaxSide a side, or a file too short for the pixels its header declares.
// The rows come out in the file's order; NextRowIndex says where each one goes, top
// row 0, by the header's top-down bit (the right-to-left bit is ignored, as the
// general reader ignores it). Run-length packets run across rows and a packet running
// past the last pixel is cut there. A run-length file that ends inside its pixels
// reads every missing byte as zero, exactly as the general reader does; every read
// is checked against the end.
class TgaRows {
public:
    enum class Layout { kStbBytes, kSurfaceWords };

    TgaRows(const uint8_t* data, size_t size);

    bool Takes() const;
    bool Start(Layout layout);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Bytes a pixel as the file stores it, and so in the general reader's image: 1 for
    // grey, 3 or 4 for true colour.
    int32_t Channels() const { return bytesPerPixel_; }
    bool HasAlpha() const { return bytesPerPixel_ == 4; }
    int32_t NextRowIndex() const { return topDown_ ? row_ : height_ - 1 - row_; }
    // Decodes the file's next row into `row` (Width() x Channels() bytes, or Width()
    // words); false once every row was read or before a successful Start.
    bool ReadRow(void* row);

private:
    // The next row's stored bytes, from the file in place or expanded from packets.
    const uint8_t* NextStoredRow();
    template <int32_t Bytes>
    void ExpandPackets();

    const uint8_t* data_;
    size_t size_;
    const uint8_t* at_ = nullptr;
    const uint8_t* end_ = nullptr;
    Layout layout_ = Layout::kStbBytes;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t row_ = 0;
    int32_t bytesPerPixel_ = 0;
    bool runLength_ = false;
    bool topDown_ = false;
    bool started_ = false;
    // The packet being read: pixels left in it, and for a repeated packet its bytes.
    int32_t packetLeft_ = 0;
    bool repeating_ = false;
    uint8_t repeated_[4] = {};
    std::vector<uint8_t> expanded_;
};

}  // namespace Brisk::Image
