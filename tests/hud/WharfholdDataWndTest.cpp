// The galaxy map's port panel picture over the sample galaxy played by the local game
// server: Kestrel's port drawn lit from the sample installation's port image in the
// light it stands in, the fills of a system without a port and without a session's
// sprites, and the light chosen for each case.
#include "hud/map/WharfholdDataWnd.h"

#include "engine/core/Random.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "space/SessionTimers.h"
#include "space/SpaceLoadClient.h"
#include "space/SpaceSpriteSet.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "tests/engine/SampleInstall.h"
#include "tests/hud/SampleGalaxyFixture.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace FileWharfholdDataWndTest {
namespace {

class QuietSpriteLoading : public SpaceLoadClient {
public:
    void SetLoadingProgress(float) override {}
    void PumpMessage() override {}
    void OnLoadingFinished() override {}
};

class WharfholdDataWndTest : public UiTest::WindowFixture {
protected:
    WharfholdDataWndTest() : WindowFixture(1024, 768) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(galaxy_.Start());
        Brisk::SetBlitBounds(1024, 768);
    }
    void MakeSession(SpaceSpriteSet* sprites)
    {
        session_ = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768},
                                               ArenaView::Collaborators{.timers = &timers_, .spaceSprites = sprites});
        session_->PlaceSession().EnterStarSystem(GetClientGalaxy()->GetStarSystem(0));
    }
    WharfholdDataWnd* Panel(bool withSession)
    {
        auto* panel = new WharfholdDataWnd;
        if (withSession)
            panel->SetSession(&sessionAccess_.view);
        manager_.List().Add(panel, false);
        panel->OnAttached();
        return panel;
    }
    static uint32_t Rgb(const WharfholdDataWnd& panel, int x, int y) { return panel.Picture()->GetPixel(x, y) & 0xFFFFFFu; }
    // Whether any pixel of the port's square differs from black.
    static bool Drawn(const WharfholdDataWnd& panel)
    {
        for (int y = 0; y < 246; y += 3)
            for (int x = 0; x < 246; x += 3)
                if (Rgb(panel, x, y) != 0)
                    return true;
        return false;
    }

    HudTest::SampleGalaxySession galaxy_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    SessionTimers timers_;
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> installedClient_{client_};
    std::unique_ptr<ArenaView> session_;
    ArenaSessionAccess sessionAccess_{[this] { return session_.get(); }};
};

}  // namespace

// Kestrel's port (at 900,900) drawn lit from the installation's image; the same system
// gives the same picture each time. Marrow, explored without a port, is near-black
// green; without the session's sprites the port's picture stays black.
TEST_F(WharfholdDataWndTest, ThePortIsDrawnLitAndTheOtherCasesFilled)
{
    KvTest::TempDir folder{true};
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    QuietSpriteLoading loading;
    Brisk::ScopedService<SpaceLoadClient> installedLoading{loading};
    SpaceSpriteSet sprites;
    sprites.LoadAll();
    ASSERT_NE(sprites.GetPortBitmap(true), nullptr);
    MakeSession(&sprites);

    WharfholdDataWnd* panel = Panel(true);
    panel->ShowSystem(0);
    ASSERT_NE(panel->Picture(), nullptr);
    EXPECT_TRUE(Drawn(*panel)) << "the port's image";
    EXPECT_EQ(Rgb(*panel, 100, 248), 0u) << "below the port's square the picture stays black";
    const uint32_t middle = Rgb(*panel, 123, 123);
    panel->ShowSystem(1);
    EXPECT_EQ(Rgb(*panel, 123, 123), 0x000100u) << "no port";
    panel->ShowSystem(0);
    EXPECT_EQ(Rgb(*panel, 123, 123), middle);

    WharfholdDataWnd* bare = Panel(false);
    bare->ShowSystem(0);
    EXPECT_FALSE(Drawn(*bare)) << "without the session's sprites";
    bare->ShowSystem(-1);
    EXPECT_EQ(Rgb(*bare, 123, 123), 0u);
}

// The light: the default without a system; the star's light at the port's place in a
// session; the ambient level fixed per system; a pirate port's red.
TEST_F(WharfholdDataWndTest, ThePortsLightFollowsTheStarTheSystemAndThePirateFlag)
{
    const WharfholdDataWnd::PortLight fallback{};
    EXPECT_EQ(WharfholdDataWnd::LightFor(nullptr, nullptr), fallback);
    EXPECT_EQ(fallback.colour, 0xFFC0C0E0u);

    ClientStarSystem* kestrel = GetClientGalaxy()->GetStarSystem(0);
    ASSERT_NE(kestrel->GetWharfhold(), nullptr);
    Brisk::Rand::RNG seeded(0);
    const float ambient = 0.1f + seeded.Float(false);
    const WharfholdDataWnd::PortLight alone = WharfholdDataWnd::LightFor(kestrel, nullptr);
    EXPECT_FLOAT_EQ(alone.ambient, ambient);
    EXPECT_EQ(alone.colour, fallback.colour);
    EXPECT_FLOAT_EQ(alone.directionX, -50.0f);
    EXPECT_FLOAT_EQ(alone.intensity, 0.5f);
    EXPECT_NE(WharfholdDataWnd::LightFor(GetClientGalaxy()->GetStarSystem(1), nullptr).ambient, ambient)
        << "another system, another ambient level";
    Brisk::ReseedShared(77);
    const float expectedShared = Brisk::SharedRandomFloat();
    Brisk::ReseedShared(77);
    WharfholdDataWnd::LightFor(kestrel, nullptr);
    EXPECT_EQ(Brisk::SharedRandomFloat(), expectedShared) << "the shared generator is left alone";

    MakeSession(nullptr);
    const WharfholdDataWnd::PortLight lit = WharfholdDataWnd::LightFor(kestrel, &sessionAccess_.view);
    EXPECT_NEAR(lit.directionX, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(lit.directionY, std::sqrt(0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(lit.intensity, session_->Place().SolarIntensity(std::hypot(900.0f, 900.0f), kestrel->GetStarSize(),
                                                            kestrel->GetStarType()) + 0.1f);
    EXPECT_EQ(lit.colour, session_->PlaceSession().GetStarLightColor(0));
    EXPECT_FLOAT_EQ(lit.ambient, ambient);

    WharfholdData pirate = kestrel->GetWharfhold()->GetData();
    pirate.starBaseFlag = true;
    kestrel->GetWharfhold()->SetData(pirate);
    EXPECT_EQ(WharfholdDataWnd::LightFor(kestrel, &sessionAccess_.view).colour, 0xFFD30000u);
}

}  // namespace FileWharfholdDataWndTest
