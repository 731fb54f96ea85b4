#include "screens/player/ColorPickerWnd.h"

#include "engine/gfx/ColorOctree.h"
#include "engine/gfx/HsvTables.h"
#include "platform/video/Surface.h"
#include "screens/player/ColorPlaneMath.h"
#include "tests/screens/PickerFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/SdlEventFeed.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/WndHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace FileColorPickerXvfbTest {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 560;

// The profile's picker at (0, 48) drawn into a real window under a private X server:
// the server shows the square (at (20, 83)) for the picker's hue, the strip (at (405,
// 83)) for its saturation and value and the swatch (at (460, 228)) in its colour;
// after a click on the square the next incremental frame shows the strip and the
// swatch for the colour picked. The skins are not loaded, so only the pictures the
// picker draws itself show.
class ColorPickerXvfbTest : public UiTest::XvfbWndFixture {
protected:
    ColorPickerXvfbTest() : XvfbWndFixture(640, 600, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        Brisk::ColorLibraryInit();
    }
    void TearDown() override
    {
        XvfbWndFixture::TearDown();
        Brisk::ColorLibraryShutdown();
    }

    KvTest::ScreenPixels Show(const char* screenshot)
    {
        KvTest::ScreenPixels shown = ShownAsDrawn();
        KvTest::WriteScreenshot(shown, screenshot);
        return shown;
    }
    // Delivers the events fed in, each 10 ms after the one before and all later than
    // the picker's making, as a player's clicks come.
    void PumpFed()
    {
        Platform::Message message;
        while (xvfb_.Window().TakeMessage(message))
            manager_->Deliver(message, now_ += 10);
    }
    // The picker's colour where the server shows it.
    void ExpectPlanesShow(const KvTest::ScreenPixels& shown, int32_t hue, int32_t saturation, int32_t value)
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

    xvfb_.Fill(0xFF102030u);
    manager_->List().DrawAll();
    ExpectPlanesShow(Show("colour-picker.ppm"), 200, 20, 80);

    KvTest::SdlEventFeed feed(xvfb_.Window().Native());
    feed.Button(true, 200, 263);
    feed.Button(false, 200, 263);
    PumpFed();
    manager_->List().Draw();
    ExpectPlanesShow(Show("colour-picker-picked.ppm"), 200, 50, 50);
}

}  // namespace

}  // namespace FileColorPickerXvfbTest
