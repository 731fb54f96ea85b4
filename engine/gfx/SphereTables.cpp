/*
 * Precomputes, for each turn of a sphere, which texel every pixel of its disc shows. The first
 * loop measures the disc's row spans and packs them end to end; the second fills one such block
 * per phase, so it needs the finished stride.
 */
#include "engine/gfx/SphereTables.h"

#include <algorithm>
#include <cmath>

namespace Brisk {

SphereTables::SphereTables()
{
    const double radius = kRows / 2.0;
    for (int row = 0; row < kRows; ++row) {
        double y = row + 0.5 - radius;
        double half = std::sqrt(std::max(0.0, radius * radius - y * y));
        int start = int(std::lround(radius - half));
        int end = int(std::lround(radius + half));
        spanStart_[row] = start;
        spanWidth_[row] = std::max(0, end - start);
        // The offset is taken before the width is added, so a row begins where the previous one
        // ended.
        rowOffset_[row] = phaseStride_;
        phaseStride_ += spanWidth_[row];
    }
    indices_.resize(size_t(phaseStride_) * kPhases);
    const double pi = 3.14159265358979323846;
    for (int phase = 0; phase < kPhases; ++phase) {
        double turn = phase * 2.0 * pi / kPhases;
        for (int row = 0; row < kRows; ++row) {
            double y = std::clamp((row + 0.5 - radius) / radius, -1.0, 1.0);
            // Arcsine turns the height into a latitude, from -pi/2 to pi/2, spread over the
            // texture's rows.
            int textureRow = std::clamp(int((std::asin(y) / pi + 0.5) * kTextureSize), 0, kTextureSize - 1);
            for (int i = 0; i < spanWidth_[row]; ++i) {
                double x = (spanStart_[row] + i + 0.5 - radius) / radius;
                double z = std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
                double longitude = std::atan2(x, z) + turn;
                double around = longitude / (2.0 * pi);
                // Wraps the turn into one revolution: -0.25 becomes 0.75. The clamp below catches
                // a result rounded up to 1.
                around -= std::floor(around);
                int textureColumn = std::clamp(int(around * kTextureSize), 0, kTextureSize - 1);
                indices_[size_t(phase) * phaseStride_ + rowOffset_[row] + i] = uint16_t(textureRow * kTextureSize + textureColumn);
            }
        }
    }
}

}  // namespace Brisk
