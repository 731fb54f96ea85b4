/*
 * Checks which size a ScreenLayout picks for a desktop and how it scales and places boxes within
 * that size. Two tests hand the desktop size straight to ChooseModeFor; another goes through
 * ChooseMode, which asks the DesktopSizeSource in the service slot, here a stub of fixed size. The
 * slot outlives a test, so it is emptied before the stub goes out of scope.
 */
#include "engine/gfx/ScreenLayout.h"

#include <gtest/gtest.h>

#include "engine/gfx/DesktopSizeSource.h"

namespace {

using namespace Brisk;

// The shell's side of the interface, as the client object will give it.
class FixedDesktop : public DesktopSizeSource {
public:
    FixedDesktop(int32_t width, int32_t height) : size_{width, height} {}
    Size GetDesktopSize() const override { return size_; }

private:
    Size size_;
};

TEST(ScreenLayoutTest, StartsAt1600By900)
{
    ScreenLayout layout;
    EXPECT_EQ(layout.width, 1600);
    EXPECT_EQ(layout.height, 900);
    EXPECT_EQ(layout.windowX, 40);
    EXPECT_EQ(layout.windowY, 40);
    EXPECT_TRUE(RectsEqual(layout.rect, Rect{0, 0, 1600, 900}));
}

TEST(ScreenLayoutTest, SizesForDesktops)
{
    struct Case {
        int32_t desktopWidth, desktopHeight;
        bool fullScreen;
        int32_t width, height;
    };
    // At width 1761 a height of 964 still gives 1280x800 and 965 gives 1600x900; at width 1441 the
    // step up from 1024x768 falls between 864 and 865. An 800x600 desktop still gets 1024x768,
    // larger than itself, while full screen takes the desktop's size as it is.
    const Case cases[] = {
        {1920, 1080, false, 1600, 900}, {1680, 1050, false, 1280, 800}, {1600, 900, false, 1280, 800},
        {1440, 900, false, 1024, 768},  {1761, 964, false, 1280, 800},  {1761, 965, false, 1600, 900},
        {1441, 864, false, 1024, 768},  {1441, 865, false, 1280, 800},  {800, 600, false, 1024, 768},
        {2560, 1440, true, 2560, 1440}, {1366, 768, true, 1366, 768},
    };
    for (const Case& c : cases) {
        ScreenLayout layout;
        layout.ChooseModeFor(c.fullScreen, c.desktopWidth, c.desktopHeight);
        EXPECT_EQ(layout.width, c.width) << c.desktopWidth << "x" << c.desktopHeight;
        EXPECT_EQ(layout.height, c.height) << c.desktopWidth << "x" << c.desktopHeight;
        EXPECT_TRUE(RectsEqual(layout.rect, Rect{0, 0, c.width, c.height}));
        // Choosing a mode on a local layout also moves the shared screen bounds.
        EXPECT_TRUE(RectsEqual(ScreenBounds(), layout.rect));
    }
}

TEST(ScreenLayoutTest, ChooseModeAsksTheShellForTheDesktop)
{
    ScreenLayout layout;
    Brisk::ServiceSlot<Brisk::DesktopSizeSource>::Install(nullptr);
    EXPECT_FALSE(layout.ChooseMode(false));  // the desktop is not known yet
    // A failed choice leaves the starting size in place.
    EXPECT_EQ(layout.width, 1600);

    FixedDesktop desktop(1680, 1050);
    Brisk::ServiceSlot<Brisk::DesktopSizeSource>::Install(&desktop);
    EXPECT_TRUE(layout.ChooseMode(false));
    EXPECT_EQ(layout.width, 1280);
    EXPECT_TRUE(layout.ChooseMode(true));
    EXPECT_EQ(layout.width, 1680);
    EXPECT_EQ(layout.height, 1050);
    Brisk::ServiceSlot<Brisk::DesktopSizeSource>::Install(nullptr);
}

TEST(ScreenLayoutTest, ScalingAndPlacement)
{
    ScreenLayout layout;
    layout.ChooseModeFor(false, 1920, 1080);
    // Coordinates come in a 1024x768 space: 512 x 1600 / 1024 = 800 and 384 x 900 / 768 = 450.
    EXPECT_EQ(layout.ScaleX(512), 800);
    EXPECT_EQ(layout.ScaleY(384), 450);
    int32_t x = 0, y = 0;
    // (1600 - 840) / 2 = 380 and (900 - 576) / 2 = 162; for 841 and 577 the exact halves are 379.5
    // and 161.5, which land on the same corner.
    layout.CenterBox(840, 576, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(380, 162));
    layout.CenterBox(841, 577, x, y);  // odd sizes shift down
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(380, 162));
    EXPECT_EQ(layout.PercentY(50), 450);
    layout.FromRightBottom(100, 50, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1500, 850));

    layout.ChooseModeFor(false, 1680, 1050);
    // 100 x 800 / 768 = 104.17, which comes out as 104.
    EXPECT_EQ(layout.ScaleY(100), 104);
    Rect scaled = layout.ScaleRect(Rect{0, 0, 1024, 768});
    EXPECT_TRUE(RectsEqual(scaled, Rect{0, 0, 1280, 800}));
}

TEST(ScreenLayoutTest, GlobalLayoutIsOne)
{
    EXPECT_EQ(&GlobalScreenLayout(), &GlobalScreenLayout());
}

}  // namespace
