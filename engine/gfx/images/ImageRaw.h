#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Brisk::Image {

// Pixel-format codes of a decoded image, with the byte order inside one pixel.
enum Format : int32_t {
    kGrey = 1,       // grey
    kBGR = 2,        // blue, green, red
    kBGRA = 3,       // blue, green, red, alpha
    kRGB = 4,        // red, green, blue
    kRGBA = 5,       // red, green, blue, alpha
    kGreyAlpha = 6,  // grey, alpha
};

// Bytes of one pixel of a format code; unknown codes count as three bytes.
int32_t BytesPerPixel(int32_t format);
bool HasAlpha(int32_t format);
bool IsBGR(int32_t format);

// The largest decoded image the readers accept, in pixel bytes and per side: an
// image file cannot make the client allocate more than this. The game's pictures are
// screens, backgrounds, portraits, tiles and sprite frame grids drawn at 1024 x 768
// to 1600 x 900; a JPEG never held more than its 16 MiB decode buffer, and 64 MiB
// (4096 x 4096 with alpha) leaves other formats four times that room.
constexpr int64_t kMaxPixelBytes = 64ll * 1024 * 1024;
constexpr int64_t kMaxJpegPixelBytes = 16ll * 1024 * 1024;
constexpr int32_t kMaxSide = 65535;
// The largest image file read: no encoding of an accepted image takes twice its pixels.
constexpr int64_t kMaxFileBytes = 2 * kMaxPixelBytes;

// A decoded picture in memory on its way from a file to a surface: rows top to
// bottom, each width x BytesPerPixel(format) bytes, packed without padding.
//
// The pixel buffer is reference counted, so a view handed out by the image cache
// (ShareFrom) and the cache's own copy can be deleted in any order. The owns-pixels
// flag only records whether this image was the one that made its buffer. A failed
// decode gives an image without pixels (Pixels() is null, size 0 x 0).
class Raw {
public:
    Raw() = default;
    virtual ~Raw() = default;
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    int32_t width = 0;
    int32_t height = 0;
    int32_t reserved = 0;
    int32_t format = kRGB;
    int32_t paletteCount = 0;
    int32_t paletteFormat = kRGB;
    bool ownsPixels = true;

    int64_t GetPixelSize() const;
    int64_t GetPaletteSize() const;
    int64_t GetDataSize() const { return GetPixelSize() + GetPaletteSize(); }

    const uint8_t* Pixels() const { return pixels_ && !pixels_->empty() ? pixels_->data() : nullptr; }
    const uint8_t* Palette() const { return palette_ ? palette_->data() : nullptr; }

    // Takes a freshly decoded buffer; false (and nothing kept) when its length does
    // not match width x height x bytes per pixel.
    bool AdoptPixels(std::vector<uint8_t>&& bytes);

    // Points at the same buffers as `other`, every field copied.
    void ShareFrom(const Raw& other);
    // A deep copy of `other`'s fields and pixels; the palette only when it has entries.
    void CopyFrom(const Raw* other);

private:
    std::shared_ptr<const std::vector<uint8_t>> pixels_;
    std::shared_ptr<const std::vector<uint8_t>> palette_;
};

}  // namespace Brisk::Image
