/*
 * Decodes 8-bit, non-interlaced PNG pictures without a palette. Start does all the work that can
 * fail: it checks the header, gathers the compressed chunks and inflates the whole picture into
 * rows_, each row behind its filter byte. ReadRow then undoes one row's filter in place and copies
 * or converts the result for the caller. Rows come strictly top to bottom and once each, because a
 * filter may need the row above already restored.
 */
#include "engine/gfx/images/PngRows.h"

#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/images/ImageRaw.h"
#include "engine/gfx/images/StrictInflater.h"

#include <cstdlib>
#include <cstring>

namespace Brisk::Image {
namespace {

constexpr uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr size_t kPngSignatureBytes = sizeof kPngSignature;
constexpr uint32_t kPngHeaderLength = 13;
constexpr uint32_t kPngMaxPaletteBytes = 256 * 3;
// The general reader's own limits on a header's sides and on a picture's samples.
constexpr uint32_t kPngMaxDimension = 1u << 24;
constexpr uint32_t kPngMaxSamples = 1u << 30;
// A chunk type whose first letter is lower case (this bit set) may be skipped.
constexpr uint32_t kPngAncillaryBit = 1u << 29;
constexpr uint8_t kPngLastFilter = 4;

// Packs a name in the big-endian order PngCursor::Word reads, so a type compares as one integer:
// "IEND" is 0x49454E44.
constexpr uint32_t PngChunkType(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 | uint8_t(name[3]);
}

// The file read as the general reader reads it: a byte past the end reads as zero and
// the position stays within the file.
struct PngCursor {
    const uint8_t* data;
    size_t size;
    size_t at;

    uint8_t Byte() { return at < size ? data[at++] : 0; }
    uint32_t Word()
    {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | Byte();
        return word;
    }
    // Compares with the bytes left instead of adding first, so a huge chunk length cannot wrap the
    // position; it stops at the end.
    void Skip(uint32_t bytes) { at = bytes > size - at ? size : at + bytes; }
    size_t Left() const { return size - at; }
};

// Zero stands for the palette type and unknown codes, which ReadHeader refuses.
int32_t PngChannelsOf(uint8_t colourType)
{
    switch (colourType) {
    case 0:
        return 1;
    case 4:
        return 2;
    case 2:
        return 3;
    case 6:
        return 4;
    default:
        return 0;
    }
}

// The predictor of the Paeth filter, as the format defines it (the nearest of the
// left, upper and upper-left bytes to left + upper - upper-left, ties in that order),
// with the distances worked out without the sum so that it compiles to selects.
inline uint8_t PngPaeth(int a, int b, int c)
{
    // With a = 10, b = 20 and c = 12 the distances are 8, 2 and 6, so the upper byte, 20, is the
    // predictor.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int nearer = pb <= pc ? b : c;
    return uint8_t(pa <= pb && pa <= pc ? a : nearer);
}

// Undoes one row's filter in place; `prior` is the row above, already unfiltered
// (zeros above the first), never the same bytes. The pixel size is fixed per instance
// so that the loops over the left neighbour keep it in a register.
template <size_t Bpp>
void PngUnfilterRow(uint8_t filter, uint8_t* __restrict cur, const uint8_t* __restrict prior, size_t bytes)
{
    switch (filter) {
    case 1:
        // The first pixel has no left neighbour, which counts as zero, so its bytes already stand
        // as they are.
        for (size_t k = Bpp; k < bytes; ++k)
            cur[k] = uint8_t(cur[k] + cur[k - Bpp]);
        break;
    case 2:
        for (size_t k = 0; k < bytes; ++k)
            cur[k] = uint8_t(cur[k] + prior[k]);
        break;
    case 3:
        for (size_t k = 0; k < Bpp; ++k)
            cur[k] = uint8_t(cur[k] + (prior[k] >> 1));
        // The sum is an int, so it keeps its ninth bit before halving: 200 and 100 give 150, where
        // a byte sum would wrap to 44 and give 22.
        for (size_t k = Bpp; k < bytes; ++k)
            cur[k] = uint8_t(cur[k] + ((prior[k] + cur[k - Bpp]) >> 1));
        break;
    case 4:
        // With the left and upper-left bytes zero, the Paeth predictor is always the upper byte,
        // so the first pixel needs only an addition.
        for (size_t k = 0; k < Bpp; ++k)
            cur[k] = uint8_t(cur[k] + prior[k]);
        for (size_t k = Bpp; k < bytes; ++k)
            cur[k] = uint8_t(cur[k] + PngPaeth(cur[k - Bpp], prior[k], prior[k - Bpp]));
        break;
    default:
        break;  // none
    }
}

template <int32_t Channels>
void PngRowToWords(const uint8_t* from, uint32_t* to, int32_t count)
{
    for (int32_t x = 0; x < count; ++x, from += Channels) {
        uint32_t word = 0;
        // The multiplication repeats the grey byte in all three colours: 0x80 becomes 0x808080.
        if constexpr (Channels == 1)
            word = 0xFF000000u | uint32_t(from[0]) * 0x010101u;
        else if constexpr (Channels == 2)
            word = uint32_t(from[1]) << 24 | uint32_t(from[0]) * 0x010101u;
        else if constexpr (Channels == 3)
            word = 0xFF000000u | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
        else
            word = uint32_t(from[3]) << 24 | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
        to[x] = IsMagenta(word) ? kMagenta : word;
    }
}

}  // namespace

PngRows::PngRows(const uint8_t* data, size_t size) : data_(data), size_(size) {}

PngRows::~PngRows() = default;

bool PngRows::ReadHeader(int32_t& width, int32_t& height, int32_t& channels) const
{
    if (size_ < kPngSignatureBytes || std::memcmp(data_, kPngSignature, kPngSignatureBytes) != 0)
        return false;
    PngCursor at {data_, size_, kPngSignatureBytes};
    if (at.Word() != kPngHeaderLength || at.Word() != PngChunkType("IHDR"))
        return false;
    // Each initialiser finishes before the next begins, so these reads follow the header's byte
    // order; reordering the names would change which field each one gets.
    const uint32_t w = at.Word(), h = at.Word();
    const uint8_t depth = at.Byte(), colourType = at.Byte(), compression = at.Byte(), filterMethod = at.Byte(), interlace = at.Byte();
    const int32_t samples = PngChannelsOf(colourType);
    if (depth != 8 || samples == 0 || compression != 0 || filterMethod != 0 || interlace != 0)
        return false;
    // Dividing keeps the sample count from overflowing 32 bits. At width 40000 with four channels,
    // 2^30 / 40000 / 4 is 6710, so a taller picture is refused.
    if (w == 0 || h == 0 || w > kPngMaxDimension || h > kPngMaxDimension || kPngMaxSamples / w / uint32_t(samples) < h)
        return false;
    // Four bytes a pixel are counted even for grey, since a surface word takes that much; 4096 x
    // 4096 just fits.
    if (w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide) || int64_t(w) * int64_t(h) * 4 > kMaxPixelBytes)
        return false;
    // The results are written only after every check, so a refused header leaves the caller's
    // values alone.
    width = int32_t(w);
    height = int32_t(h);
    channels = samples;
    return true;
}

int32_t PngRows::Format() const
{
    static constexpr int32_t kPngFormats[] = {kGrey, kGreyAlpha, kRGB, kRGBA};
    return channels_ >= 1 && channels_ <= 4 ? kPngFormats[channels_ - 1] : kRGB;
}

bool PngRows::Takes() const
{
    // Reads into locals and looks at the header only, so Start can still refuse a file accepted
    // here.
    int32_t width = 0, height = 0, channels = 0;
    return int64_t(size_) <= kMaxFileBytes && ReadHeader(width, height, channels);
}

// Finds the compressed stream. A single non-empty piece is used where it lies in the file; more
// are copied into `joined`, which must then outlive `packed`.
bool PngRows::GatherImageData(std::vector<uint8_t>& joined, const uint8_t*& packed, size_t& packedSize) const
{
    // The header was checked; the walk starts after it and its CRC.
    PngCursor at {data_, size_, kPngSignatureBytes + 8 + kPngHeaderLength + 4};
    const uint8_t* first = nullptr;
    size_t total = 0;
    int pieces = 0;
    // A file that ends without IEND still stops the loop: past the end the type reads as zero,
    // which lacks the ancillary bit and is refused.
    for (;;) {
        const uint32_t length = at.Word();
        const uint32_t type = at.Word();
        if (type == PngChunkType("IEND"))
            break;
        if (type == PngChunkType("IDAT")) {
            // Checked before the data is used, because Skip would quietly shorten a piece that
            // runs past the end.
            if (length > at.Left())
                return false;
            if (length > 0) {
                // Copying starts only at the second piece. With pieces of 100, 50 and 20 bytes,
                // the second copies the first 100 and adds its 50, and the third adds 20.
                if (pieces == 1) {
                    joined.assign(first, first + total);
                } else if (pieces == 0) {
                    first = data_ + at.at;
                }
                if (pieces >= 1)
                    joined.insert(joined.end(), data_ + at.at, data_ + at.at + length);
                ++pieces;
                // Added last, because the copy above needs the total of the earlier pieces alone.
                total += length;
            }
            at.Skip(length);
        } else if (type == PngChunkType("PLTE")) {
            // Read and ignored in a picture without a palette, but refused when damaged.
            if (length > kPngMaxPaletteBytes || length % 3 != 0)
                return false;
            at.Skip(length);
        } else if (type == PngChunkType("IHDR") || type == PngChunkType("tRNS") || type == PngChunkType("CgBI")
                   || (type & kPngAncillaryBit) == 0) {
            // tRNS has a lower-case first letter and would otherwise be skipped, losing the
            // transparency it gives the picture.
            return false;
        } else {
            at.Skip(length);
        }
        at.Word();  // the CRC, not checked
    }
    if (total == 0)
        return false;
    packed = pieces == 1 ? first : joined.data();
    packedSize = total;
    return true;
}

bool PngRows::Inflate(const uint8_t* packed, size_t packedSize)
{
    // Each row carries one filter byte before its samples: 100 x 50 in RGB needs 301 x 50 = 15050
    // bytes.
    const size_t bytes = (rowBytes_ + 1) * size_t(height_);
    rows_ = std::make_unique_for_overwrite<uint8_t[]>(bytes);
    if (!StrictInflater::Inflate(packed, packedSize, rows_.get(), bytes))
        return false;
    // Filter bytes are checked for the whole picture now, since PngUnfilterRow would treat an
    // unknown one as no filter and ReadRow has no way to report it.
    for (size_t y = 0; y < size_t(height_); ++y)
        if (rows_[y * (rowBytes_ + 1)] > kPngLastFilter)
            return false;
    return true;
}

bool PngRows::Start(Layout layout)
{
    if (started_ || int64_t(size_) > kMaxFileBytes || !ReadHeader(width_, height_, channels_))
        return false;
    rowBytes_ = size_t(width_) * size_t(channels_);
    std::vector<uint8_t> joined;
    const uint8_t* packed = nullptr;
    size_t packedSize = 0;
    if (!GatherImageData(joined, packed, packedSize) || !Inflate(packed, packedSize)) {
        rows_.reset();
        return false;
    }
    // Stands in for the row above the first one, so the filters need no special case there.
    zeroRow_.assign(rowBytes_, 0);
    layout_ = layout;
    started_ = true;
    return true;
}

void PngRows::Unfilter(uint8_t* row, const uint8_t* prior) const
{
    // The caller must pass the samples just after their filter byte, inside rows_.
    const uint8_t filter = row[-1];
    // At 8 bits a sample the channel count is also the bytes of a pixel, the distance to the left
    // neighbour.
    switch (channels_) {
    case 1:
        PngUnfilterRow<1>(filter, row, prior, rowBytes_);
        break;
    case 2:
        PngUnfilterRow<2>(filter, row, prior, rowBytes_);
        break;
    case 3:
        PngUnfilterRow<3>(filter, row, prior, rowBytes_);
        break;
    default:
        PngUnfilterRow<4>(filter, row, prior, rowBytes_);
        break;
    }
}

bool PngRows::ReadRow(void* row)
{
    if (!started_ || row_ >= height_)
        return false;
    const size_t stride = rowBytes_ + 1;
    uint8_t* samples = rows_.get() + size_t(row_) * stride + 1;
    // One stride back lie the previous row's samples, restored by the last call; converting into
    // the caller's buffer leaves them intact for this one.
    Unfilter(samples, row_ == 0 ? zeroRow_.data() : samples - stride);
    if (layout_ == Layout::kStbBytes) {
        std::memcpy(row, samples, rowBytes_);
    } else {
        // Here the caller's row must hold width_ aligned 32-bit words, not rowBytes_ bytes.
        auto* words = static_cast<uint32_t*>(row);
        switch (channels_) {
        case 1:
            PngRowToWords<1>(samples, words, width_);
            break;
        case 2:
            PngRowToWords<2>(samples, words, width_);
            break;
        case 3:
            PngRowToWords<3>(samples, words, width_);
            break;
        default:
            PngRowToWords<4>(samples, words, width_);
            break;
        }
    }
    ++row_;
    return true;
}

}  // namespace Brisk::Image
