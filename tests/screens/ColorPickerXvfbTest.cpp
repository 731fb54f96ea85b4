#include "screens/player/ColorPickerWnd.h"

#include "engine/gfx/ColorOctree.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/HsvTables.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "screens/player/ColorPlaneMath.h"
#include "tests/screens/PickerFixture.h"
#include "tests/support/SdlEventFeed.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/ScreenPixels.h"
#include "tests/ui/TestWndManager.h"
#include "ui/WndHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 560;

// The profile's picker at (0, 48) drawn into a real window under a private X server:
// the server shows the square (at (20, 83)) for the picker's hue, the strip (at (405,
// 83)) for its saturation and value and the swatch (at (460, 228)) in its colour;
// after a click on the square the next incremental frame shows the strip and the
// swatch for the colour picked. The skins are not loaded, so only the pictures the
// picker draws itself show.
class ColorPickerXvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start(640, 600)) << "Xvfb did not start";
        Platform::WindowOptions options;
        options.x = 0;
        options.y = 0;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        ASSERT_EQ(device_.Init(*window_, kWidth, kHeight, false), 0);
        manager_ = std::make_unique<UiTest::TestWndManager>(kWidth, kHeight);
        Brisk::ColorLibraryInit();
    }
    void TearDown() override
    {
        manager_.reset();
        Brisk::ColorLibraryShutdown();
    }

    UiTest::ScreenPixels Show(const char* screenshot)
    {
        const unsigned long xWindow = KvTest::X11WindowOf(window_->Native());
        bool matched = false;
        UiTest::ScreenPixels shown = UiTest::WaitUntilShown(
            *device_.BackSurface(), server_.DisplayName(), xWindow, kWidth, kHeight, [&] { return device_.Present(); },
            [&] { Pump(); }, matched);
        EXPECT_TRUE(matched) << "the X server did not show the frame";
        UiTest::WriteScreenshot(shown, screenshot);
        return shown;
    }
    void Pump()
    {
        Platform::Message message;
        while (window_->TakeMessage(message))
            manager_->Deliver(message, now_ += 10);
    }
    // The picker's colour where the server shows it.
    void ExpectPlanesShow(const UiTest::ScreenPixels& shown, int32_t hue, int32_t saturation, int32_t value)
    {
        for (int32_t row = 0; row < 360; row += 7) {
            for (int32_t column = 0; column < 360; column += 11)
                ASSERT_EQ(shown.At(20 + column, 83 + row),
                          Brisk::HSVToRGB(hue, ColorPlaneMath::SquareSaturation(column, 360), ColorPlaneMath::SquareValue(row, 360)))
                    << "square at " << column << "," << row;
            ASSERT_EQ(shown.At(421, 83 + row), Brisk::HSVToRGB(ColorPlaneMath::StripHue(row, 360), saturation, value)) << "strip row " << row;
        }
        EXPECT_EQ(shown.At(494, 273), Brisk::HSVToRGB(hue, saturation, value)) << "swatch";
    }

    KvTest::XvfbServer server_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    std::unique_ptr<UiTest::TestWndManager> manager_;
    uint32_t now_ = UiTickMs() + 1000;
};

TEST_F(ColorPickerXvfbTest, ThePlanesShowTheColourAndFollowAClick)
{
    auto* owner = new ScreensTest::PickerOwner();
    manager_->List().Add(owner, false);
    auto* picker = new ColorPickerWnd(ColorPickerWnd::kBothPlanes, ColorPickerWnd::kModeMapColor, ColorPickerLayout::Standard(0, 0));
    owner->AttachChild(picker, Wnd::kNextChildSlot, nullptr, false);
    picker->SetHSV(200, 20, 80);
    picker->Refresh();

    device_.LockBackBuffer();
    device_.FillRect(device_.BackSurface(), Brisk::Rect{0, 0, kWidth, kHeight}, 0xFF102030u);
    device_.UnlockBackBuffer();
    manager_->List().DrawAll();
    ExpectPlanesShow(Show("colour-picker.ppm"), 200, 20, 80);

    KvTest::SdlEventFeed feed(window_->Native());
    feed.Button(true, 200, 263);
    feed.Button(false, 200, 263);
    Pump();
    manager_->List().Draw();
    ExpectPlanesShow(Show("colour-picker-picked.ppm"), 200, 50, 50);
}

}  // namespace
