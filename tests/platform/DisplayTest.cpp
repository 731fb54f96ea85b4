#include "platform/video/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/video/Surface.h"
#include "platform/video/Window.h"

namespace FileDisplayTest {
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

    // Every pixel of the 64 x 48 window.
    std::vector<uint32_t> Capture()
    {
        std::vector<uint32_t> out;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                out.push_back(Shown(x, y));
        return out;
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

// A back buffer of another size than the window (the desktop-size full-screen window)
// fills it with its aspect kept: at whole scales every game pixel becomes a block,
// and the bars beside the picture are black.
TEST_F(DisplayTest, ABackBufferOfAnotherSizeIsScaledWithBlackBars)
{
    struct Case {
        int width, height;  // of the back buffer in the 64 x 48 window
        int left, top, scale;
    };
    const Case cases[] = {{16, 12, 0, 0, 4}, {24, 24, 8, 0, 2}, {64, 16, 0, 16, 1}, {32, 24, 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Surface back(c.width, c.height);
        DrawPattern(back);
        ASSERT_TRUE(display_->Present(back));
        int mismatches = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int gx = x - c.left, gy = y - c.top;
                const bool inPicture = gx >= 0 && gy >= 0 && gx < c.width * c.scale && gy < c.height * c.scale;
                const uint32_t expected = inPicture ? back.Pixel(gx / c.scale, gy / c.scale) & 0xFFFFFF : 0;
                if (Shown(x, y) != expected && ++mismatches < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << Shown(x, y) << " not " << expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(display_->GetViewport().left, c.left);
        EXPECT_EQ(display_->GetViewport().top, c.top);
    }
}

// A partial present shows exactly what a whole present of the same back buffer shows,
// unscaled and at an uneven scale; an empty list shows nothing new.
TEST_F(DisplayTest, APartialPresentShowsWhatAWholePresentWould)
{
    for (const auto& size : {std::pair{64, 48}, std::pair{40, 30}, std::pair{100, 70}}) {
        SCOPED_TRACE(::testing::Message() << size.first << "x" << size.second);
        Surface back(size.first, size.second);
        back.FillAll(0xFF000000);
        ASSERT_TRUE(display_->Present(back));
        std::vector<uint32_t> before = Capture();

        DrawPattern(back);
        ASSERT_TRUE(display_->PresentRects(back, {}));
        EXPECT_EQ(Capture(), before) << "an empty list presented something";

        // Everything changed, but only two rectangles are sent: the rest keeps the old frame.
        const std::vector<PresentRect> rects = {{3, 5, 17, 9}, {size.first - 11, size.second - 7, 11, 7}};
        ASSERT_TRUE(display_->PresentRects(back, rects));
        const std::vector<uint32_t> partial = Capture();
        ASSERT_TRUE(display_->Present(back));
        const std::vector<uint32_t> whole = Capture();
        const Viewport& v = display_->GetViewport();
        int mismatches = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int gx = v.ToGameX(x), gy = v.ToGameY(y);
                bool sent = false;
                for (const PresentRect& r : rects)
                    sent |= x >= v.left && x < v.left + v.width && y >= v.top && y < v.top + v.height && gx >= r.x && gx < r.x + r.width
                            && gy >= r.y && gy < r.y + r.height;
                const size_t i = size_t(y) * 64 + size_t(x);
                const uint32_t expected = sent ? whole[i] : before[i];
                if (partial[i] != expected && ++mismatches < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << partial[i] << " not " << expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// A resized window gets the whole picture at its new size on the next present, even
// a partial one.
TEST_F(DisplayTest, AResizedWindowIsPresentedWholeAtItsNewSize)
{
    Surface back(32, 24);
    DrawPattern(back);
    ASSERT_TRUE(display_->Present(back));
    SDL_SetWindowSize(window_->Native(), 96, 48);
    ASSERT_TRUE(display_->PresentRects(back, {}));
    const Viewport& v = display_->GetViewport();
    EXPECT_EQ(v.windowWidth, 96);
    EXPECT_EQ(v.left, 16);
    EXPECT_EQ(v.width, 64);
    EXPECT_EQ(window_->GetViewport().left, 16);
    EXPECT_EQ(Shown(15, 10), 0u);
    EXPECT_EQ(Shown(16 + 2 * 5, 2 * 7), back.Pixel(5, 7) & 0xFFFFFF);
    EXPECT_EQ(Shown(16 + 63, 47), back.Pixel(31, 23) & 0xFFFFFF);
    EXPECT_EQ(Shown(80, 0), 0u);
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

}  // namespace FileDisplayTest
