/*
 * Simulates the cannon's fire in fixed steps and paints the result into a caller's pixel buffer.
 * BurstCount and Draw step a timer in the same way, 420 steps of 1/60 second making seven seconds.
 * Draw paints in layers, first the background, then the ring, the shots and finally the cannon and
 * marker, so later layers cover earlier ones.
 */
#include "screens/colony/BurstPreview.h"

#include "engine/gfx/ColorMath.h"
#include "game/colony/ColonyEconomy.h"
#include "game/tables/WeaponTuning.h"

#include <algorithm>
#include <cmath>

namespace BurstPreview {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRingRadius = 87.5f;
constexpr float kStep = 1.0f / 60.0f;
// A shot count from the server beyond this draws no more dots.
constexpr int kMostShots = 1000;

// Rows are pitch pixels apart, not width: with a pitch of 200, x 5 and y 2 land at index 405.
void Put(const Pixels& p, int x, int y, uint32_t color)
{
    if (!p.data || x < 0 || y < 0 || x >= p.width || y >= p.height)
        return;
    p.data[static_cast<size_t>(y) * static_cast<size_t>(p.pitch) + static_cast<size_t>(x)] = color;
}

// The position is the top left corner, not the middle. Four bright pixels get a dark edge of five
// along the right and bottom.
void Dot(const Pixels& p, int x, int y)
{
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx)
            Put(p, x + dx, y + dy, dx < 2 && dy < 2 ? BrightDot() : DarkDot());
    }
}

}  // namespace

uint32_t BrightDot()
{
    return Brisk::RgbColor(0, 223, 223);
}

uint32_t DarkDot()
{
    return Brisk::RgbColor(0, 100, 100);
}

float BurstInterval(float militaryStrength)
{
    return HarvestSpeed(militaryStrength);
}

// An interval of 2 seconds gives 3 bursts, just after 2, 4 and 6 seconds. A step adds at most one
// burst, so the count cannot exceed 420.
int BurstCount(float interval)
{
    float timer = 0.0f;
    int bursts = 0;
    for (int step = 0; step < kSteps; ++step) {
        timer += kStep;
        if (timer > interval) {
            // Subtracting instead of zeroing carries the overshoot into the next interval, so the
            // pace does not drift.
            timer -= interval;
            ++bursts;
        }
    }
    return bursts;
}

void Draw(const Pixels& p, float interval, int shots, int style)
{
    if (!p.data || p.width <= 0 || p.height <= 0 || p.pitch < p.width)
        return;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x)
            Put(p, x, y, kTransparent);
    }
    // The centre comes from the width alone and serves both axes, so the picture is centred
    // vertically only in a square buffer.
    const float c = static_cast<float>(p.width / 2);
    for (int k = 0; k < 256; ++k) {
        const float angle = static_cast<float>(k) * (2.0f * kPi / 256.0f);
        Put(p, static_cast<int>(std::lround(std::cos(angle) * kRingRadius + c)),
            static_cast<int>(std::lround(std::sin(angle) * kRingRadius + c)), kRing);
    }
    // A burst every interval; an interval that is not positive fires nothing.
    shots = std::min(shots, kMostShots);
    if (interval > 0.0f && shots > 0) {
        float timer = 0.0f, clock = 0.0f;
        for (int step = 0; step < kSteps; ++step) {
            timer += kStep;
            clock += kStep;
            if (!(timer > interval))
                continue;
            timer -= interval;
            float angle = 0.0f, spread = 0.0f;
            // A single shot keeps angle 0 and flies straight up.
            if (shots > 1)
                ShotSpreadSteps(style, shots, angle, spread);
            // This is 12.5 pixels per second: a burst at 2 seconds lies 25 pixels out, and one at
            // 7 seconds lies 87.5 out, right on the ring.
            const float distance = clock * 0.025f * 500.0f;
            for (int shot = 0; shot < shots; ++shot) {
                // (0, -1) turned by the angle.
                const float dx = std::sin(angle), dy = -std::cos(angle);
                angle += spread;
                Dot(p, static_cast<int>(dx * distance + c), static_cast<int>(dy * distance + c));
            }
        }
    }
    const int m = static_cast<int>(c);
    const int top = static_cast<int>(c - kRingRadius);
    // Both triangles have rows of 1, 3, 5, 7 and 9 pixels. The cannon widens downwards from the
    // centre; the marker widens upwards from its tip, so it points at the cannon.
    for (int i = 0; i <= 4; ++i) {
        for (int j = -i; j <= i; ++j) {
            Put(p, m + j, m + i, kCannon);
            Put(p, m + j, top + 16 - i, kMarker);
        }
    }
}

}  // namespace BurstPreview
