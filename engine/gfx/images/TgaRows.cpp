#include "engine/gfx/images/TgaRows.h"

#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/images/DeclaredPixels.h"
#include "engine/gfx/images/ImageRaw.h"

#include <algorithm>
#include <cstring>

namespace Brisk::Image {
namespace {

constexpr size_t kTgaRowsHeaderBytes = 18;
constexpr uint8_t kTgaTrueColour = 2;
constexpr uint8_t kTgaGrey = 3;
constexpr uint8_t kTgaRunLength = 8;  // added to the stored kind
constexpr uint8_t kTgaTopDownBit = 0x20;
constexpr uint8_t kTgaRepeatBit = 0x80;
constexpr uint8_t kTgaCountBits = 0x7F;

// One stored pixel (grey; or blue, green, red, then alpha in a 32-bit file) as a
// surface word.
template <int32_t Bytes>
uint32_t TgaSurfaceWord(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return 0xFF000000u | uint32_t(p[0]) * 0x010101u;
    const uint32_t alpha = Bytes == 4 ? uint32_t(p[3]) << 24 : 0xFF000000u;
    const uint32_t word = alpha | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    return IsMagenta(word) ? kMagenta : word;
}

template <int32_t Bytes>
void TgaRowToWords(const uint8_t* from, uint32_t* to, int32_t count)
{
    if constexpr (Bytes == 4) {
        // The stored bytes already are the surface's words: copied whole, then only
        // magenta is changed, a select rather than a branch so that it vectorises.
        std::memcpy(to, from, size_t(count) * 4);
        for (int32_t x = 0; x < count; ++x)
            to[x] = IsMagenta(to[x]) ? kMagenta : to[x];
    } else {
        for (int32_t x = 0; x < count; ++x, from += Bytes)
            to[x] = TgaSurfaceWord<Bytes>(from);
    }
}

// The general reader's bytes: red and blue swapped back, grey as stored.
template <int32_t Bytes>
void TgaRowToStbBytes(const uint8_t* from, uint8_t* to, int32_t count)
{
    if constexpr (Bytes == 1) {
        std::memcpy(to, from, size_t(count));
    } else {
        for (int32_t x = 0; x < count; ++x, from += Bytes, to += Bytes) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            if constexpr (Bytes == 4)
                to[3] = from[3];
        }
    }
}

template <int32_t Bytes>
void TgaConvertRow(TgaRows::Layout layout, const uint8_t* from, void* to, int32_t count)
{
    if (layout == TgaRows::Layout::kSurfaceWords)
        TgaRowToWords<Bytes>(from, static_cast<uint32_t*>(to), count);
    else
        TgaRowToStbBytes<Bytes>(from, static_cast<uint8_t*>(to), count);
}

}  // namespace

TgaRows::TgaRows(const uint8_t* data, size_t size) : data_(data), size_(size) {}

bool TgaRows::Takes() const
{
    if (size_ < kTgaRowsHeaderBytes || data_[1] != 0)
        return false;
    const uint8_t kind = data_[2], bits = data_[16];
    const bool trueColour = (kind == kTgaTrueColour || kind == kTgaTrueColour + kTgaRunLength) && (bits == 24 || bits == 32);
    const bool grey = (kind == kTgaGrey || kind == kTgaGrey + kTgaRunLength) && bits == 8;
    return trueColour || grey;
}

bool TgaRows::Start(Layout layout)
{
    if (started_ || !Takes() || int64_t(size_) > kMaxFileBytes)
        return false;
    const int64_t width = int64_t(data_[12]) | int64_t(data_[13]) << 8;
    const int64_t height = int64_t(data_[14]) | int64_t(data_[15]) << 8;
    const int32_t bytesPerPixel = data_[16] / 8;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || width * height * 4 > kMaxPixelBytes
        || !HoldsDeclaredPixels(data_, size_, int(width), int(height), bytesPerPixel))
        return false;
    layout_ = layout;
    width_ = int32_t(width);
    height_ = int32_t(height);
    bytesPerPixel_ = bytesPerPixel;
    runLength_ = (data_[2] & kTgaRunLength) != 0;
    topDown_ = (data_[17] & kTgaTopDownBit) != 0;
    // The pixels follow the header and the image id; a file without a palette has no
    // palette bytes to skip, whatever its palette fields say.
    at_ = data_ + kTgaRowsHeaderBytes + data_[0];
    end_ = data_ + size_;
    if (runLength_)
        expanded_.resize(size_t(width_) * size_t(bytesPerPixel_));
    started_ = true;
    return true;
}

const uint8_t* TgaRows::NextStoredRow()
{
    if (!runLength_) {
        // Start checked that the file holds every stored row.
        const uint8_t* row = at_;
        at_ += size_t(width_) * size_t(bytesPerPixel_);
        return row;
    }
    switch (bytesPerPixel_) {
    case 1:
        ExpandPackets<1>();
        break;
    case 3:
        ExpandPackets<3>();
        break;
    default:
        ExpandPackets<4>();
        break;
    }
    return expanded_.data();
}

// The pixel size is fixed per instance, so that the many short packets of a picture
// copy their few bytes inline instead of through a call each; the reading position
// and the packet state are kept in locals, since the stores into the row could
// otherwise alias them.
template <int32_t Bytes>
void TgaRows::ExpandPackets()
{
    const uint8_t* at = at_;
    const uint8_t* const end = end_;
    auto next = [&at, end]() -> uint8_t { return at < end ? *at++ : 0; };
    int32_t left = packetLeft_;
    bool repeating = repeating_;
    uint8_t pixel[4] = {repeated_[0], repeated_[1], repeated_[2], repeated_[3]};
    uint8_t* to = expanded_.data();
    int32_t x = 0;
    while (x < width_) {
        if (left == 0) {
            const uint8_t command = next();
            left = 1 + (command & kTgaCountBits);
            repeating = (command & kTgaRepeatBit) != 0;
            if (repeating)
                for (int32_t i = 0; i < Bytes; ++i)
                    pixel[i] = next();
        }
        const int32_t count = std::min(left, width_ - x);
        const size_t bytes = size_t(count) * Bytes;
        if (repeating) {
            for (int32_t i = 0; i < count; ++i, to += Bytes)
                std::memcpy(to, pixel, Bytes);
        } else if (size_t(end - at) >= bytes) {
            std::memcpy(to, at, bytes);
            at += bytes;
            to += bytes;
        } else {
            // The file ends inside this packet: the missing bytes read as zero.
            for (size_t i = 0; i < bytes; ++i)
                *to++ = next();
        }
        x += count;
        left -= count;
    }
    at_ = at;
    packetLeft_ = left;
    repeating_ = repeating;
    std::memcpy(repeated_, pixel, sizeof pixel);
}

bool TgaRows::ReadRow(void* row)
{
    if (!started_ || row_ >= height_)
        return false;
    const uint8_t* stored = NextStoredRow();
    switch (bytesPerPixel_) {
    case 1:
        TgaConvertRow<1>(layout_, stored, row, width_);
        break;
    case 3:
        TgaConvertRow<3>(layout_, stored, row, width_);
        break;
    default:
        TgaConvertRow<4>(layout_, stored, row, width_);
        break;
    }
    ++row_;
    return true;
}

}  // namespace Brisk::Image
