// The full galaxy map in a real window on a private X server over the sample galaxy
// played by the local game server: the chart with its icons as the X server shows it
// (a screenshot to look at), and a click that xdotool makes on Marrow selecting it and
// asking the galaxy for its information.
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "hud/map/GalaxyWnd.h"
#include "hud/map/SystemDataWnd.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "tests/hud/GalaxyIconSheet.h"
#include "tests/hud/SampleGalaxyFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"

#include <gtest/gtest.h>

namespace FileGalaxyMapXvfbTest {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The screen frame's skins in flat colours and "GalaxyIcons" drawn as the other map
// tests draw it, in one registry installed for its life.
class MapRegistry {
public:
    MapRegistry() : installed_(registry_)
    {
        const std::vector<UiTest::SkinSpec> skins{{"BackgroundLargeBluePlasma", 1, 840, 576, 0, 0, 0xFF182848u},
                                                  {"BorderSmallGrayMetal", 11, 50, 50, 0, 0, 0xFF707070u},
                                                  {"BlueXButton36", 4, 36, 36},
                                                  {"BlueLeftArrowButton36", 4, 36, 36},
                                                  {"BlueRightArrowButton36", 4, 36, 36},
                                                  {"BlueButtonSmall", 4, 25, 23, 0, 0, 0xFF1A1A5Au},
                                                  {"BlueButtonLarge", 4, 160, 36, 0, 0, 0xFF1A1A5Au},
                                                  {"BluePlasmaInset", 2, 215, 36, 0, 0, 0xFF101830u},
                                                  {"BluePlasma384", 1, 64, 64, 0, 0, 0xFF101830u},
                                                  {"BluePlasmaListItem2", 2, 66, 20, 0, 0, 0xFF202850u}};
        registry_.Resize(int32_t(skins.size() + 1));
        for (size_t i = 0; i < skins.size(); ++i) {
            const UiTest::SkinSpec& skin = skins[i];
            Brisk::Sprite& sprite = *registry_.At(int32_t(i));
            sprite.SetName(skin.name);
            registry_.IndexName(skin.name, int32_t(i));
            for (int f = 0; f < skin.frames; ++f) {
                auto* frame = new Brisk::Bitmap();
                frame->CreateSurface(skin.width, skin.height, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
                frame->Fill(UiTest::FrameColor(f, skin.color));
                sprite.AddFrame(frame, false);
            }
        }
        const int32_t icons = int32_t(skins.size());
        Brisk::Sprite& sprite = *registry_.At(icons);
        sprite.SetName("GalaxyIcons");
        registry_.IndexName("GalaxyIcons", icons);
        for (int index = 0; index < 29; ++index) {
            auto* frame = new Brisk::Bitmap();
            frame->CreateSurface(HudTest::kIconSide, HudTest::kIconSide, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
            HudTest::PaintIcon(*frame, index);
            sprite.AddFrame(frame, false);
        }
    }

private:
    Brisk::SpriteRegistry registry_;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed_;
};

// Pixels of a flag's pure red in the square up and right of a star.
int FlagRed(const KvTest::ScreenPixels& shown, int starX, int starY)
{
    int red = 0;
    for (int y = starY - 40; y < starY; ++y)
        for (int x = starX; x < starX + 40; ++x) {
            const uint32_t pixel = shown.At(x, y);
            red += (pixel >> 16) > 0x60 && ((pixel >> 8) & 0xFF) < 0x20 && (pixel & 0xFF) < 0x20 ? 1 : 0;
        }
    return red;
}

class GalaxyMapXvfbTest : public UiTest::XvfbWndFixture {
protected:
    GalaxyMapXvfbTest() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(galaxy_.Start());
    }

    HudTest::SampleGalaxySession galaxy_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    MapRegistry registry_;
};

TEST_F(GalaxyMapXvfbTest, TheMapShowsTheSampleGalaxyAndAClickSelectsMarrow)
{
    auto* wnd = new GalaxyWnd(15);
    manager_->List().Add(wnd, false);
    wnd->OnAttached();
    wnd->CentreOn(1400.0f, 1000.0f);
    wnd->Tick(0.02);
    manager_->List().DrawAll();
    const KvTest::ScreenPixels shown = ShownAsDrawn();
    KvTest::WriteScreenshot(shown, "galaxy-map-sample.ppm");

    float mx = 0, my = 0;
    wnd->View().GalaxyToMap(1800.0f, 1000.0f, mx, my);
    const int marrowX = GalaxyWnd::kMapX + int(mx), marrowY = GalaxyWnd::kMapY + int(my);
    EXPECT_EQ(shown.At(marrowX, marrowY), 0xE04030u) << "Marrow's red star";
    wnd->View().GalaxyToMap(1400.0f, 1000.0f, mx, my);
    EXPECT_EQ(shown.At(GalaxyWnd::kMapX + int(mx), GalaxyWnd::kMapY + int(my)), 0x747474u) << "the link to Kestrel";

    ASSERT_TRUE(TakeKeyboard());
    ClickAt(marrowX, marrowY);
    ASSERT_TRUE(PumpUntilFor(std::chrono::seconds(30), [&] { return wnd->Map().SelectedSystem() == 1; }));
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemInfo, 1), (std::vector<std::vector<uint8_t>>{{1, 0}}));
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemNote, 1), (std::vector<std::vector<uint8_t>>{{0, 1, 0}}));
}

// Marrow selected and marked red with the "Mark" button that xdotool clicks: the flag
// request reaches the galaxy, the chart shows the flag beside the star, and the system
// panel names Marrow (a screenshot to look at).
TEST_F(GalaxyMapXvfbTest, AFlagSetWithMarkShowsOnTheChartBesideThePanel)
{
    auto* wnd = new GalaxyWnd(GalaxyWndSetup{.zoomLevel = 15});
    manager_->List().Add(wnd, false);
    wnd->OnAttached();
    wnd->CentreOn(1400.0f, 1000.0f);
    float mx = 0, my = 0;
    wnd->View().GalaxyToMap(1800.0f, 1000.0f, mx, my);
    const int marrowX = GalaxyWnd::kMapX + int(mx), marrowY = GalaxyWnd::kMapY + int(my);
    wnd->Tick(0.02);
    manager_->List().DrawAll();
    EXPECT_EQ(FlagRed(ShownAsDrawn(), marrowX, marrowY), 0) << "no flag yet";
    ASSERT_TRUE(TakeKeyboard());
    ClickAt(marrowX, marrowY);
    ASSERT_TRUE(PumpUntilFor(std::chrono::seconds(30), [&] { return wnd->Map().SelectedSystem() == 1; }));
    wnd->SelectFlagColor(2);
    const ButtonWnd* mark = wnd->Button(GalaxyWnd::kMarkId);
    ASSERT_NE(mark, nullptr);
    ClickAt(mark->GetX() + mark->GetWidth() / 2, mark->GetY() + mark->GetHeight() / 2);
    ASSERT_TRUE(PumpUntilFor(std::chrono::seconds(30), [&] { return GetClientGalaxy()->GetStarSystem(1)->GetMapMark() == 2; }));
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemFlag, 1), (std::vector<std::vector<uint8_t>>{{1, 0, 0, 0, 2}}));

    wnd->Tick(0.02);
    manager_->List().InvalidateAll();
    manager_->List().DrawAll();
    const KvTest::ScreenPixels shown = ShownAsDrawn();
    KvTest::WriteScreenshot(shown, "galaxy-map-flag-panel.ppm");
    EXPECT_EQ(wnd->SystemPanel()->Line(0)->GetText(), "Marrow");
    // The red flag stands up and right of the star, whose own red carries some green.
    EXPECT_GT(FlagRed(shown, marrowX, marrowY), 10) << "the flag's red pixels near Marrow";
}

}  // namespace
}  // namespace FileGalaxyMapXvfbTest
