/*
 * Answers from constant tables and a little arithmetic, keeping no state between calls. To draw a
 * colony, a caller walks DrawOrder, asks GroupLayer what a group shows, and places that layer with
 * LayerPosition followed by ScalePosition, or with LayerTargetRect for another bitmap. Horizontal
 * and vertical scales are separate, so a screen that is not 4:3 stretches the picture.
 */
#include "screens/colony/ColonyPicture.h"

#include "engine/core/MathUtil.h"
#include "engine/gfx/ColorMath.h"

#include <algorithm>

namespace ColonyPicture {

namespace {

// Indexed by planet type, in step with the rows of kPositions: moving a word here would pair one
// type's files with another's corners.
const char* const kTypeWords[kPlanetTypeCount] = {"Earthlike", "Oceanic",    "Mountain", "Arctic",  "Rocky",
                                                  "Volcanic",  "Greenhouse", "Desert",   "Paradise"};
const char* const kSuffixes[kLayerCount] = {"Base.jpg",    "bio2.tga", "bio3.tga", "ref1.tga",   "ref2.tga",
                                            "ref3.tga",    "cp.tga",   "special.tga", "radio1.tga", "sc.tga"};

// Layers 1 to 9 of each planet type; layer 0 is always at 0, 0.
const Corner kPositions[kPlanetTypeCount][kLayerCount - 1] = {
    {{0, 393}, {0, 372}, {778, 32}, {771, 34}, {740, 0}, {48, 89}, {477, 261}, {177, 37}, {457, 171}},
    {{189, 264}, {213, 151}, {727, 0}, {693, 0}, {723, 0}, {64, 127}, {383, 624}, {541, 132}, {145, 253}},
    {{0, 378}, {0, 244}, {763, 72}, {755, 71}, {758, 159}, {56, 158}, {353, 314}, {602, 107}, {629, 375}},
    {{416, 399}, {352, 399}, {0, 107}, {0, 117}, {0, 115}, {314, 212}, {391, 213}, {707, 152}, {842, 137}},
    {{352, 461}, {348, 398}, {769, 138}, {777, 118}, {764, 165}, {23, 271}, {77, 262}, {555, 190}, {288, 301}},
    {{0, 319}, {0, 314}, {682, 46}, {709, 30}, {713, 17}, {405, 163}, {129, 95}, {480, 121}, {558, 200}},
    {{451, 369}, {436, 364}, {0, 19}, {0, 21}, {0, 103}, {902, 192}, {225, 0}, {818, 77}, {632, 158}},
    {{534, 366}, {407, 377}, {0, 6}, {0, 0}, {0, 0}, {720, 149}, {24, 490}, {824, 124}, {423, 204}},
    {{97, 268}, {62, 254}, {397, 227}, {387, 213}, {374, 252}, {792, 258}, {0, 400}, {925, 188}, {856, 293}},
};

// The kind must be 0 to 31, since a wider shift is undefined; the calls below pass 0 to 18.
bool Has(uint32_t buildings, int kind)
{
    return (buildings >> kind & 1u) != 0;
}

}  // namespace

const std::array<Group, 6>& DrawOrder()
{
    static const std::array<Group, 6> kOrder = {Group::SolarCannon, Group::WeaponsFactory, Group::Radio,
                                                Group::Refinery,    Group::Special,        Group::Biodome};
    return kOrder;
}

std::string LayerFileName(int planetType, int layer)
{
    if (planetType < 0 || planetType >= kPlanetTypeCount || layer < 0 || layer >= kLayerCount)
        return {};
    return std::string("data/Colonies/") + kTypeWords[planetType] + "_" + kSuffixes[layer];
}

Corner LayerPosition(int planetType, int layer)
{
    if (planetType < 0 || planetType >= kPlanetTypeCount || layer < 1 || layer >= kLayerCount)
        return {};
    // The table has no column for layer 0, hence the shift by one: layer 7 of type 0 reads column
    // 6, which is 477, 261.
    return kPositions[planetType][layer - 1];
}

int GroupLayer(Group group, uint32_t buildings)
{
    switch (group) {
    case Group::Biodome:
        // The higher level is tested first and replaces the lower: with bits 4 and 5 both set,
        // layer 2 is drawn and layer 1 is not.
        return Has(buildings, 5) ? 2 : Has(buildings, 4) ? 1 : kNoLayer;
    case Group::Refinery:
        // Same rule for three levels: buildings 3 (bits 0 and 1) gives layer 4.
        return Has(buildings, 2) ? 5 : Has(buildings, 1) ? 4 : Has(buildings, 0) ? 3 : kNoLayer;
    case Group::WeaponsFactory:
        return Has(buildings, 8) ? 6 : kNoLayer;
    case Group::Radio:
        return Has(buildings, 6) ? 8 : kNoLayer;
    case Group::SolarCannon:
        return Has(buildings, 9) ? 9 : kNoLayer;
    case Group::Special:
        // Kinds 10 to 18 share one layer, so which of them is built makes no difference to the
        // picture.
        for (int kind = 10; kind <= 18; ++kind) {
            if (Has(buildings, kind))
                return kSpecialLayer;
        }
        return kNoLayer;
    }
    return kNoLayer;
}

Tint LightTint(uint32_t lightColor, float strength)
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    Brisk::ColorToFloats(lightColor, r, g, b, a);
    Tint tint;
    // A dim star switches to multiply and has its strength lifted: 0.5 becomes 0.725.
    if (strength < 0.9f) {
        tint.blendMode = 1;
        strength = strength * 0.55f + 0.45f;
    }
    // After the lift, this floor matters below a strength of about 0.27: strength 0 is lifted to
    // 0.45 and then raised to 0.6.
    const float factor = std::max(0.6f, strength);
    r *= factor;
    g *= factor;
    b *= factor;
    Brisk::NormalizeRGB(r, g, b);
    // A channel of 1.0 scales to 256, which the clamp brings back into a byte as 255; 0.5 gives
    // 128.
    auto byte = [](float channel) { return static_cast<uint8_t>(std::clamp(Brisk::SaturatingInt(channel * 256.0f), 0, 255)); };
    tint.red = byte(r);
    tint.green = byte(g);
    tint.blue = byte(b);
    return tint;
}

Corner ScalePosition(Corner corner, int screenWidth, int screenHeight)
{
    // On a 1280 x 1024 screen the corner 352, 378 becomes 440, 504.
    return Corner {Brisk::SaturatingInt(static_cast<float>(corner.x) * (1.0f / 1024.0f) * static_cast<float>(screenWidth)),
                   Brisk::SaturatingInt(static_cast<float>(corner.y) / 768.0f * static_cast<float>(screenHeight))};
}

void ScaledImageSize(int width, int height, int screenWidth, int screenHeight, int& outWidth, int& outHeight)
{
    // Sizes pass through untouched here, so ColonyImageCache sees no change and skips its resize.
    if (screenWidth == kReferenceWidth && screenHeight == kReferenceHeight) {
        outWidth = width;
        outHeight = height;
        return;
    }
    outWidth = Brisk::SaturatingInt(static_cast<float>(width) * (1.0f / 1024.0f) * static_cast<float>(screenWidth));
    outHeight = Brisk::SaturatingInt(static_cast<float>(height) / 768.0f * static_cast<float>(screenHeight));
}

Brisk::Rect LayerTargetRect(Corner corner, int sw, int sh, int screenWidth, int screenHeight, int tw, int th)
{
    const float left = static_cast<float>(corner.x) / 1024.0f * static_cast<float>(tw);
    const float top = static_cast<float>(corner.y) / 768.0f * static_cast<float>(th);
    // Position is a share of the reference frame, but size is a share of the screen, because the
    // layer was already scaled to it. A layer 320 wide at corner x 512, on a 1280 screen and a 256
    // target, spans 128 to 192. A screen size of 0 gives an empty extent instead of a division by
    // zero.
    const float w = screenWidth > 0 ? static_cast<float>(sw) / static_cast<float>(screenWidth) * static_cast<float>(tw) : 0.0f;
    const float h = screenHeight > 0 ? static_cast<float>(sh) / static_cast<float>(screenHeight) * static_cast<float>(th) : 0.0f;
    return Brisk::Rect {Brisk::SaturatingInt(left), Brisk::SaturatingInt(top), Brisk::SaturatingInt(w + left),
                        Brisk::SaturatingInt(h + top)};
}

}  // namespace ColonyPicture
