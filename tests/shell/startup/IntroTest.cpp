// The intro's timeline as a player sees it: black while the logo is gone, then the
// splash picture coming up from black over half a second, then shown plainly.
#include "shell/startup/Intro.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/video/Surface.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kSplashColour = 0xFF4080C0u;

TEST(IntroTest, TheSplashPictureComesUpFromBlackAfterTheLogo)
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    Brisk::Bitmap splash;
    ASSERT_TRUE(splash.CreateSurface(layout.width, layout.height, Brisk::SurfaceOptions{.systemMemory = true}));
    splash.Fill(kSplashColour);
    Brisk::Bitmap screen;
    ASSERT_TRUE(screen.CreateSurface(layout.width, layout.height, Brisk::SurfaceOptions{.systemMemory = true}));

    Intro intro;
    intro.SetSplashPicture(&splash);
    intro.Start();
    intro.Step(0.0);  // the first frame only starts the clock
    struct Case {
        double at;
        uint32_t low, high;  // the green channel's range in the middle of the screen
    };
    // 0x80 plain; darkened by 255 - (t - 7.162) x 510 in between.
    const Case cases[] = {{7.0, 0, 0}, {7.412, 0x30, 0x50}, {8.0, 0x80, 0x80}};
    double now = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        intro.Step(c.at - now);
        now = c.at;
        intro.Draw(screen.GetSurface(), layout.width, layout.height);
        const uint32_t pixel = screen.GetSurface()->Row(layout.height / 2)[layout.width / 2];
        const uint32_t green = pixel >> 8 & 0xFF;
        EXPECT_GE(green, c.low) << std::hex << pixel;
        EXPECT_LE(green, c.high) << std::hex << pixel;
    }
    // Once ending the picture is no longer drawn.
    intro.Step(Intro::kEndsAt - now + 0.1);
    intro.Draw(screen.GetSurface(), layout.width, layout.height);
    EXPECT_EQ(screen.GetSurface()->Row(layout.height / 2)[layout.width / 2] & 0xFFFFFF, 0u);
}

}  // namespace
