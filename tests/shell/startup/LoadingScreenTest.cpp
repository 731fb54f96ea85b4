#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gfx/DisplayDevice.h"
#include "platform/video/Surface.h"
#include "platform/video/Window.h"
#include "shell/startup/LoadingScreen.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/TempDir.h"

namespace FileLoadingScreenTest {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Where the sample installation's pictures land on a 1024 x 768 screen: the 512-wide
// bar centred at 80% of the height, the text 44 rows above it.
constexpr int kBarLeft = 256;
constexpr int kBarTop = 614;
constexpr int kTextTop = kBarTop - 44;

int Red(uint32_t p) { return int(p >> 16 & 255); }
int Green(uint32_t p) { return int(p >> 8 & 255); }
int Blue(uint32_t p) { return int(p & 255); }
// The full bar's green, as against the empty bar's grey and the black screen.
bool IsFill(uint32_t p) { return Green(p) > 100 && Green(p) > Red(p) + 60 && Green(p) > Blue(p) + 60; }
bool IsGrey(uint32_t p) { return Red(p) > 15 && std::abs(Red(p) - Green(p)) < 8 && std::abs(Green(p) - Blue(p)) < 8; }

// The sample installation's loading pictures drawn into the display's back buffer
// of a real window (SDL's dummy driver).
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        Platform::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        ASSERT_EQ(display_.Init(*window_, kWidth, kHeight, false), 0);
        Back().FillAll(0xFF000000u);
    }
    void TearDown() override { display_.ReleaseSurfaces(); }

    Platform::Surface& Back() { return *display_.BackSurface(); }
    // The first column of the bar's middle row that is not the fill, from the left.
    int FillEnd()
    {
        int x = kBarLeft + 2;
        while (x < kBarLeft + 512 && IsFill(Back().Pixel(x, kBarTop + 12)))
            ++x;
        return x;
    }

    KvTest::TempDir folder_{true};
    Brisk::DisplayDevice& display_ = Brisk::GetDisplayDevice();
    std::unique_ptr<Platform::Window> window_;
};

// Drawing for the back buffer between frames (no lock held) is what the client does
// at every frame of its loading.
TEST_F(LoadingScreenTest, DrawsTheTextAndTheBarFilledToTheProgressIntoTheBackBuffer)
{
    LoadingScreen loading;
    loading.Load();
    ASSERT_TRUE(loading.IsLoaded());
    loading.SetProgress(0.5f);
    loading.Draw(nullptr, kWidth, kHeight, 0);

    EXPECT_GT(Blue(Back().Pixel(kWidth / 2, kTextTop + 5)), 100) << "the loading text";
    EXPECT_EQ(FillEnd(), kBarLeft + 256) << "half the bar filled";
    EXPECT_TRUE(IsGrey(Back().Pixel(kBarLeft + 400, kBarTop + 12))) << "the empty bar after the fill";
    EXPECT_EQ(Back().Pixel(kBarLeft - 1, kBarTop + 12), 0xFF000000u) << "nothing left of the bar";

    // Each drawing moves the bar a twentieth of the rest of the way towards full.
    EXPECT_FLOAT_EQ(loading.Progress(), 0.525f);
    loading.Draw(nullptr, kWidth, kHeight, 0);
    EXPECT_EQ(FillEnd(), kBarLeft + 268);
}

TEST_F(LoadingScreenTest, FadingOutDarkensAllThreePicturesUntilTheyAreGone)
{
    LoadingScreen loading;
    loading.Load();
    loading.SetProgress(1.0f);
    loading.Draw(nullptr, kWidth, kHeight, 0);
    const uint32_t fill = Back().Pixel(kBarLeft + 100, kBarTop + 12);
    const uint32_t text = Back().Pixel(kWidth / 2, kTextTop + 5);

    loading.Draw(nullptr, kWidth, kHeight, 128);
    EXPECT_NEAR(Green(Back().Pixel(kBarLeft + 100, kBarTop + 12)), Green(fill) / 2, 3);
    EXPECT_NEAR(Blue(Back().Pixel(kWidth / 2, kTextTop + 5)), Blue(text) / 2, 3);

    // Fully faded nothing is drawn: what lies beneath stays.
    Back().FillAll(0xFF102030u);
    loading.Draw(nullptr, kWidth, kHeight, 255);
    EXPECT_EQ(Back().Pixel(kBarLeft + 100, kBarTop + 12), 0xFF102030u);
    EXPECT_EQ(Back().Pixel(kWidth / 2, kTextTop + 5), 0xFF102030u);
}

TEST_F(LoadingScreenTest, AMissingPictureIsLeftOutAndTheRestDraws)
{
    ASSERT_EQ(std::remove("data/intro/LoadingBarFull.png"), 0);
    LoadingScreen loading;
    loading.Load();
    loading.SetProgress(0.5f);
    loading.Draw(nullptr, kWidth, kHeight, 0);
    EXPECT_GT(Blue(Back().Pixel(kWidth / 2, kTextTop + 5)), 100);
    EXPECT_TRUE(IsGrey(Back().Pixel(kBarLeft + 100, kBarTop + 12))) << "the empty bar, unfilled";
}

}  // namespace

}  // namespace FileLoadingScreenTest
