/*
 * Composes a picture in layers straight into the caller's surface, each pass working over what the
 * earlier ones left. The sky sets every pixel without reading it, so it has to come first; stars,
 * planets and the dark band read pixels back and blend with them. Colours are handled as doubles
 * on a 0 to 255 scale and go back to 32-bit pixels through Pack. Text is drawn last, so nothing
 * tints it.
 */
#include "launcher/Artwork.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/text/Fonts.h"
#include "platform/video/Surface.h"

namespace {

struct Colour {
    double r, g, b;
};

// Glows can push a channel past 255, so each one is clamped before the cast; fractions are cut
// off, and alpha is always set to opaque.
uint32_t Pack(Colour c)
{
    auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); };
    return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

Colour Unpack(uint32_t pixel)
{
    return Colour{double((pixel >> 16) & 0xFF), double((pixel >> 8) & 0xFF), double(pixel & 0xFF)};
}

// t is not clamped here: callers keep it within 0 to 1, where 0 gives a and 1 gives b.
Colour Mix(Colour a, Colour b, double t)
{
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void AddGlow(Colour& c, double weight, Colour glow)
{
    c.r += glow.r * weight;
    c.g += glow.g * weight;
    c.b += glow.b * weight;
}

// Deep space: a gradient with two faint nebula clouds.
void PaintSky(Platform::Surface& picture)
{
    for (int y = 0; y < picture.Height(); ++y) {
        double t = double(y) / picture.Height();
        for (int x = 0; x < picture.Width(); ++x) {
            Colour c = Mix(Colour{14, 22, 52}, Colour{3, 5, 12}, t);
            // Distance scaled by the cloud's size: the glow weighs 0.35 at the centre and about
            // 0.13 at 140 pixels out.
            double d1 = std::hypot(x - 120.0, y - 150.0) / 140.0;
            double d2 = std::hypot(x - 300.0, y - 60.0) / 110.0;
            AddGlow(c, std::exp(-d1 * d1) * 0.35, Colour{90, 40, 120});
            AddGlow(c, std::exp(-d2 * d2) * 0.25, Colour{30, 90, 110});
            picture.Row(y)[x] = Pack(c);
        }
    }
}

void PaintStars(Platform::Surface& picture)
{
    // A fixed seed makes the star field repeatable; adding or reordering calls to next moves every
    // later star.
    uint32_t seed = 0x4B565331;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so they are dropped.
        return seed >> 8;
    };
    for (int i = 0; i < 260; ++i) {
        int x = static_cast<int>(next() % picture.Width());
        int y = static_cast<int>(next() % picture.Height());
        // Runs from 0.35 to just under 1, so the blend never overshoots the star's colour.
        double brightness = 0.35 + (next() % 1000) / 1540.0;
        Colour star = Mix(Colour{255, 240, 215}, Colour{200, 220, 255}, (next() % 100) / 100.0);
        Colour c = Mix(Unpack(picture.Pixel(x, y)), star, brightness);
        picture.Row(y)[x] = Pack(c);
        // Twelve of the 260 stars get a half-strength cross, whose arms may fall off the picture
        // and are checked.
        if (i % 23 == 0) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int px = x + dx;
                int py = y + dy;
                if (px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height())
                    picture.Row(py)[px] = Pack(Mix(Unpack(picture.Pixel(px, py)), star, brightness * 0.5));
            }
        }
    }
}

// A banded world lit from the upper left, with a thin blue atmosphere at its rim.
void PaintPlanet(Platform::Surface& picture, double cx, double cy, double radius, Colour light, Colour dark, double bands)
{
    // Points towards the light, with y growing downwards and z towards the viewer; its length is
    // just under 1, so lit needs no upper clamp.
    const double lx = -0.6, ly = -0.5, lz = 0.62;
    for (int y = std::max(0, int(cy - radius - 6)); y < std::min(picture.Height(), int(cy + radius + 6)); ++y) {
        for (int x = std::max(0, int(cx - radius - 6)); x < std::min(picture.Width(), int(cx + radius + 6)); ++x) {
            double nx = (x + 0.5 - cx) / radius;
            double ny = (y + 0.5 - cy) / radius;
            double d2 = nx * nx + ny * ny;
            Colour c = Unpack(picture.Pixel(x, y));
            if (d2 <= 1.0) {
                // Height of the sphere's surface above the disc, which completes the unit normal.
                double nz = std::sqrt(1.0 - d2);
                double lit = std::max(0.0, nx * lx + ny * ly + nz * lz);
                // The bands value counts light and dark cycles from pole to pole; the inner sine
                // bends them.
                double band = 0.5 + 0.5 * std::sin((ny * bands + 0.3 * std::sin(nx * 5.0)) * 3.14159);
                Colour surface = Mix(dark, light, band);
                c = Mix(Colour{2, 3, 8}, surface, 0.08 + 0.92 * lit);
                if (d2 > 0.85)
                    c = Mix(c, Colour{90, 150, 255}, (d2 - 0.85) / 0.15 * 0.5 * (0.3 + lit));
            } else {
                // Pixels beyond the edge; the 6 matches the loop's margin, so the glow fades out
                // before the box ends.
                double rim = (std::sqrt(d2) - 1.0) * radius;
                if (rim < 6.0)
                    AddGlow(c, (1.0 - rim / 6.0) * 0.35, Colour{70, 130, 255});
            }
            picture.Row(y)[x] = Pack(c);
        }
    }
}

// A dark band under the title and behind the controls, so both read well.
void ShadeBand(Platform::Surface& picture, int top, int bottom, double strength)
{
    for (int y = std::max(0, top); y < std::min(picture.Height(), bottom); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Row(y)[x] = Pack(Mix(Unpack(picture.Pixel(x, y)), Colour{0, 0, 0}, strength));
}

void PaintTitle(Platform::Surface& picture)
{
    Platform::FontRequest request;
    request.face = "sans-serif";
    request.height = 34;
    request.weight = Platform::FontRequest::kBold;
    std::string error;
    std::unique_ptr<Platform::Font> title = Platform::Font::Create(request, error);
    if (!title)
        return;
    const std::string text = "Wharfhold: Korvane";
    // The shadow goes first, two pixels down and right.
    title->DrawText(picture, 26, 34, text, 0x000000);
    title->DrawText(picture, 24, 32, text, 0xF2DFA6);
    request.height = 16;
    request.weight = Platform::FontRequest::kNormal;
    std::unique_ptr<Platform::Font> subtitle = Platform::Font::Create(request, error);
    if (subtitle)
        subtitle->DrawText(picture, 26, 72, "Checking your installation for updates", 0xB8C4E0);
}

}  // namespace

void PaintArtwork(Platform::Surface& picture)
{
    PaintSky(picture);
    PaintStars(picture);
    PaintPlanet(picture, 372, 112, 78, Colour{222, 160, 96}, Colour{120, 62, 40}, 5.0);
    PaintPlanet(picture, 268, 150, 10, Colour{200, 200, 210}, Colour{110, 110, 125}, 1.5);
    // Follows the planets because the larger one reaches below row 188.
    ShadeBand(picture, 188, picture.Height(), 0.45);
    PaintTitle(picture);
}
