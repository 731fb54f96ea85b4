#include "hud/panels/EnergyBar.h"
#include "net/PacketReader.h"
#include "protocol/messages/CombatMessages.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "tests/game/PacketFixture.h"
#include "tests/hud/HudPanelFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include "space/session/PlayerCondition.h"

namespace FileEnergyBarTest {
namespace {

// The fills' lit lengths: any fraction of a pixel lights a whole one, the warp gauge
// drops fractions, and a maximum or value of zero or less lights nothing.
TEST(EnergyBarFill, LitLengthsFromValues)
{
    struct Case {
        int32_t value, maximum, lit;
    };
    const Case bars[] = {
        {1, 1000, 1},     {0, 1000, 0},   {1000, 1000, 287}, {1001, 1000, 287}, {500, 1000, 144}, {999, 1000, 287},
        {998, 1000, 287}, {-5, 1000, 0},  {100, 0, 0},       {100, -20, 0},     {6000, 6000, 287}, {1, 2147483647, 0},
        {2147483647, 1, 287},
    };
    for (const Case& c : bars)
        EXPECT_EQ(EnergyBar::FillWidth(c.value, c.maximum, EnergyBar::kBarLength), c.lit) << c.value << " of " << c.maximum;
    const Case warps[] = {{500, 0, 75}, {999, 0, 149}, {1000, 0, 150}, {250000, 0, 150}, {0, 0, 0}, {-40, 0, 0}, {7, 0, 1}};
    for (const Case& c : warps)
        EXPECT_EQ(EnergyBar::WarpWidth(c.value), c.lit) << c.value;
}

class EnergyBarTest : public HudTest::HudPanelFixture {
protected:
    static constexpr int32_t kCentre = 512;
    // The gauge's whole area on the screen.
    static constexpr Brisk::Rect kArea {kCentre - 357, 0, kCentre + 357, 46};
};

// The energy is clamped to its maximum and to zero; shields and warp fuel are shown
// as they come.
TEST_F(EnergyBarTest, NumbersShowTheValues)
{
    EnergyBar* bar = Add(new EnergyBar(kCentre, 0, nullptr));
    bar->SetEnergy(-5);
    EXPECT_EQ(bar->GetEnergy(), 0);
    EXPECT_EQ(bar->EnergyText()->GetText(), "0");
    bar->SetEnergy(1001);
    EXPECT_EQ(bar->EnergyText()->GetText(), "1000");
    bar->SetShields(250, 100);
    EXPECT_EQ(bar->ShieldText()->GetText(), "250");
    bar->SetWarpFuel(1800);
    EXPECT_EQ(bar->WarpText()->GetText(), "1800");
}

// The gauge at given values: energy 1 of 1000 lights one pixel right of the cap,
// shields above their maximum light the whole left fill, the warp fuel half of each
// warp fill; the unlit parts show the empty track.
TEST_F(EnergyBarTest, DrawsTheFillsAtTheirValues)
{
    EnergyBar* bar = Add(new EnergyBar(kCentre, 0, nullptr));
    bar->SetEnergy(1);
    bar->SetShields(140, 100);
    bar->SetWarpFuel(500);
    DrawAll();
    const uint32_t energyLit = UiTest::FrameColor(0, 0xFF20C020u), energyTrack = UiTest::FrameColor(1, 0xFF20C020u);
    const int32_t right = kCentre + EnergyBar::kCapHalfWidth;
    // The energy number stands over the middle of the fill, so the fill is read at its far end.
    EXPECT_EQ(back_.Pixel(right, 15), energyLit);
    EXPECT_EQ(back_.Pixel(right + 1, 15), energyTrack);
    EXPECT_EQ(back_.Pixel(right + 286, 15), energyTrack);
    const uint32_t shieldLit = UiTest::FrameColor(0, 0xFF2060E0u);
    EXPECT_EQ(back_.Pixel(kCentre - EnergyBar::kCapHalfWidth - 287, 15), shieldLit);
    const uint32_t warpLit = UiTest::FrameColor(0, 0xFFA08020u), warpTrack = UiTest::FrameColor(1, 0xFFA08020u);
    EXPECT_EQ(back_.Pixel(kCentre + 10 + 74, 29), warpLit);
    EXPECT_EQ(back_.Pixel(kCentre + 10 + 75, 29), warpTrack);
    EXPECT_EQ(back_.Pixel(kCentre - 10 - 75, 29), warpLit);
    EXPECT_EQ(back_.Pixel(kCentre - 10 - 76, 29), warpTrack);
}

// The bar follows the session's own values: a session without a ship record has a
// shield maximum of 0, which draws an empty shield fill rather than dividing by it.
TEST_F(EnergyBarTest, FollowsTheSessionAndItsGolden)
{
    ArenaView session(Brisk::Rect {0, 0, 1024, 768}, ArenaView::Collaborators {});
    session.Condition().SetEnergy(731.4f);
    session.Condition().SetShields(300.0f, false);
    ASSERT_EQ(session.Condition().GetShieldBar().maximum, 0);
    ArenaSessionAccess access([&session] { return &session; });
    EnergyBar* bar = Add(new EnergyBar(kCentre, 0, &access.view));
    bar->SetWarpFuel(640);
    bar->Tick(0.0);
    EXPECT_EQ(bar->GetEnergy(), 731);
    EXPECT_EQ(bar->EnergyText()->GetText(), "731");
    EXPECT_EQ(bar->ShieldText()->GetText(), "300");
    DrawAll();
    const uint32_t shieldTrack = UiTest::FrameColor(1, 0xFF2060E0u);
    EXPECT_EQ(back_.Pixel(kCentre - EnergyBar::kCapHalfWidth - 1, 15), shieldTrack);
    ExpectGolden(kArea, "energy-bar.png");
}

// The ship status message's hostile figures through its handler into the gauge's
// numbers: shields held to what a ship can hold and never below zero, energy held to
// its maximum, and an energy that is no number leaving the last one shown.
TEST_F(EnergyBarTest, HostileShipStatusFiguresShowAsClampedNumbers)
{
    KvTest::TempDir dir(true);
    struct Case {
        uint32_t shields;
        uint32_t energyBits;
        const char* shownShields;
        const char* shownEnergy;
    };
    const uint32_t nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    const uint32_t infinity = std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity());
    const uint32_t huge = std::bit_cast<uint32_t>(3.0e38f);
    const Case cases[] = {
        {0x7FFFFFFFu, nan, "10000000", "600"},
        {0x80000000u, infinity, "0", "1000"},
        {0xFFFFFFFFu, infinity | 0x80000000u, "0", "0"},
        {250, huge, "250", "1000"},
        {0x7FFFFFFFu, huge | 0x80000000u, "10000000", "0"},
        {0x80000000u, 0x7FFFFFFFu, "0", "600"},
        {0x7FFFFFFFu, 0x80000000u, "10000000", "0"},
    };
    ArenaView session(Brisk::Rect {0, 0, 1024, 768}, ArenaView::Collaborators {});
    ArenaSessionAccess access([&session] { return &session; });
    EnergyBar* bar = Add(new EnergyBar(kCentre, 0, &access.view));
    auto status = [](uint32_t shields, uint32_t energyBits) {
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) {
            p.AddU32(0);
            p.AddU32(shields);
            p.AddU32(energyBits);
            p.AddU32(0);
            p.AddBool(false);
            p.AddBool(false);
            p.AddFloat(0.0f);
            p.AddFloat(0.0f);
        });
        PacketReader reader(body.data(), body.size());
        CombatMessages::HandleShipEquipment(reader);
    };
    for (const Case& c : cases) {
        // A sound status first, so that a figure left alone shows as the last one.
        status(80, std::bit_cast<uint32_t>(600.0f));
        bar->Tick(0.0);
        ASSERT_EQ(bar->EnergyText()->GetText(), "600");
        status(c.shields, c.energyBits);
        bar->Tick(0.0);
        EXPECT_EQ(bar->ShieldText()->GetText(), c.shownShields) << std::hex << c.shields << " " << c.energyBits;
        EXPECT_EQ(bar->EnergyText()->GetText(), c.shownEnergy) << std::hex << c.shields << " " << c.energyBits;
    }
}

}  // namespace
}  // namespace FileEnergyBarTest
