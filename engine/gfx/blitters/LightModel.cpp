/*
 * Sets up the lighting for a blit and shades rows of texels, with SSE2 where it can. The
 * constructor copies the draw colour, ambient level and luminance switch, so these must be set
 * before the model is made, and later changes do not reach it. Given and Flat differ only in how
 * they find the light direction. ShadeRow must give the same bytes as Shade, so a change to the
 * arithmetic of one has to be made in both.
 */
#include "engine/gfx/blitters/LightModel.h"

#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightState.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace Brisk {

void NormaliseLight(float& x, float& y, float& z)
{
    float length = std::sqrt(x * x + y * y + z * z);
    // A zero vector has no direction; dividing by 0.5 leaves it zero instead of producing NaN.
    if (length < 1e-8f)
        length = 0.5f;
    x /= length;
    y /= length;
    z /= length;
}

LightModel::LightModel(const float direction[3], float intensity, bool testLuminance, bool roundNearest)
    : signedUnit_(SignedTable())
{
    for (int i = 0; i < 3; ++i)
        light[i] = direction[i];
    half[0] = light[0];
    half[1] = light[1];
    // Adding the view direction (0, 0, 1) to the light gives the half vector once scaled. A light
    // of (1, 0, 0) yields about (0.707, 0, 0.707), while (0, 0, -1) sums to zero and gives no
    // highlight.
    half[2] = light[2] + 1.0f;
    NormaliseLight(half[0], half[1], half[2]);
    GetDrawColorFloats(colour_[0], colour_[1], colour_[2]);
    for (float& c : colour_)
        c *= intensity;
    ambient_ = GetAmbientLevel();
    // The global switch counts only when testLuminance is set; otherwise luminance is on.
    useLuminance_ = !testLuminance || GetUseLuminance();
    roundNearest_ = roundNearest;
}

LightModel LightModel::Given(float lightX, float lightY, float lightZ, float intensity, bool testLuminance, bool roundNearest)
{
    const float direction[3] = {lightX, lightY, lightZ};
    return LightModel(direction, intensity, testLuminance, roundNearest);
}

LightModel LightModel::Flat(float lightX, float lightY, float angle, float intensity, bool testLuminance, bool roundNearest)
{
    float x = lightX, y = lightY, z = GetLightHeight();
    NormaliseLight(x, y, z);
    const float c = std::cos(angle), s = std::sin(angle);
    // Turning about the view axis leaves z and the length unchanged, so no second scaling is
    // needed. A quarter turn takes (x, y) to (-y, x).
    const float direction[3] = {x * c - y * s, x * s + y * c, z};
    return LightModel(direction, intensity, testLuminance, roundNearest);
}

void LightModel::ShadeRow(const uint32_t* texels, const uint32_t* words, uint32_t* pixels, int n) const
{
    int i = 0;
    // Shade's float steps in the same order, lane by lane: max and min stand for
    // std::max and std::clamp, which they equal on these finite values up to the
    // sign of a zero, and the conversion truncates. Rounding to nearest (lround
    // rounds halves away from zero) stays with Shade.
    if (!roundNearest_) {
        const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
        // All bits set or all clear, so the AND below either keeps the luminance or makes it 0
        // without a branch.
        const __m128 luminanceOn = _mm_castsi128_ps(_mm_set1_epi32(useLuminance_ ? -1 : 0));
        const __m128i low = _mm_set1_epi32(255), rgb = _mm_set1_epi32(0x00FFFFFF), magenta = _mm_set1_epi32(0x00FF00FF);
        const auto dot = [&](const __m128 nx, const __m128 ny, const __m128 nz, const float* v) {
            return _mm_max_ps(
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, _mm_set1_ps(v[0])), _mm_mul_ps(ny, _mm_set1_ps(v[1]))), _mm_mul_ps(nz, _mm_set1_ps(v[2]))),
                zero);
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
            const uint32_t* word = words + i;
            const __m128 nx = _mm_setr_ps(signedUnit_[(word[0] >> 16) & 255], signedUnit_[(word[1] >> 16) & 255],
                                          signedUnit_[(word[2] >> 16) & 255], signedUnit_[(word[3] >> 16) & 255]);
            const __m128 ny = _mm_setr_ps(signedUnit_[(word[0] >> 8) & 255], signedUnit_[(word[1] >> 8) & 255], signedUnit_[(word[2] >> 8) & 255],
                                          signedUnit_[(word[3] >> 8) & 255]);
            const __m128 nz
                = _mm_setr_ps(signedUnit_[word[0] & 255], signedUnit_[word[1] & 255], signedUnit_[word[2] & 255], signedUnit_[word[3] & 255]);
            const __m128 diffuse = dot(nx, ny, nz, light);
            __m128 specular = dot(nx, ny, nz, half);
            // Each pass squares the value, so five give the power 32: 0.9 falls to about 0.034,
            // which keeps the highlight tight.
            for (int k = 0; k < 5; ++k)
                specular = _mm_mul_ps(specular, specular);
            // The top four bits of the word weigh the highlight in steps of 16, up to 240.
            specular = _mm_mul_ps(specular, _mm_cvtepi32_ps(_mm_slli_epi32(_mm_srli_epi32(w, 28), 4)));
            // The next four bits give luminance the same way, so the largest value is 240 / 255,
            // about 0.94.
            const __m128 luminance = _mm_and_ps(
                luminanceOn, _mm_div_ps(_mm_cvtepi32_ps(_mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(w, 24), _mm_set1_epi32(15)), 4)), top));
            __m128i result = _mm_set1_epi32(int(0xFF000000u));
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const __m128 channel = _mm_cvtepi32_ps(_mm_and_si128(_mm_srl_epi32(t, _mm_cvtsi32_si128(shift)), low));
                const __m128 colour = _mm_set1_ps(colour_[c]);
                // The highlight is added without the texel's channel, so it shows even on black.
                // With diffuse 0.5, colour 1, ambient 0.05, no highlight and a channel of 200, the
                // sum is 110.
                const __m128 lit = _mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(diffuse, colour), _mm_set1_ps(ambient_)), channel),
                                              _mm_mul_ps(specular, colour));
                // Luminance competes with the lit value instead of adding to it: at 0.94 that same
                // channel gives 188, which wins over 110. The clamp keeps each result within its
                // own byte when it is shifted into place.
                const __m128 value = _mm_min_ps(_mm_max_ps(_mm_max_ps(_mm_mul_ps(channel, luminance), lit), zero), top);
                result = _mm_or_si128(result, _mm_sll_epi32(_mm_cvttps_epi32(value), _mm_cvtsi32_si128(shift)));
            }
            // The comparison leaves out alpha, as IsMagenta does.
            const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(t, rgb), magenta);
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
            // Magenta lanes get back the value just read, so the store writes all four pixels even
            // where the picture does not change.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_or_si128(_mm_and_si128(keep, before), _mm_andnot_si128(keep, result)));
        }
    }
    // Finishes the last one to three texels, or the whole row when rounding to nearest, as i is
    // then still 0.
    for (; i < n; ++i)
        if (!IsMagenta(texels[i]))
            pixels[i] = Shade(texels[i], words[i]);
}

}  // namespace Brisk
