#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Brisk {

// The per-pixel lighting shared by the lit blits: a diffuse term from the light-map
// normal, a specular highlight of power 32 weighted by the map's specular value,
// and self-lit luminance, coloured by the draw colour times the intensity. Built
// once per blit from the global light state.
class LightModel {
public:
    // The direction as given.
    static LightModel Given(float lightX, float lightY, float lightZ, float intensity, bool testLuminance, bool roundNearest);
    // (x, y, light height) normalised, then turned by `angle` radians about the view axis.
    static LightModel Flat(float lightX, float lightY, float angle, float intensity, bool testLuminance, bool roundNearest);

    // Lights one ARGB texel with its light-map word; the result is opaque. Inline,
    // as the lit blits call it for every pixel.
    uint32_t Shade(uint32_t texel, uint32_t word) const
    {
        const float n[3] = {signedUnit_[(word >> 16) & 255], signedUnit_[(word >> 8) & 255], signedUnit_[word & 255]};
        const float diffuse = std::max(0.0f, n[0] * light[0] + n[1] * light[1] + n[2] * light[2]);
        float specular = std::max(0.0f, n[0] * half[0] + n[1] * half[1] + n[2] * half[2]);
        for (int i = 0; i < 5; ++i)
            specular *= specular;
        specular *= float((word >> 28) * 16);
        const float luminance = useLuminance_ ? float(((word >> 24) & 15) * 16) / 255.0f : 0.0f;
        uint32_t result = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            const float channel = float((texel >> shift) & 255);
            float value = std::max(channel * luminance, (diffuse * colour_[c] + ambient_) * channel + specular * colour_[c]);
            value = std::clamp(value, 0.0f, 255.0f);
            result |= uint32_t(roundNearest_ ? std::lround(value) : long(value)) << shift;
        }
        return result;
    }

    // Shade over a row of n texels and their light-map words into `pixels`, four
    // at a time, with exactly Shade's bytes; a magenta texel leaves its pixel as it is.
    void ShadeRow(const uint32_t* texels, const uint32_t* words, uint32_t* pixels, int n) const;

    float light[3];
    float half[3];

private:
    LightModel(const float direction[3], float intensity, bool testLuminance, bool roundNearest);

    const float* signedUnit_;
    float colour_[3];
    float ambient_;
    bool useLuminance_;
    bool roundNearest_;
};

// (x, y, height) scaled to unit length; a length below 1e-8 counts as 0.5.
void NormaliseLight(float& x, float& y, float& z);

}  // namespace Brisk
