#pragma once

#include "engine/gfx/images/ImageRaw.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {
class Surface;
}

namespace Brisk::Image {

// The decoders, over a whole image file in memory. A file that cannot be decoded,
// that is larger than kMaxFileBytes, whose picture is larger than kMaxPixelBytes
// (kMaxJpegPixelBytes for a JPEG) or kMaxSide, that is too short for the pixels its
// header declares, or (JPEG) whose colour model is not grey or RGB, gives an image
// without pixels, which Bitmap::Load reports as code 4; the size is checked before
// anything is decoded, and the process always lives on.
std::unique_ptr<Raw> ReadJPEG(const uint8_t* data, size_t size);
std::unique_ptr<Raw> ReadStb(const uint8_t* data, size_t size);

// A JPEG decoded straight into a new unfilled surface of its size, row by row, with
// the pixels Bitmap::Load makes of ReadJPEG's image: opaque, a magenta pixel as the
// bare key, rows the file does not give opaque black. Null where ReadJPEG gives an
// image without pixels; a surface that cannot be locked comes back keyed out whole.
std::unique_ptr<Platform::Surface> ReadJpegSurface(const uint8_t* data, size_t size);

// The general reader over stb_image alone; ReadStb gives exactly its answers, taking
// the TGA kinds ReadTgaSurface reads and the PNG kinds ReadPngSurface reads through
// their own row readers.
std::unique_ptr<Raw> ReadWithStb(const uint8_t* data, size_t size);

// Whether ReadTgaSurface decodes this file: a TGA without a palette of 24 or 32 bits
// a pixel, or 8-bit grey, stored plainly or in run-length packets.
bool ReadsTgaSurface(const uint8_t* data, size_t size);

// Such a TGA decoded straight into a new unfilled surface of its size, row by row,
// with the pixels Bitmap::Load makes of ReadStb's image: its alpha (opaque without
// one), a magenta pixel as the bare key, the rows top first. `withAlpha` says whether
// the file has an alpha channel. Null where ReadStb gives an image without pixels; a
// surface that cannot be locked comes back keyed out whole.
std::unique_ptr<Platform::Surface> ReadTgaSurface(const uint8_t* data, size_t size, bool& withAlpha);

// Whether ReadPngSurface may decode this file, by its header: a PNG of 8 bits a
// sample, grey, grey with alpha, RGB or RGBA, not interlaced.
bool ReadsPngSurface(const uint8_t* data, size_t size);

// Such a PNG decoded straight into a new unfilled surface of its size, row by row,
// with the pixels Bitmap::Load makes of ReadStb's image: its alpha (opaque without
// one), a magenta pixel as the bare key. Null where the row reader declines the file
// (a chunk, zlib stream or filter it leaves to stb_image, or a file stb_image
// refuses): the caller then decodes it with ReadWithStb. `withAlpha` says whether the
// picture is drawn with its alpha (RGBA: HasAlpha of ReadStb's format); a surface
// that cannot be locked comes back keyed out whole.
std::unique_ptr<Platform::Surface> ReadPngSurface(const uint8_t* data, size_t size, bool& withAlpha);

}  // namespace Brisk::Image
