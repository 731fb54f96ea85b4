#pragma once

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

    // Lights one ARGB texel with its light-map word; the result is opaque.
    uint32_t Shade(uint32_t texel, uint32_t word) const;

    float light[3];
    float half[3];

private:
    LightModel(const float direction[3], float intensity, bool testLuminance, bool roundNearest);

    float colour_[3];
    float ambient_;
    bool useLuminance_;
    bool roundNearest_;
};

// (x, y, height) scaled to unit length; a length below 1e-8 counts as 0.5.
void NormaliseLight(float& x, float& y, float& z);

}  // namespace Brisk
