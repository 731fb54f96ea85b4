#include "engine/gfx/images/DeclaredPixels.h"

namespace Brisk::Image {
namespace {

constexpr size_t kTgaHeaderBytes = 18;
constexpr uint64_t kTgaPixelsPerPacket = 128;
constexpr size_t kBmpHeaderBytes = 30;  // through the bits per pixel of either header kind

uint32_t U16(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t U32(const uint8_t* p)
{
    return U16(p) | U16(p + 2) << 16;
}

uint64_t BytesFor(uint64_t bits)
{
    return (bits + 7) / 8;
}

// The smallest TGA that can hold its pixels: header, id, palette, then every pixel
// stored, or for run-length files one packet of a pixel per 128 pixels.
uint64_t TgaLeastBytes(const uint8_t* data, uint64_t width, uint64_t height)
{
    const uint64_t idBytes = data[0];
    const bool paletted = data[1] == 1;
    const uint64_t paletteBytes = paletted ? U16(data + 5) * BytesFor(data[7]) : 0;
    const uint64_t pixelBytes = BytesFor(data[16]);
    const bool runLength = data[2] >= 8;
    const uint64_t pixels = width * height;
    const uint64_t body = runLength ? (pixels + kTgaPixelsPerPacket - 1) / kTgaPixelsPerPacket * (1 + pixelBytes) : pixels * pixelBytes;
    return kTgaHeaderBytes + idBytes + paletteBytes + body;
}

// The smallest BMP that can hold its rows: each row padded to whole 32-bit words,
// the last one only to its pixels, after the offset the header gives them.
uint64_t BmpLeastBytes(const uint8_t* data, uint64_t width, uint64_t height)
{
    const bool coreHeader = U32(data + 14) == 12;
    const uint64_t bits = coreHeader ? U16(data + 24) : U16(data + 28);
    const uint64_t rowBits = width * bits;
    const uint64_t stride = (rowBits + 31) / 32 * 4;
    return U32(data + 10) + stride * (height - 1) + BytesFor(rowBits);
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

constexpr uint8_t kPngMagic[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
constexpr size_t kPngChunkFrame = 12;  // length, type and CRC around a chunk's data

bool IsPng(const uint8_t* data, size_t size)
{
    if (size < sizeof kPngMagic)
        return false;
    for (size_t i = 0; i < sizeof kPngMagic; ++i)
        if (data[i] != kPngMagic[i])
            return false;
    return true;
}

// Whether every chunk up to the end marker fits in the file. stb_image makes room for
// an image-data chunk as large as its length claims before it reads a byte of it, so a
// chunk that claims more than the file holds would cost that much memory for nothing.
// A file that ends between two chunks is left to the decoder, which refuses it.
bool PngChunksFit(const uint8_t* data, size_t size)
{
    for (size_t at = sizeof kPngMagic; size - at >= 8;) {
        // The end marker's length is never read, so any value there is harmless.
        if (BigEndian32(data + at + 4) == BigEndian32(reinterpret_cast<const uint8_t*>("IEND")))
            return true;
        const uint64_t length = BigEndian32(data + at);
        if (length > size - at - 8)
            return false;
        if (size - at < kPngChunkFrame + length)
            return true;  // cut in the CRC of the last chunk: the decoder's to refuse
        at += kPngChunkFrame + length;
    }
    return true;
}

}  // namespace

bool HoldsDeclaredPixels(const uint8_t* data, size_t size, int width, int height, int channels)
{
    if (width <= 0 || height <= 0 || channels <= 0)
        return false;
    const uint64_t w = uint64_t(width), h = uint64_t(height);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return size >= kBmpHeaderBytes && size >= BmpLeastBytes(data, w, h);
    if (IsPng(data, size))
        return PngChunksFit(data, size);
    if (size >= 2 && data[0] == 'P' && (data[1] == '5' || data[1] == '6'))
        return size >= w * h * uint64_t(channels);
    // Every other format stb_image knows starts with a magic whose second byte is
    // above 1; a TGA's second byte is its colour-map type, 0 or 1.
    if (size >= 2 && data[1] <= 1)
        return size >= kTgaHeaderBytes && size >= TgaLeastBytes(data, w, h);
    return true;
}

}  // namespace Brisk::Image
