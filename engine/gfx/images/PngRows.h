#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Brisk::Image {

// A PNG file in memory of the kinds the game's pictures use (8 bits a sample; grey,
// grey with alpha, RGB or RGBA; not interlaced) decoded row by row into rows the
// caller owns: either as the general reader (stb_image) lays out its image (the
// samples as stored) or in a 32-bit surface's own layout (a little-endian word
// 0xAARRGGBB, opaque without alpha, a pixel whose colour is exactly magenta stored as
// the bare key 0x00FF00FF), as Bitmap::Load converts the general reader's image.
//
// Takes() looks at the signature and the header only. Start walks the chunks the way
// the general reader does (no CRC checked; bytes past the end read as zero) and
// inflates the image data (every IDAT chunk before IEND, joined) with StrictInflater
// into exactly the bytes the header asks for. Start declines (false) everything it is
// not sure to answer as the general reader would, which then stays the general
// reader's to decode or refuse: another kind, a header field out of range, a picture
// larger than kMaxPixelBytes at four bytes a pixel or kMaxSide a side, a palette chunk
// of a bad length, a transparency or Apple CgBI chunk, a second header, an unknown
// critical chunk, a chunk running past the end, no image data, a zlib stream
// StrictInflater refuses (or that does not give exactly the expected size), or a row
// filter above 4. The rows come out top first, unfiltered.
class PngRows {
public:
    enum class Layout { kStbBytes, kSurfaceWords };

    PngRows(const uint8_t* data, size_t size);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    bool Takes() const;
    bool Start(Layout layout);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Samples a pixel, and so bytes a pixel of the general reader's image: 1 grey, 2
    // grey and alpha, 3 RGB, 4 RGBA.
    int32_t Channels() const { return channels_; }
    // The general reader's image format of those samples (kGrey, kGreyAlpha, kRGB, kRGBA).
    int32_t Format() const;
    // Decodes the next row into `row` (Width() x Channels() bytes, or Width() words);
    // false once every row was read or before a successful Start.
    bool ReadRow(void* row);

private:
    // The header's fields, when the file is of a kind this reader takes.
    bool ReadHeader(int32_t& width, int32_t& height, int32_t& channels) const;
    // The chunks up to IEND: false where the general reader's answer is left to it.
    bool GatherImageData(std::vector<uint8_t>& joined, const uint8_t*& packed, size_t& packedSize) const;
    bool Inflate(const uint8_t* packed, size_t packedSize);
    void Unfilter(uint8_t* row, const uint8_t* prior) const;

    const uint8_t* data_;
    size_t size_;
    Layout layout_ = Layout::kStbBytes;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t channels_ = 0;
    int32_t row_ = 0;
    bool started_ = false;
    size_t rowBytes_ = 0;  // samples of a row, without its filter byte
    // The inflated rows, each a filter byte and then its samples, unfiltered in place
    // as they are read.
    std::unique_ptr<uint8_t[]> rows_;
    std::vector<uint8_t> zeroRow_;  // the row above the first
};

}  // namespace Brisk::Image
