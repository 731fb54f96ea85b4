#include "hud/chat/TooltipWnd.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The box grows with the text's length (markup counted); lengths up to 141 keep the
// short box.
TEST(TooltipWndTest, HeightFollowsTheLength)
{
    const std::vector<std::pair<size_t, int32_t>> cases = {{0, 75}, {116, 75}, {117, 75}, {141, 75}, {142, 91}, {200, 139}, {1000, 891}};
    for (const auto& [length, height] : cases)
        EXPECT_EQ(TooltipWnd::HeightFor(length), height) << length;
}

// Kept inside the screen: shifted left from the right edge, moved up from the bottom,
// never at a negative place; 15 pixels below the point otherwise.
TEST(TooltipWndTest, PlacedInsideTheScreen)
{
    UiTest::RecordingUiClient client;
    UiTest::RecordingGraphicsHost host;
    struct Case {
        int32_t x, y;
        size_t length;
        int32_t placedX, placedY;
    };
    const std::vector<Case> cases = {
        {100, 100, 10, 100, 115},
        {900, 100, 10, 1024 - 250, 115},
        {100, 700, 10, 100, 768 - 75},
        {-20, -40, 10, 0, 0},
        {100, 700, 200, 100, 768 - 139},
    };
    for (const Case& c : cases) {
        TooltipWnd tip(c.x, c.y, std::string(c.length, 'a'), false, 1024, 768);
        EXPECT_EQ(tip.GetX(), c.placedX) << c.x << "," << c.y;
        EXPECT_EQ(tip.GetY(), c.placedY) << c.x << "," << c.y;
        EXPECT_EQ(tip.GetWidth(), TooltipWnd::kWidth);
        EXPECT_EQ(tip.Text().GetX(), c.placedX + 3);
        EXPECT_EQ(tip.GetZ(), TooltipWnd::kOwnZ);
    }
    TooltipWnd yellow(0, 0, "Launch", true, 1024, 768);
    EXPECT_EQ(yellow.Text().GetText(), "~{yellow}~Launch");
    EXPECT_TRUE(yellow.IsOpaque());
}

}  // namespace
