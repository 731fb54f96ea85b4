#include "screens/colony/ColonyPicture.h"

#include <gtest/gtest.h>
#include <string>

namespace FileColonyPictureTest {
namespace {

using ColonyPicture::Corner;
using ColonyPicture::Group;

uint32_t Bits(std::initializer_list<int> kinds)
{
    uint32_t bits = 0;
    for (int kind : kinds)
        bits |= 1u << kind;
    return bits;
}

}  // namespace

TEST(ColonyPictureTest, LayerFilesAreNamedByPlanetTypeAndSuffixAndUnknownTypesHaveNone)
{
    struct Case {
        int type, layer;
        std::string name;
    };
    const Case cases[] = {
        {7, 3, "data/Colonies/Desert_ref1.tga"},   {0, 0, "data/Colonies/Earthlike_Base.jpg"},
        {8, 9, "data/Colonies/Paradise_sc.tga"},   {1, 7, "data/Colonies/Oceanic_special.tga"},
        {5, 8, "data/Colonies/Volcanic_radio1.tga"}, {9, 0, ""}, {-1, 1, ""}, {0, 10, ""}, {0, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColonyPicture::LayerFileName(c.type, c.layer), c.name) << c.type << "/" << c.layer;
}

TEST(ColonyPictureTest, LayersSitAtTheirAuthoredCornersScaledToTheScreen)
{
    struct Case {
        int type, layer, screenWidth, screenHeight;
        Corner at;
    };
    const Case cases[] = {
        {7, 4, 1024, 768, {0, 0}},        // Desert ref2 and ref3 sit at the frame's corner
        {7, 5, 1024, 768, {0, 0}},
        {0, 3, 1280, 800, {972, 33}},     // Earthlike ref1 on a 1280 x 800 screen
        {0, 3, 1024, 768, {778, 32}},     // no scaling at the authored size
        {8, 9, 1600, 900, {1337, 343}},
        {0, 0, 1280, 800, {0, 0}},        // the base is always at the corner
        {12, 3, 1024, 768, {0, 0}},       // an unknown type has no table row
    };
    for (const Case& c : cases) {
        const Corner at = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(c.type, c.layer), c.screenWidth, c.screenHeight);
        EXPECT_EQ(at.x, c.at.x) << c.type << "/" << c.layer;
        EXPECT_EQ(at.y, c.at.y) << c.type << "/" << c.layer;
    }
}

TEST(ColonyPictureTest, EachGroupDrawsItsTopLevelOnly)
{
    struct Case {
        Group group;
        uint32_t buildings;
        int layer;
    };
    const Case cases[] = {
        {Group::Refinery, Bits({1, 2}), 5},  {Group::Refinery, Bits({0, 1}), 4}, {Group::Refinery, Bits({0}), 3},
        {Group::Refinery, Bits({3}), -1},    {Group::Biodome, Bits({3}), -1},    {Group::Biodome, Bits({3, 4}), 1},
        {Group::Biodome, Bits({4, 5}), 2},   {Group::WeaponsFactory, Bits({8}), 6}, {Group::Radio, Bits({7}), -1},
        {Group::Radio, Bits({6, 7}), 8},     {Group::SolarCannon, Bits({9}), 9}, {Group::Special, Bits({10}), 7},
        {Group::Special, Bits({18}), 7},     {Group::Special, Bits({19}), -1},   {Group::Special, Bits({9}), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColonyPicture::GroupLayer(c.group, c.buildings), c.layer) << static_cast<int>(c.group) << " " << c.buildings;
    // Later groups lie on top: the biodome last, the solar cannon first.
    EXPECT_EQ(ColonyPicture::DrawOrder().front(), Group::SolarCannon);
    EXPECT_EQ(ColonyPicture::DrawOrder().back(), Group::Biodome);
}

TEST(ColonyPictureTest, TheStarsLightTintsInSoftLightOrMultipliesForADimStar)
{
    struct Case {
        uint32_t light;
        float strength;
        int mode;
        uint8_t red, green, blue;
    };
    const Case cases[] = {
        // 0xC0C0E0 at full strength: blue 224/255 x 1.0 x 256.
        {0xFFC0C0E0, 1.0f, 4, 192, 192, 224},
        // Dim: multiply, strength 0.5 x 0.55 + 0.45 = 0.725.
        {0xFFC0C0E0, 0.5f, 1, 139, 139, 163},
        // Very dim: the factor never goes below 0.6 (0.1 -> 0.505 -> 0.6).
        {0xFFFFFFFF, 0.1f, 1, 153, 153, 153},
        // Bright: a channel past 1 scales all three down to the largest.
        {0xFFFF8000, 2.0f, 4, 255, 128, 0},
    };
    for (const Case& c : cases) {
        const ColonyPicture::Tint tint = ColonyPicture::LightTint(c.light, c.strength);
        EXPECT_EQ(tint.blendMode, c.mode) << c.strength;
        EXPECT_EQ(tint.red, c.red) << c.strength;
        EXPECT_EQ(tint.green, c.green) << c.strength;
        EXPECT_EQ(tint.blue, c.blue) << c.strength;
    }
}

TEST(ColonyPictureTest, ImagesAndListPicturesScaleFromTheAuthoredFrame)
{
    int width = 0, height = 0;
    ColonyPicture::ScaledImageSize(200, 100, 1024, 768, width, height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    ColonyPicture::ScaledImageSize(200, 100, 1280, 800, width, height);
    EXPECT_EQ(width, 250);
    EXPECT_EQ(height, 104);

    // A 250 x 104 layer of a 1280 x 800 screen at the authored 778, 32, drawn into a
    // 256 x 192 list picture: left 194.5, top 8, right 50 + 194.5, bottom 24.96 + 8.
    const Brisk::Rect into = ColonyPicture::LayerTargetRect({778, 32}, 250, 104, 1280, 800, 256, 192);
    EXPECT_EQ(into.left, 194);
    EXPECT_EQ(into.top, 8);
    EXPECT_EQ(into.right, 244);
    EXPECT_EQ(into.bottom, 32);
    // A screen of no size stretches nothing.
    const Brisk::Rect none = ColonyPicture::LayerTargetRect({778, 32}, 250, 104, 0, 0, 256, 192);
    EXPECT_EQ(none.right, none.left);
}

}  // namespace FileColonyPictureTest
