#pragma once

#include <cstdint>

namespace Brisk {

// The inner row of the 1:1 alpha blit, in its first (float) form and in SIMD forms
// at the platform's active level that give exactly its bytes. A row draws n pixels
// through their own alpha: alpha 255 copies the pixel, alpha 0 (and with
// `colorKey`, a magenta pixel of any alpha) leaves the destination, and any other
// alpha mixes the colours, keeping the destination's alpha byte.
void AlphaRow(const uint32_t* source, uint32_t* destination, int n, bool colorKey);
void AlphaRowPlain(const uint32_t* source, uint32_t* destination, int n, bool colorKey);

// One channel of the alpha mix in its integer form (s, d and alpha in 0..255): the
// float form's min(floor(256 (s a + d (255 - a)) / 65025), 255), as a multiply and
// a shift that 16-bit lanes do exactly.
constexpr uint32_t MixChannel(uint32_t s, uint32_t d, uint32_t alpha)
{
    const uint32_t q = (s * alpha + d * (255 - alpha)) * 16513u >> 22;
    return q > 255 ? 255 : q;
}

}  // namespace Brisk
