#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightModel.h"
#include "engine/gfx/blitters/LightState.h"
#include "tests/engine/ImageFiles.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"
#include "platform/video/Surface.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Brisk::Rect;
using KvTest::MakeBitmap;
using KvTest::MakeSurface;

// Light-map words: normal bytes (x, y, z), specular and luminance nibbles.
constexpr uint32_t Word(uint8_t specular, uint8_t luminance, uint8_t x, uint8_t y, uint8_t z)
{
    return uint32_t(specular) << 28 | uint32_t(luminance) << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | z;
}

// A bitmap of one colour with a light map of one word, loaded from real files.
class LitFixture : public ::testing::Test {
protected:
    LitFixture() : dir(true) {}

    std::unique_ptr<Brisk::Bitmap> Lit(int width, int height, uint32_t colour, uint32_t word)
    {
        std::vector<uint8_t> rgb, normal, spec, lum;
        for (int i = 0; i < width * height; ++i) {
            rgb.insert(rgb.end(), {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
            normal.insert(normal.end(), {uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)});
            spec.push_back(uint8_t((word >> 28) << 4));
            lum.push_back(uint8_t(((word >> 24) & 15) << 4));
        }
        EXPECT_TRUE(KvTest::WritePng("c.png", width, height, 3, rgb));
        EXPECT_TRUE(KvTest::WritePng("n.png", width, height, 3, normal));
        EXPECT_TRUE(KvTest::WritePng("s.png", width, height, 1, spec));
        EXPECT_TRUE(KvTest::WritePng("l.png", width, height, 1, lum));
        auto bitmap = std::make_unique<Brisk::Bitmap>();
        EXPECT_EQ(bitmap->Load("c.png", Brisk::LoadOptions { .systemMemory = true }), 0);
        bitmap->LoadNormalMap("n.png", false);
        bitmap->LoadSpecAndLum("s.png", "l.png");
        return bitmap;
    }

    void SetUp() override
    {
        Brisk::SetDrawColorFloats(1.0f, 1.0f, 1.0f);
        Brisk::SetAmbientLevel(0.05f);
        Brisk::SetUseLuminance(true);
        Brisk::SetLightHeight(0.4f);
    }

    KvTest::TempDir dir;
    KvTest::TestHost host;
};

// The lit blit shades a row four texels at a time: on random texels and light-map
// words it gives Shade's own bytes, for lights from several sides and strengths,
// with luminance on and off, on rows of odd widths; magenta keeps its pixel.
TEST(LightModelTest, RowsGiveShadesBytes)
{
    struct Light {
        float x, y, z, intensity;
    };
    std::mt19937 random(5);
    std::vector<uint32_t> texels(67), words(67), background(67);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = i % 9 == 0 ? 0x12FF00FFu : uint32_t(random());
        words[i] = uint32_t(random());
        background[i] = uint32_t(random());
    }
    Brisk::SetDrawColorFloats(1.0f, 0.9f, 0.8f);
    Brisk::SetAmbientLevel(0.05f);
    for (bool luminance : {false, true})
        for (Light light : {Light{0.3f, -0.4f, 0.86f, 1.0f}, Light{-0.7f, 0.1f, 0.2f, 2.5f}, Light{0.0f, 0.0f, 1.0f, 0.5f},
                            Light{0.5f, 0.5f, -0.7f, -1.0f}}) {
            Brisk::SetUseLuminance(luminance);
            const Brisk::LightModel model = Brisk::LightModel::Given(light.x, light.y, light.z, light.intensity, true, false);
            for (int width : {0, 1, 3, 4, 5, 8, 67}) {
                std::vector<uint32_t> expected = background, actual = background;
                for (int i = 0; i < width; ++i)
                    if (!Brisk::IsMagenta(texels[i]))
                        expected[i] = model.Shade(texels[i], words[i]);
                model.ShadeRow(texels.data(), words.data(), actual.data(), width);
                ASSERT_EQ(actual, expected) << "luminance " << luminance << " light " << light.x << " width " << width;
            }
        }
    Brisk::SetDrawColorFloats(1.0f, 1.0f, 1.0f);
}

TEST(LightStateTest, DrawColourStack)
{
    Brisk::SetDrawColor(0xFF336699, false);
    Brisk::PushDrawColor(0xFF102030);
    EXPECT_EQ(Brisk::DrawColorStackDepth(), 2u);
    EXPECT_EQ(Brisk::GetDrawColor(), 0xFF102030u);
    Brisk::PopDrawColor();
    EXPECT_EQ(Brisk::GetDrawColor(), 0xFF336699u);
    Brisk::PopDrawColor();
    EXPECT_EQ(Brisk::GetDrawColor(), 0xFFFFFFFFu);  // the stack ran empty: white
    for (int i = 0; i < 1024; ++i)
        Brisk::PushDrawColor(0xFF000000u | uint32_t(i));
    EXPECT_EQ(Brisk::DrawColorStackDepth(), 1025u);
    Brisk::PushDrawColor(0xFF0000AA);
    EXPECT_EQ(Brisk::DrawColorStackDepth(), 2u);
    Brisk::SetDrawColorRGB(1.0f, 0.0f, 0.0f);  // replaces the top
    Brisk::PopDrawColor();
    EXPECT_EQ(Brisk::GetDrawColor(), 0xFF0003FFu);
    Brisk::PopDrawColor();
}

TEST_F(LitFixture, SpecularFacingTheLightAndLuminance)
{
    // Normal straight out of the picture, light from the viewer: full highlight on black.
    auto black = Lit(2, 2, 0x000000, Word(15, 0, 128, 128, 255));
    auto target = MakeSurface(2, 2, 0);
    black->BlitLit({ .target = target.get() }, 0, 0, 1, 1.0f);
    EXPECT_EQ(target->Pixel(1, 1), 0xFFF0F0F0u);

    // A normal facing away: only the self-lit part shows, by the luminance nibble.
    auto glowing = Lit(2, 1, 0x646464, Word(0, 15, 128, 128, 0));
    auto lit = MakeSurface(2, 1, 0);
    glowing->BlitLit({ .target = lit.get() }, 0, 0, 1, 1.0f);
    EXPECT_EQ(lit->Pixel(0, 0), 0xFF5E5E5Eu);  // 100 x 240 / 255, truncated
    Brisk::SetUseLuminance(false);
    glowing->BlitLit({ .target = lit.get() }, 0, 0, 1, 1.0f);
    EXPECT_EQ(lit->Pixel(0, 0), 0xFF5E5E5Eu);  // the 1:1 lit blit ignores the switch
    auto scaled = MakeSurface(4, 2, 0);
    glowing->BlitScaledLit({ .width = 4, .height = 2, .target = scaled.get() }, 0, 0, 1.0f);
    EXPECT_EQ(scaled->Pixel(3, 1), 0xFF050505u);  // ambient 0.05 x 100
    Brisk::SetUseLuminance(true);
    glowing->BlitScaledLit({ .width = 4, .height = 2, .target = scaled.get() }, 0, 0, 1.0f);
    EXPECT_EQ(scaled->Pixel(3, 1), 0xFF5E5E5Eu);  // 94.1 rounded
}

TEST_F(LitFixture, LitBlitsClipAndSkipMagenta)
{
    auto bitmap = Lit(3, 3, 0x808080, Word(0, 0, 128, 128, 255));
    bitmap->GetSurface()->Row(1)[1] = 0x00FF00FFu;
    auto target = MakeSurface(4, 4, 7);
    EXPECT_EQ(bitmap->BlitLit({ .x = 2, .y = -1, .target = target.get() }, 0, 0, 1, 1.0f), 0);
    EXPECT_EQ(target->Pixel(1, 0), 7u);
    EXPECT_EQ(target->Pixel(2, 0), 0xFF868686u);  // (1 + 0.05) x 128, truncated
    EXPECT_EQ(target->Pixel(3, 0), 7u);           // the magenta texel (1, 1)
    EXPECT_EQ(target->Pixel(3, 1), 0xFF868686u);
    EXPECT_EQ(target->Pixel(3, 2), 7u);
    // A bitmap without a light map has nothing to light with.
    auto plain = MakeBitmap(2, 2, [](int, int) { return 0xFF123456u; });
    plain->BlitLit({ .target = target.get() }, 0, 0, 1, 1.0f);
    EXPECT_EQ(target->Pixel(0, 0), 7u);
}

TEST_F(LitFixture, NormalLitSkipsOnlyEmptyPixelsAndFillsAmbient)
{
    const Rect rect44 { 0, 0, 4, 4 }, rect22 { 0, 0, 2, 2 };
    auto white = Lit(4, 4, 0xFFFFFF, Word(0, 0, 128, 128, 255));
    auto target = MakeSurface(8, 8, 9);
    white->BlitNormalLit({ .width = 8, .height = 8, .target = target.get(), .source = &rect44, .colorKey = true }, 0, 0, 1, 1.0f);
    EXPECT_EQ(target->Pixel(3, 3), 0xFFFFFFFFu);  // white is lit, not skipped
    auto black = Lit(4, 4, 0x000000, Word(0, 0, 128, 128, 255));
    auto untouched = MakeSurface(4, 4, 9);
    black->BlitNormalLit({ .width = 4, .height = 4, .target = untouched.get(), .source = &rect44, .colorKey = true }, 0, 0, 1, 1.0f);
    EXPECT_EQ(untouched->Pixel(2, 2), 9u);

    // A normal lying in the picture plane (z = 0) pulls fully to the ambient colour.
    auto edge = Lit(2, 2, 0x808080, Word(0, 0, 255, 128, 128));
    edge->SetAmbientFill(true);
    Brisk::SetAmbientColor(0.0f, 0.0f, 1.0f);
    auto filled = MakeSurface(2, 2, 0);
    edge->BlitNormalLit({ .width = 2, .height = 2, .target = filled.get(), .source = &rect22 }, 0, 0, 1, 1.0f);
    const uint32_t pixel = filled->Pixel(1, 1);
    EXPECT_EQ(pixel >> 24, 255u);
    EXPECT_GT(pixel & 255, (pixel >> 16) & 255);
    Brisk::SetAmbientColor(0.0f, 0.0f, 0.0f);

    // Placed partly off the target: only the part on it is written.
    auto small = MakeSurface(3, 3, 9);
    white->BlitNormalLit(
        { .x = -2, .y = 1, .width = 4, .height = 4, .target = small.get(), .source = &rect44, .colorKey = true }, 0, 0, 1, 1.0f);
    EXPECT_EQ(small->Pixel(1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(small->Pixel(2, 2), 9u);
    EXPECT_EQ(small->Pixel(1, 0), 9u);
}

// The lit blits only read their picture (a ship's hull, a planet): drawing it leaves its
// version (which its scaled copies and the frame keys over it are checked against) as
// it was, while a picture locked elsewhere still fails as busy and nothing is drawn.
TEST_F(LitFixture, DrawingAPictureLeavesItsVersionAndALockedOneStillFails)
{
    const Rect whole{0, 0, 4, 4};
    auto picture = Lit(4, 4, 0x808080, Word(0, 0, 128, 128, 255));
    Platform::Surface& pixels = *picture->GetSurface();
    struct Case {
        const char* what;
        std::function<int32_t(Platform::Surface*)> draw;
    };
    const std::vector<Case> cases{
        {"scaled lit", [&](Platform::Surface* t) { return picture->BlitScaledLit({.width = 8, .height = 8, .target = t}, 0, 0, 1.0f); }},
        {"normal lit",
         [&](Platform::Surface* t) { return picture->BlitNormalLit({.width = 8, .height = 8, .target = t, .source = &whole}, 0, 0, 1, 1.0f); }},
    };
    for (const Case& c : cases) {
        auto target = MakeSurface(8, 8, 7);
        const uint64_t version = pixels.Version();
        EXPECT_EQ(c.draw(target.get()), 0) << c.what;
        EXPECT_EQ(pixels.Version(), version) << c.what << ": the picture reads as unchanged";
        int drawn = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                drawn += target->Pixel(x, y) != 7u;
        EXPECT_GT(drawn, 0) << c.what;

        Platform::Surface::Lock held;
        ASSERT_TRUE(pixels.LockPixels(held));
        auto untouched = MakeSurface(8, 8, 7);
        EXPECT_NE(c.draw(untouched.get()), 0) << c.what << ": a picture locked elsewhere is busy";
        pixels.UnlockPixels();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(untouched->Pixel(x, y), 7u) << c.what;
        // Drawn into itself, the picture is locked as a source and its target lock fails.
        EXPECT_NE(c.draw(&pixels), 0) << c.what << ": a picture drawn into itself is busy";
    }
}

}  // namespace
