#include "platform/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Surface.h"
#include "platform/Window.h"

namespace {

using namespace Platform;

// Under SDL's dummy video driver the renderer draws into the window's own memory
// surface, which the test reads back after each present.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowOptions options;
        options.width = 64;
        options.height = 48;
        std::string error;
        window_ = Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        display_ = Display::Create(*window_, error);
        ASSERT_TRUE(display_) << error;
    }

    void TearDown() override
    {
        display_.reset();
        window_.reset();
    }

    // The window's pixel as 0xRRGGBB.
    uint32_t Shown(int x, int y)
    {
        SDL_Surface* screen = SDL_GetWindowSurface(window_->Native());
        const uint8_t* row = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch;
        uint32_t pixel;
        SDL_memcpy(&pixel, row + x * screen->format->BytesPerPixel, sizeof pixel);
        uint8_t r, g, b;
        SDL_GetRGB(pixel, screen->format, &r, &g, &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }

    void ExpectShows(const Surface& back, int windowWidth, int windowHeight)
    {
        int mismatches = 0;
        for (int y = 0; y < windowHeight; ++y) {
            for (int x = 0; x < windowWidth; ++x) {
                uint32_t expected = (x < back.Width() && y < back.Height()) ? back.Pixel(x, y) & 0xFFFFFF : 0;
                if (Shown(x, y) != expected && ++mismatches < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << Shown(x, y) << " not " << expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<Display> display_;
};

void DrawPattern(Surface& s)
{
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.Row(y)[x] = (uint32_t(x * 37 + y) << 24) | (uint32_t(x * 4) << 16) | (uint32_t(y * 5) << 8) | uint32_t((x ^ y) * 3);
}

TEST_F(DisplayTest, PresentShowsTheBackBufferWhichKeepsItsPixels)
{
    Surface back(64, 48);
    DrawPattern(back);
    ASSERT_TRUE(display_->Present(back));
    ExpectShows(back, 64, 48);

    // Only a corner is redrawn; the next frame still shows the rest of the last one.
    back.Fill(0, 0, 10, 10, 0x00FF00FF);
    ASSERT_TRUE(display_->Present(back));
    ExpectShows(back, 64, 48);
}

TEST_F(DisplayTest, SmallerBackBufferSitsTopLeftAndSizeMayChange)
{
    Surface small(20, 10);
    DrawPattern(small);
    ASSERT_TRUE(display_->Present(small));
    ExpectShows(small, 64, 48);

    Surface full(64, 48);
    full.FillAll(0xFF102030);
    ASSERT_TRUE(display_->Present(full));
    ExpectShows(full, 64, 48);
}

TEST_F(DisplayTest, LockedOrLostBackBufferIsNotShown)
{
    Surface back(64, 48);
    back.FillAll(0x123456);
    ASSERT_TRUE(display_->Present(back));

    Surface::Lock lock;
    ASSERT_TRUE(back.LockPixels(lock));
    lock.pixels[0] = 0xABCDEF;
    EXPECT_FALSE(display_->Present(back));
    EXPECT_EQ(Shown(0, 0), 0x123456u);
    back.UnlockPixels();

    back.MarkLost();
    EXPECT_FALSE(display_->Present(back));
    back.Restore();
    EXPECT_TRUE(display_->Present(back));
    EXPECT_EQ(Shown(0, 0), 0u);
}

TEST(DesktopModeTest, DesktopSizeIsKnownBeforeAnyWindow)
{
    DesktopMode mode;
    ASSERT_TRUE(QueryDesktopMode(mode)) << SDL_GetError();
    EXPECT_GT(mode.width, 0);
    EXPECT_GT(mode.height, 0);
    EXPECT_GE(mode.refreshRate, 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
