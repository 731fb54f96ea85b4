#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "hud/panels/UseWnd.h"
#include "net/PacketReader.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/GObj.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/ShipFixtures.h"
#include "tests/hud/HudPanelFixture.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "space/session/PlayerCondition.h"

namespace FileUseWndTest {
namespace {

int32_t FrameType(const std::vector<uint8_t>& frame)
{
    return frame.size() < 4 ? -1 : frame[2] | frame[3] << 8;
}

class Placed : public GObj {
public:
    Placed(int32_t type, float x, float y)
    {
        MutableState().objectType = type;
        SetPosition(x, y);
    }
};

// The hardware bar over a real session and the ship record the server's message
// fills: slot 0 a nuke, 1 a negotiator, 2 a flak cannon, 3 a passenger, the rest
// empty; the clock is the test's.
class UseWndTest : public HudTest::HudPanelFixture {
protected:
    void SetUp() override
    {
        HudPanelFixture::SetUp();
        GameTest::ShipFields fields;
        fields.bays[0].kind = 1;
        fields.bays[1].kind = 2;
        fields.bays[2].kind = 6;
        fields.bays[3].kind = 9;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) { GameTest::WriteShipRecord(p, fields); });
        PacketReader reader(body.data(), body.size());
        ship_.ReadFromPacket(reader);
        session_->Step().SetGameConnected(true);
        player_ = new Placed(2, 100.0f, 200.0f);
        session_->World().AddObject(player_);
        session_->World().SetPlayerShip(player_);
        session_->Condition().SetEnergy(1000.0f);
    }
    UseWnd* Make(int32_t slots, int32_t shown)
    {
        return Add(new UseWnd(UseWndSetup {.slotCount = slots,
                                           .initialSlots = shown,
                                           .session = &sessionAccess_.view, .commands = &sessionAccess_.commands,
                                           .ship = &ship_,
                                           .keyName = [](int32_t action) { return "K" + std::to_string(action); },
                                           .status = [this](const std::string& text, bool refusal) {
                                               if (refusal)
                                                   refusals_.push_back(text);
                                           },
                                           .clockMs = [this] { return now_; }}));
    }

    ClientShip ship_;
    SessionTimers timers_;
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> installedClient_ {client_};
    std::unique_ptr<ArenaView> session_ =
        std::make_unique<ArenaView>(Brisk::Rect {0, 0, 1024, 768}, ArenaView::Collaborators {.timers = &timers_});
    ArenaSessionAccess sessionAccess_{[this] { return session_.get(); }};
    Placed* player_ = nullptr;
    int64_t now_ = 100000;
    std::vector<std::string> refusals_;
};

// The pace: 350 ms between any two uses, 600 ms for one slot; refused silently.
// Each accepted use sends request 28 with the slot and charges its energy.
TEST_F(UseWndTest, PaceEnergyAndTheRequest)
{
    UseWnd* bar = Make(8, 8);
    EXPECT_TRUE(bar->UseHardware(2));  // flak in space: 400
    EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), 600.0f);
    now_ += 349;
    EXPECT_FALSE(bar->UseHardware(3));
    now_ += 1;
    EXPECT_TRUE(bar->UseHardware(3));  // the passenger costs nothing
    EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), 600.0f);
    now_ += 350;
    EXPECT_FALSE(bar->UseHardware(3));  // 350 since any use, but only 350 of its own 600
    now_ += 250;
    EXPECT_TRUE(bar->UseHardware(3));
    EXPECT_TRUE(refusals_.empty());
    ASSERT_EQ(channel_.frames.size(), 3u);
    EXPECT_EQ(FrameType(channel_.frames[0]), 28);
    EXPECT_EQ(channel_.frames[0].at(8), 2);  // after the clock: the slot
    EXPECT_EQ(channel_.frames[1].at(8), 3);
}

// The energy rule, as a table: the use needs more energy than it costs.
TEST_F(UseWndTest, EnergyMustExceedTheCost)
{
    struct Case {
        float energy;
        int32_t slot;
        bool accepted;
        float left;
    };
    const Case cases[] = {{400.0f, 0, false, 400.0f}, {401.0f, 0, true, 1.0f}, {300.0f, 1, false, 300.0f}, {301.0f, 1, true, 1.0f}};
    for (const Case& c : cases) {
        UseWnd* bar = Make(8, 8);
        refusals_.clear();
        now_ += 1000;
        session_->Condition().SetEnergy(c.energy);
        EXPECT_EQ(bar->UseHardware(c.slot), c.accepted) << c.energy;
        EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), c.left) << c.energy;
        if (!c.accepted) {
            ASSERT_EQ(refusals_.size(), 1u);
            EXPECT_EQ(refusals_[0], "We need " + std::to_string(c.slot == 0 ? 400 : 300) + " energy to use that hardware.");
        }
    }
    // Any missile: the nuke refused for its 400, the negotiator fires for 300.
    UseWnd* bar = Make(8, 8);
    now_ += 1000;
    session_->Condition().SetEnergy(350.0f);
    EXPECT_TRUE(bar->FireAnyMissile());
    EXPECT_EQ(bar->GetLastUsedKind(), 2);
    EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), 50.0f);
}

// Mines and cannons keep away from warp tunnels in space.
TEST_F(UseWndTest, NoCannonsNearAWarpTunnel)
{
    session_->World().AddObject(new Placed(3, 100.0f + 1299.0f, 200.0f));
    UseWnd* bar = Make(8, 8);
    EXPECT_FALSE(bar->DeployFlakCannon());
    ASSERT_EQ(refusals_.size(), 1u);
    EXPECT_EQ(refusals_[0], "You cannot deploy mines or cannons too near a warp tunnel.");
    EXPECT_TRUE(channel_.frames.empty());
}

// The server's slot count is bounded: 64 slots in 8 bays at most; the last bay of 20
// slots holds 4; the tabs open and close bays.
TEST_F(UseWndTest, BaysAreBoundedAndTabbed)
{
    UseWnd* huge = Make(5000, 5000);
    EXPECT_EQ(huge->GetSlotCount(), 64);
    EXPECT_EQ(huge->GetBayCount(), 8);
    EXPECT_EQ(huge->GetBayTab(8), nullptr);
    EXPECT_EQ(huge->KindAt(4000), 0);
    EXPECT_FALSE(huge->UseHardware(4000));
    UseWnd* negative = Make(-3, -3);
    EXPECT_EQ(negative->GetBayCount(), 0);

    UseWnd* bar = Make(20, 0);
    EXPECT_EQ(bar->GetBayCount(), 3);
    EXPECT_FALSE(bar->HasVisibleItems());
    bar->OnCommand(bar->GetBayTab(2)->GetID());
    EXPECT_EQ(bar->GetShownBays(), 3);
    EXPECT_TRUE(bar->IsExpanded());
    EXPECT_EQ(bar->GetBayTab(1)->GetX(), 67 * 2);
    EXPECT_EQ(bar->SlotAt(67 * 2 + 10, 54 + 33 * 2 + 68 * 3 + 10), 19);
    EXPECT_EQ(bar->SlotAt(67 * 2 + 10, 54 + 33 * 2 + 68 * 3 - 2), -1);
    bar->OnCommand(bar->GetBayTab(0)->GetID());
    EXPECT_EQ(bar->GetShownBays(), 0);
    EXPECT_EQ(bar->GetBayTab(2)->GetX(), 0);

    // Hover texts carry the key's name; the compound mine's icon counts its charges.
    EXPECT_EQ(bar->HoverText(1), "[K13] Fire a Nuke");
    EXPECT_EQ(bar->HoverText(4), "Deploy a Beacon");
    EXPECT_EQ(bar->HoverText(8), "");
    EXPECT_EQ(UseWnd::IconFrame(10, 7), 8);
    EXPECT_EQ(UseWnd::IconFrame(10, 1), 11);
    EXPECT_EQ(UseWnd::IconFrame(10, 0), 12);
    EXPECT_EQ(UseWnd::EnergyCost(6, true), 150);
    EXPECT_EQ(UseWnd::EnergyCost(6, false), 400);
    EXPECT_EQ(UseWnd::EnergyCost(9, false), 0);
}

// A click on a shown icon uses it.
TEST_F(UseWndTest, ClickUsesTheIcon)
{
    Make(8, 8);
    Click(20, 54 + 68 * 2 + 20);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0].at(8), 2);
}

}  // namespace
}  // namespace FileUseWndTest
