/*
 * Turns world points into panel pixels and paints or keys them. Both constructors fix the centre
 * and clip the panel, and each drawing call then takes one of two paths: with a key it adds the
 * values that decide its pixels, otherwise it writes into the surface rows. Positions pass through
 * RoundToPixel, so wild coordinates end up far outside the panel, where the bounds tests drop
 * them. Both paths must depend on the same inputs, or a changed picture could keep its old key.
 */
#include "hud/panels/RadarCanvas.h"

#include "engine/draw/PictureKey.h"
#include "game/BodyFormulas.h"
#include "platform/video/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float kPi = 3.14159265358979f;

// A rounded pixel offset; a value that is not finite or far outside any screen
// lands far away, where nothing is plotted.
int32_t RoundToPixel(float value)
{
    // The range test is negated so that NaN fails it as well; NaN then gives -1000000. The limit
    // also keeps the later sums with the centre well inside 32 bits.
    constexpr float kFar = 1.0e6f;
    if (!(value > -kFar && value < kFar))
        return value > 0.0f ? 1000000 : -1000000;
    return static_cast<int32_t>(std::lround(value));
}

std::array<float, 256> MakeTable(bool sine)
{
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double angle = i * 2.0 * 3.14159265358979323846 / 256.0;
        table[i] = static_cast<float>(sine ? std::sin(angle) : std::cos(angle));
    }
    return table;
}

uint32_t Channel(uint32_t color, int shift)
{
    return color >> shift & 0xFF;
}

}  // namespace

// The centre comes from the panel as passed, before clipping, so a panel hanging over the
// surface's edge keeps its middle: left -50 and right 200 give centre 75, not the middle of the
// visible part.
RadarCanvas::RadarCanvas(Platform::Surface& surface, const Brisk::Rect& panel, float originX, float originY, float scale)
    : surface_(&surface), panel_(panel), originX_(originX), originY_(originY), scale_(scale),
      centreX_(panel.left + (panel.right - panel.left) / 2), centreY_(panel.top + (panel.bottom - panel.top) / 2)
{
    panel_.ClipTo(Brisk::Rect{0, 0, surface.Width(), surface.Height()});
}

RadarCanvas::RadarCanvas(Brisk::PictureKey& key, int32_t surfaceWidth, int32_t surfaceHeight, const Brisk::Rect& panel, float originX,
                         float originY, float scale)
    : key_(&key), panel_(panel), originX_(originX), originY_(originY), scale_(scale),
      centreX_(panel.left + (panel.right - panel.left) / 2), centreY_(panel.top + (panel.bottom - panel.top) / 2)
{
    panel_.ClipTo(Brisk::Rect{0, 0, surfaceWidth, surfaceHeight});
    // Keying the clipped rectangle once lets the calls after it leave the clip out of what they
    // add.
    key.AddRect(panel_);
}

const std::array<float, 256>& RadarCanvas::CosTable()
{
    static const std::array<float, 256> table = MakeTable(false);
    return table;
}

const std::array<float, 256>& RadarCanvas::SinTable()
{
    static const std::array<float, 256> table = MakeTable(true);
    return table;
}

RadarPixel RadarCanvas::ToPanel(float wx, float wy) const
{
    return {centreX_ + RoundToPixel((wx - originX_) * scale_), centreY_ + RoundToPixel((wy - originY_) * scale_)};
}

// Object and origin are rounded apart, so a moving origin shifts objects by the same whole number
// of pixels and their spacing holds. The result can differ from ToPanel by a pixel: at scale
// 0.0366, object 40 and origin 14 give 1 - 1 = 0, while ToPanel rounds 0.95 to 1.
RadarPixel RadarCanvas::ObjectToPanel(float wx, float wy) const
{
    return {centreX_ + RoundToPixel(wx * scale_) - RoundToPixel(originX_ * scale_),
            centreY_ + RoundToPixel(wy * scale_) - RoundToPixel(originY_ * scale_)};
}

void RadarCanvas::Plot(int32_t x, int32_t y, uint32_t color)
{
    if (x < panel_.left || x >= panel_.right || y < panel_.top || y >= panel_.bottom)
        return;
    // Points outside the panel have already returned, so they leave no trace in the key either.
    if (key_) {
        key_->AddSigned(x);
        key_->AddSigned(y);
        key_->Add(color);
        return;
    }
    surface_->Row(y)[x] = color;
}

void RadarCanvas::Circle(float wx, float wy, float radius, int32_t step, uint32_t color)
{
    // A circle's points follow from these alone (the panel's clip is keyed by the
    // canvas), so the key takes them instead of up to 256 rounded points: the orbits
    // are most of the radar's key, which every frame at rest asks for.
    if (key_) {
        key_->AddFloat(wx);
        key_->AddFloat(wy);
        key_->AddFloat(radius);
        // Clamped as in the loop below, so steps 0 and 1 share a key because they draw the same
        // points.
        key_->AddSigned(std::max(step, 1));
        key_->Add(color);
        key_->AddFloat(originX_);
        key_->AddFloat(originY_);
        key_->AddFloat(scale_);
        key_->AddSigned(centreX_);
        key_->AddSigned(centreY_);
        return;
    }
    const std::array<float, 256>& cosines = CosTable();
    const std::array<float, 256>& sines = SinTable();
    // The step is at least 1, otherwise a zero step would never end the loop. A step of 4 plots 64
    // points.
    for (int32_t k = 0; k < 256; k += std::max(step, 1)) {
        const RadarPixel p = ToPanel(wx + cosines[k] * radius, wy + sines[k] * radius);
        Plot(p.x, p.y, color);
    }
}

void RadarCanvas::Dot(const RadarDot& dot)
{
    if (key_) {
        key_->AddSigned(dot.x);
        key_->AddSigned(dot.y);
        key_->AddSigned(dot.radius);
        key_->Add(dot.color);
        key_->AddSigned(dot.heading);
        key_->Add(dot.blend);
        key_->Add(dot.blendColor);
        return;
    }
    // At least 1 because the radius divides below; at most 4096 so that the squared distance, up
    // to 33554432 in a corner, fits in 32 bits.
    const int32_t r = std::clamp(dot.radius, 1, 4096);
    const float rf = static_cast<float>(r);
    for (int32_t y = dot.y - r; y <= dot.y + r; ++y) {
        if (y < panel_.top || y >= panel_.bottom)
            continue;
        for (int32_t x = dot.x - r; x <= dot.x + r; ++x) {
            if (x < panel_.left || x >= panel_.right)
                continue;
            const int32_t dx = x - dot.x, dy = y - dot.y;
            const int32_t squared = dx * dx + dy * dy;
            if (squared > r * r)
                continue;
            // 0 at the centre, 1 on the rim.
            const float t = std::sqrt(static_cast<float>(squared)) / rf;
            if (dot.heading >= 0) {
                // The angle between heading and pixel in 128ths of a turn, folded to the shorter
                // way round: heading 120 against facing 10 differs by 110, which becomes 18.
                int32_t a = std::abs(dot.heading - VectorToFacing128(static_cast<float>(dx), static_cast<float>(dy)));
                if (a > 64)
                    a = 128 - a;
                // The power falls steeply with the angle, leaving a round core of 0.45 radius with
                // a point along the heading: 0 steps off reaches 1.45 (the full radius), 4 steps
                // about 0.88, 32 steps about 0.45.
                const float reach = std::pow((kPi - static_cast<float>(a) / 128.0f * 2.0f * kPi) / kPi, 13.0f) + 0.45f;
                if (!(t < reach))
                    continue;
            }
            uint32_t color = dot.color;
            if (dot.blend) {
                // The centre takes blendColor and the rim the dot's own colour; alpha is
                // blendColor's throughout. Channels of 0 and 200 give 100 halfway out.
                const uint32_t b = dot.blendColor;
                uint32_t mixed = b & 0xFF000000u;
                for (int shift : {16, 8, 0}) {
                    const float channel = static_cast<float>(Channel(b, shift)) +
                                          (static_cast<float>(Channel(dot.color, shift)) - static_cast<float>(Channel(b, shift))) * t;
                    mixed |= static_cast<uint32_t>(std::clamp(static_cast<int32_t>(channel), 0, 255)) << shift;
                }
                color = mixed;
            }
            surface_->Row(y)[x] = color;
        }
    }
}

void RadarCanvas::Block(int32_t x, int32_t y, uint32_t color, uint32_t mid, uint32_t dark)
{
    if (x < panel_.left || x >= panel_.right || y < panel_.top || y >= panel_.bottom)
        return;
    if (key_) {
        key_->AddSigned(x);
        key_->AddSigned(y);
        key_->Add(color);
        key_->Add(mid);
        key_->Add(dark);
        return;
    }
    // The three shaded pixels are drawn together or not at all, so in the last column or row only
    // the main pixel remains.
    if (x + 1 < panel_.right && y + 1 < panel_.bottom) {
        surface_->Row(y + 1)[x] = mid;
        surface_->Row(y)[x + 1] = mid;
        surface_->Row(y + 1)[x + 1] = dark;
    }
    surface_->Row(y)[x] = color;
}
