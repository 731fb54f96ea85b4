/*
 * Converts between RGB and packed HSV through two tables, both filled by the first lookup in
 * either direction. The build walks the whole HSV range, stores each triple's colour, and notes
 * the triple in the matching RGB cell. A second pass computes the RGB cells that no triple
 * reached. After the tables are freed, the next lookup builds them again.
 */
#include "engine/gfx/HsvTables.h"

#include <algorithm>
#include <vector>

namespace Brisk {
namespace {

constexpr int kHues = 361, kLevels = 101;
// Bit 30 lies above the packed hue, saturation and value (bits 0-24), so it tells a filled cell
// from an untouched 0 during the build.
constexpr uint32_t kMarker = 1u << 30;

std::vector<uint32_t> g_hsvToRgb;
std::vector<uint32_t> g_rgbToHsv;

int RgbIndex(int r7, int g7, int b7)
{
    return r7 << 14 | g7 << 7 | b7;
}

uint32_t ComputeHSV(int r7, int g7, int b7)
{
    float r = r7 / 128.0f, g = g7 / 128.0f, b = b7 / 128.0f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    float hue = 0.0f, saturation = 0.0f;
    // Greys and near-blacks keep hue and saturation 0, which also avoids dividing by a zero `d` or
    // `mx`.
    if (!(mx < 0.01f || mx == mn)) {
        float d = mx - mn;
        saturation = d / mx;
        if (r == mx)
            hue = (g - b) / d;
        else if (g == mx)
            hue = (b - r) / d + 2.0f;
        else
            hue = (r - g) / d + 4.0f;
    }
    // Hue is negative when red is largest and blue exceeds green: (127, 0, 64) gives -30, which
    // becomes 330.
    int h = int(hue * 60.0f);
    if (h < 0)
        h += 360;
    h = std::max(h, 0);
    if (h > 360)
        h -= 360;
    h = std::min(h, 360);
    int s = std::min(int(saturation * 101.0f), 100);
    int v = std::min(int(mx * 101.0f), 100);
    return PackHSV(h, s, v);
}

}  // namespace

const float kHueRange = 360.0f;
const float kSaturationRange = 100.0f;
const float kValueRange = 100.0f;

void BuildHSVTables()
{
    g_hsvToRgb.assign(size_t(kHues) * kLevels * kLevels, 0);
    g_rgbToHsv.assign(size_t(128) * 128 * 128, 0);
    for (int h = 0; h < kHues; ++h)
        for (int s = 0; s < kLevels; ++s)
            for (int v = 0; v < kLevels; ++v) {
                float V = v / 101.0f, S = s / 101.0f;
                int sector = h / 60;
                // The sector steps every 60 degrees but `f` scales by 361, so `f` can fall just
                // below 0: hue 360 gives sector 6, handled by the default case, and about -0.017.
                float f = float(h / 361.0 * 6.0) - float(sector);
                float p = (1.0f - S) * V, q = (1.0f - f * S) * V, t = (1.0f - (1.0f - f) * S) * V;
                float rgb[3];
                if (s == 0) {
                    rgb[0] = rgb[1] = rgb[2] = V;
                } else {
                    switch (sector) {
                    case 1: rgb[0] = q, rgb[1] = V, rgb[2] = p; break;
                    case 2: rgb[0] = p, rgb[1] = V, rgb[2] = t; break;
                    case 3: rgb[0] = p, rgb[1] = q, rgb[2] = V; break;
                    case 4: rgb[0] = t, rgb[1] = p, rgb[2] = V; break;
                    case 5: rgb[0] = V, rgb[1] = p, rgb[2] = q; break;
                    default: rgb[0] = V, rgb[1] = t, rgb[2] = p; break;
                    }
                }
                // The clamp matters at both ends. Hue 300 at full saturation and value computes
                // 256 for blue, and hue 360 gives -1 for green; unclamped, either would spill into
                // other channels when packed.
                int channel[3];
                for (int i = 0; i < 3; ++i)
                    channel[i] = std::clamp(int(rgb[i] * 256.0f), 0, 255);
                // 10201 is 101 * 101, the entries per hue: (1, 2, 3) lands at 10201 + 202 + 3 =
                // 10406.
                g_hsvToRgb[size_t(h) * 10201 + s * 101 + v] = uint32_t(channel[0] << 16 | channel[1] << 8 | channel[2]);
                // Many triples share a cell and the last one in loop order stays, so black reads
                // back as hue 360, saturation 100, value 0.
                g_rgbToHsv[RgbIndex(channel[0] >> 1, channel[1] >> 1, channel[2] >> 1)] = PackHSV(h, s, v) | kMarker;
            }
    for (int r = 0; r < 128; ++r)
        for (int g = 0; g < 128; ++g)
            for (int b = 0; b < 128; ++b) {
                // Must follow the complete first pass, since a missing marker means that no triple
                // reached the cell. The marker is stripped here so that lookups return plain
                // packed HSV.
                uint32_t& entry = g_rgbToHsv[RgbIndex(r, g, b)];
                entry = (entry & kMarker) ? entry & ~kMarker : ComputeHSV(r, g, b);
            }
}

void FreeHSVTables()
{
    g_hsvToRgb = {};
    g_rgbToHsv = {};
}

uint32_t HSVToRGB(int hue, int saturation, int value)
{
    if (g_hsvToRgb.empty())
        BuildHSVTables();
    hue = std::clamp(hue, 0, 360);
    saturation = std::clamp(saturation, 0, 100);
    value = std::clamp(value, 0, 100);
    return g_hsvToRgb[size_t(hue) * 10201 + saturation * 101 + value];
}

uint32_t HSVPackedToRGB(uint32_t packed)
{
    return HSVToRGB(HSVGetHue(packed), HSVGetSaturation(packed), HSVGetValue(packed));
}

uint32_t RGBToHSV(uint8_t red, uint8_t green, uint8_t blue)
{
    if (g_rgbToHsv.empty())
        BuildHSVTables();
    return g_rgbToHsv[RgbIndex(red >> 1, green >> 1, blue >> 1)];
}

float HSVGetValueFraction(uint32_t packed)
{
    return float(HSVGetValue(packed)) / kValueRange;
}

}  // namespace Brisk
