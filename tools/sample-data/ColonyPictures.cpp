/*
 * Draws placeholder art for the colony screen and writes it below the sample root.
 * WriteColonyPictures goes through the planet types, saving the ground from Base as a JPEG and
 * each building picture from Layer as a TGA. File names, corners and counts come from
 * ColonyPicture. The first failed write ends the run, leaving earlier pictures on disk.
 */
#include "screens/colony/ColonyPicture.h"
#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <string>

namespace SampleData {
namespace {

// The colony screen's pictures: for each planet type a 1024 x 768 surface picture and
// one picture per building layer, a labelled shape on the transparent magenta, each
// sized to stay inside the authored frame at its layer's corner.
constexpr int kWidth = ColonyPicture::kReferenceWidth;
constexpr int kHeight = ColonyPicture::kReferenceHeight;

struct LayerLook {
    const char* label;
    int width, height;
    uint8_t color[3];
};

// Layers 1 to 9.
const LayerLook kLooks[9] = {
    {"Biodome 2", 220, 150, {60, 160, 90}},   {"Biodome 3", 240, 170, {70, 190, 110}}, {"Refinery", 180, 140, {150, 110, 60}},
    {"Refinery 2", 190, 150, {170, 120, 60}}, {"Refinery 3", 200, 160, {190, 130, 60}}, {"Weapons Factory", 150, 120, {150, 60, 60}},
    {"Special", 170, 130, {130, 80, 170}},    {"Radio", 96, 150, {80, 120, 180}},       {"Solar Cannon", 140, 110, {200, 180, 60}},
};

// One row per planet type; a type added without a row would get zeroes, a black ground.
const uint8_t kGround[ColonyPicture::kPlanetTypeCount][3] = {
    {70, 110, 60}, {40, 80, 130}, {100, 90, 80}, {190, 200, 210}, {110, 100, 90}, {120, 50, 30}, {60, 120, 70}, {180, 150, 90}, {80, 150, 110},
};

Picture Base(int type)
{
    Picture picture {kWidth, kHeight, 3, {}};
    picture.bytes.reserve(size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A percentage: 60 at the top to 119 at the bottom, plus 8 on alternate 64-pixel
            // squares. At 127 a channel of 210 gives 266, so the clamp below stops it wrapping to
            // 10.
            const int shade = 60 + y * 60 / kHeight + ((x / 64 + y / 64) % 2) * 8;
            for (int c = 0; c < 3; ++c)
                picture.bytes.push_back(uint8_t(std::min(255, kGround[type][c] * shade / 100)));
        }
    }
    // Without a slash, find gives npos, and adding 1 wraps to 0, keeping the whole name.
    const std::string name = ColonyPicture::LayerFileName(type, 0);
    DrawLabel(picture, name.substr(name.find('/') + 1), 0, 300, kWidth, 60, true, 28);
    return picture;
}

Picture Layer(int type, int layer)
{
    // Layer 0 is the ground and has no look, so layer must be 1 to 9.
    const LayerLook& look = kLooks[layer - 1];
    const ColonyPicture::Corner at = ColonyPicture::LayerPosition(type, layer);
    // With a corner at x 900, a width of 220 shrinks to 124. The floor of 16 keeps the ellipse's
    // radii positive even for a corner at the edge.
    const int width = std::max(16, std::min(look.width, kWidth - at.x));
    const int height = std::max(16, std::min(look.height, kHeight - at.y));
    const uint8_t magenta[4] = {255, 0, 255, 255};
    Picture picture = Blank(width, height, 4, magenta);
    const uint8_t color[4] = {look.color[0], look.color[1], look.color[2], 255};
    FillEllipse(picture, width / 2, height / 2, width / 2 - 1, height / 2 - 1, color);
    DrawLabel(picture, look.label, 0, 0, width, height, true, 12);
    return picture;
}

bool WriteColonyPictures(const std::string& root)
{
    for (int type = 0; type < ColonyPicture::kPlanetTypeCount; ++type) {
        if (!EncodeJpeg(root + "/" + ColonyPicture::LayerFileName(type, 0), Base(type), 70))
            return false;
        for (int layer = 1; layer < ColonyPicture::kLayerCount; ++layer) {
            if (!EncodeTga(root + "/" + ColonyPicture::LayerFileName(type, layer), Layer(type, layer)))
                return false;
        }
    }
    return true;
}

const SampleWriter registration("data/Colonies", &WriteColonyPictures);

}  // namespace
}  // namespace SampleData
