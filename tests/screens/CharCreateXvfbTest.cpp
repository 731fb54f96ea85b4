#include "screens/player/CharCreateWnd.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "hud/Portrait.h"
#include "tests/engine/SampleInstall.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/RecordingCharCreateClient.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/widgets/ButtonWnd.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace FileCharCreateXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The sample installation's colours: the panel of the background, the backdrop of
// base portrait n, and the glass of the eyewear layer.
constexpr uint32_t kPanel = 0x181E34;
constexpr uint32_t kGlass = 0x5AA0DC;
uint32_t PortraitBackdrop(int n)
{
    return uint32_t(40 + n * 7) << 16 | uint32_t(120 - n * 3) << 8 | uint32_t(200 - n * 5);
}

// Close enough for a picture that went through JPEG.
bool Near(uint32_t shown, uint32_t expected)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(shown >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 12)
            return false;
    return true;
}

// The creation screen with the sample installation's sprite pack, in a real window
// under a private X server and clicked with xdotool: what is checked is what the X
// server shows (screenshots in test-output/).
class CharCreateUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    CharCreateUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        ASSERT_TRUE(registry_.LoadPack(nullptr));
        ASSERT_TRUE(host_.errors.empty()) << host_.errors.front();
        XvfbWndFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        wnd_ = new CharCreateWnd(&client_, &registry_, 1);
        manager_->List().Add(wnd_, false);
        wnd_->OnAttached();
        manager_->List().InvalidateAll();
    }

    void ClickOn(const Wnd* child) { ClickAt(child->GetX() + child->GetWidth() / 2, child->GetY() + child->GetHeight() / 2); }
    // A point inside the portrait, from its corner.
    static int PortraitX(int x) { return 392 + x; }
    static int PortraitY(int y) { return 187 + y; }

    KvTest::TempDir folder_{true};
    UiTest::RecordingGraphicsHost host_;
    Brisk::SpriteRegistry registry_;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed_{registry_};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    ScreensTest::RecordingCharCreateClient client_;
    ProtocolTest::RecordingChannel channel_;
    CharCreateWnd* wnd_ = nullptr;
};

TEST_F(CharCreateUnderXvfb, TheSampleScreenShowsThePortraitItsLayersAndTheNextPortrait)
{
    KvTest::ScreenPixels first = Shown();
    KvTest::WriteScreenshot(first, "screens-char-create.ppm");
    EXPECT_EQ(first.At(87 + 10, 72 + 10), kPanel) << "the background";
    EXPECT_TRUE(Near(first.At(PortraitX(10), PortraitY(10)), PortraitBackdrop(18))) << std::hex << first.At(PortraitX(10), PortraitY(10));
    const uint32_t eyes = first.At(PortraitX(70 + 24), PortraitY(115 + 15));
    EXPECT_NE(eyes, kGlass);

    // The eyewear box puts the glasses on the face.
    ClickOn(wnd_->GetOverlayBox(0));
    ASSERT_TRUE(PumpUntil([&] { return wnd_->GetLayerMask() == 1; }));
    KvTest::ScreenPixels glasses = Shown();
    KvTest::WriteScreenshot(glasses, "screens-char-create-eyewear.ppm");
    EXPECT_EQ(glasses.At(PortraitX(70 + 24), PortraitY(115 + 15)), kGlass);

    // The next portrait keeps the layer.
    ClickOn(wnd_->GetNextButton());
    ASSERT_TRUE(PumpUntil([&] { return wnd_->GetPortraitIndex() == 19; }));
    KvTest::ScreenPixels next = Shown();
    KvTest::WriteScreenshot(next, "screens-char-create-next.ppm");
    EXPECT_TRUE(Near(next.At(PortraitX(10), PortraitY(10)), PortraitBackdrop(19))) << std::hex << next.At(PortraitX(10), PortraitY(10));
    EXPECT_EQ(next.At(PortraitX(70 + 24), PortraitY(115 + 15)), kGlass);
}

}  // namespace

}  // namespace FileCharCreateXvfbTest
