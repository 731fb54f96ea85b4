#include "hud/Portrait.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"
#include "tests/ui/UiTestServices.h"

#include <gtest/gtest.h>

namespace FilePortraitRenderTest {
namespace {

constexpr uint32_t kBase = 0xFF101010u;

// Portraits composed into a 250 x 300 surface from skins whose frame i is a plain
// colour: which layer ends on top shows the portrait's layer order.
class PortraitRenderTest : public ::testing::Test {
protected:
    // The display device sets the blits' bounds in the program.
    PortraitRenderTest() { Brisk::SetBlitBounds(1024, 768); }
    ~PortraitRenderTest() override { Brisk::SetBlitBounds(0, 0); }

    uint32_t Compose(int32_t index, int32_t mask)
    {
        Portrait portrait;
        portrait.SetPortraitIndex(index);
        portrait.SetLayerMask(mask);
        portrait.SetX(0);
        portrait.SetY(0);
        Platform::Surface surface(Portrait::kWidth, Portrait::kHeight, 0xFF000000);
        portrait.DrawTo(&surface);
        return surface.Pixel(125, 150);
    }

    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{
        {"Portrait0000", 7, 250, 300, 0, 0, kBase},
        {"Portrait0014", 7, 250, 300, 0, 0, kBase},
        {"Portrait0015", 7, 250, 300, 0, 0, kBase},
        {"Portrait0020", 7, 250, 300, 0, 0, kBase},
    }};
};

// Layers stack in each portrait's order; mask bits above 4 are ignored; portrait 14
// shows frame 6 where its punk layer is off; an index outside 0..26 is portrait 0.
TEST_F(PortraitRenderTest, LayersStackInThePortraitsOrder)
{
    struct Case {
        int32_t index, mask;
        uint32_t top;
    };
    const Case cases[] = {
        {20, 0, UiTest::FrameColor(0, kBase)},   // the base alone
        {20, 32, UiTest::FrameColor(0, kBase)},  // bit 5 is no layer
        {20, 31, UiTest::FrameColor(5, kBase)},  // order 0 1 2 3 4: layer 4 on top
        {15, 31, UiTest::FrameColor(1, kBase)},  // order 4 3 2 1 0: layer 0 on top
        {15, 4, UiTest::FrameColor(3, kBase)},   // layer 2 alone
        {14, 0, UiTest::FrameColor(6, kBase)},   // punk off: frame 6
        {14, 8, UiTest::FrameColor(4, kBase)},   // punk on: frame 4
        {27, 0, UiTest::FrameColor(0, kBase)},   // portrait 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compose(c.index, c.mask), c.top) << c.index << " mask " << c.mask;

    Portrait portrait;
    portrait.SetLayerMask(0x7F);
    EXPECT_EQ(portrait.GetLayerMask(), 31);
    portrait.SetPortraitIndex(-1);
    EXPECT_EQ(portrait.GetPortraitIndex(), 0);
}

// Portrait 0 multiplies its tattoo layer into the picture; the replace layers copy.
TEST_F(PortraitRenderTest, BlendModesOfTheLayers)
{
    EXPECT_EQ(Portrait::LayerBlendMode(0, 1), 1);
    EXPECT_EQ(Portrait::LayerBlendMode(26, 1), 3);
    EXPECT_EQ(Portrait::LayerBlendMode(21, 0), 1);
    EXPECT_EQ(Portrait::LayerBlendMode(21, 1), 0);
    const uint32_t multiplied = Compose(0, 2);
    EXPECT_NE(multiplied, UiTest::FrameColor(0, kBase));
    EXPECT_NE(multiplied, UiTest::FrameColor(2, kBase));
    // Multiplying darkens: each channel at most the base's.
    EXPECT_LE(multiplied & 0xFF, kBase & 0xFF);
    EXPECT_EQ(Compose(20, 2), UiTest::FrameColor(2, kBase));
}

}  // namespace
}  // namespace FilePortraitRenderTest
