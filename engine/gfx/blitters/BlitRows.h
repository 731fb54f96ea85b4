#pragma once

#include <cstddef>
#include <cstdint>

namespace Brisk {

// The rows of the 1:1 alpha blit: `height` rows of `width` pixels, rows
// `sourceStride` and `destinationStride` pixels apart, in SIMD forms at the
// platform's active level (picked once per call) that give exactly the first
// (float) form's bytes, AlphaRowPlain. Each pixel draws through its own alpha:
// alpha 255 copies the pixel, alpha 0 (and with `colorKey`, a magenta pixel of any
// alpha) leaves the destination, and any other alpha mixes the colours, keeping the
// destination's alpha byte.
void AlphaRows(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int width, int height,
               bool colorKey);
void AlphaRowPlain(const uint32_t* source, uint32_t* destination, int n, bool colorKey);

// One channel of the alpha mix in its integer form (s, d and alpha in 0..255): the
// float form's min(floor(256 (s a + d (255 - a)) / 65025), 255), as a multiply and
// a shift that 16-bit lanes do exactly. Alpha 0 gives d and alpha 255 gives s.
constexpr uint32_t MixChannel(uint32_t s, uint32_t d, uint32_t alpha)
{
    const uint32_t q = (s * alpha + d * (255 - alpha)) * 16513u >> 22;
    return q > 255 ? 255 : q;
}

}  // namespace Brisk
