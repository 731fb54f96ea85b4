#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <string>

// The rules of a colony's surface picture, apart from any window: which image file
// each of the ten layers of a planet type is, where each layer sits in the 1024 x 768
// frame the images were authored for, which layer each building group draws for a
// colony's building bits, the order the groups are drawn in, the tint the star's light
// gives the picture and the rectangles of a picture scaled into another bitmap. Pure
// functions; an unknown planet type or layer answers no file, the corner 0, 0 or no
// layer (-1), never an index past a table.
namespace ColonyPicture {

constexpr int kLayerCount = 10;
constexpr int kPlanetTypeCount = 9;
constexpr int kNoLayer = -1;
constexpr int kBaseLayer = 0;
constexpr int kSpecialLayer = 7;
constexpr int kReferenceWidth = 1024;
constexpr int kReferenceHeight = 768;
// The fill of a layer whose file did not load.
constexpr uint32_t kMissingFill = 0x000100;
constexpr uint32_t kColorKey = 0xFF00FF;
// The light when no session says what the star gives.
constexpr uint32_t kDefaultLight = 0xFFC0C0E0;

// A corner in the reference frame.
struct Corner {
    int x = 0;
    int y = 0;
};

// The six building groups, in the order they are drawn (later ones on top).
enum class Group { SolarCannon, WeaponsFactory, Radio, Refinery, Special, Biodome };
const std::array<Group, 6>& DrawOrder();

// "data/Colonies/Desert_ref1.tga"; empty for a planet type of 9 or more or a layer
// outside 0..9.
std::string LayerFileName(int planetType, int layer);
// The layer's top-left corner in the reference frame.
Corner LayerPosition(int planetType, int layer);
// The layer a group draws for the building bits, or kNoLayer.
int GroupLayer(Group group, uint32_t buildings);

// The blend of the star's light into the picture: soft light (4), or multiply (1)
// for a dim star, with the tint bytes.
struct Tint {
    int blendMode = 4;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};
Tint LightTint(uint32_t lightColor, float strength);

// An authored corner on a screen of width x height.
Corner ScalePosition(Corner corner, int screenWidth, int screenHeight);
// An authored image's size on a screen of width x height (unchanged at 1024 x 768).
void ScaledImageSize(int width, int height, int screenWidth, int screenHeight, int& outWidth, int& outHeight);
// Where a layer of frame size sw x sh, shown on a screen of W x H at the authored
// corner x, y, lands in a target of tw x th.
Brisk::Rect LayerTargetRect(Corner corner, int sw, int sh, int screenWidth, int screenHeight, int tw, int th);

}  // namespace ColonyPicture
