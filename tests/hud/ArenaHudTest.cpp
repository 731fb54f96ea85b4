// The heads-up display as the in-space session's `ArenaHud`: a real session and the
// HUD built beside it as the client builds them, the session driving the side bars
// for a duel and for spectating, the radar through its keys and the server's
// portraits, and the hardware-use bar through its keys.
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "hud/GameHud.h"
#include "hud/chat/StatusBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "net/PacketReader.h"
#include "protocol/roles/ShipClient.h"
#include "space/GObj.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/arena/ArenaInput.h"
#include "space/arena/GalaxyEditor.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/ShipFixtures.h"
#include "tests/hud/HudPanelFixture.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "space/session/PlayerCondition.h"

namespace FileArenaHudTest {
namespace {

constexpr int32_t kAltKey = 0x12;
constexpr int32_t kPlusKey = 107;
constexpr int32_t kMinusKey = 109;

class Named : public GObj {
public:
    Named(int32_t id, const std::string& name, float x, float y)
    {
        SetId(id);
        MutableState().objectType = 2;
        MutableState().typeName = name;
        SetPosition(x, y);
    }
};

// The ship record as the server's message fills it (slot 0 a nuke, 1 a negotiator,
// 2 a flak cannon), the player's ship in open space with full energy, the HUD built
// with a hardware bar of two bays, and the key map's hardware and radar actions on
// keys of their own.
class ArenaHudTest : public HudTest::HudPanelFixture {
protected:
    void SetUp() override
    {
        HudPanelFixture::SetUp();
        GameTest::ShipFields fields;
        fields.bays[0].kind = 1;
        fields.bays[1].kind = 2;
        fields.bays[2].kind = 6;
        fields.bays[3].kind = 10;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) { GameTest::WriteShipRecord(p, fields); });
        PacketReader reader(body.data(), body.size());
        ships_.record.ReadFromPacket(reader);
        session_->Step().SetGameConnected(true);
        player_ = new Named(5, "Me", 0.0f, 0.0f);
        session_->World().AddObject(player_);
        session_->World().SetPlayerShip(player_);
        session_->Condition().SetEnergy(1000.0f);

        GameHudSetup setup;
        setup.hudList = &manager_.List();
        setup.screens = &manager_;
        setup.options = &options_;
        setup.characterName = "Bob";
        setup.session = &sessionAccess_.view;
        setup.commands = &sessionAccess_.commands;
        // The owner's hooks as the client gives them: the key map's names (here the
        // code in brackets), its trade screen, its bays' details.
        setup.keyName = [this](int32_t action) { return "<" + std::to_string(keyMap_.GetPrimaryKey(action)) + ">"; };
        setup.isTradeOpen = [this] { return tradeOpen_; };
        setup.hardwareCharges = [this](int32_t slot) { return slot == 3 ? charges_ : 0; };
        hud_ = std::make_unique<GameHud>(setup);
        hud_->Build();
        hud_->GetShipPanels()->RebuildHardwareBar(16, 16);
        for (int32_t action = 12; action <= 24; ++action) {
            keyMap_.UnbindKey(KeyOf(action));
            keyMap_.SetPrimaryKey(action, KeyOf(action));
        }
    }
    void TearDown() override
    {
        hud_.reset();
        HudPanelFixture::TearDown();
    }

    static int32_t KeyOf(int32_t action) { return 0x2000 + action; }
    UseWnd& UseBar() { return *hud_->GetShipPanels()->GetUseBar(); }
    Radar& TheRadar() { return *hud_->GetRadar(); }
    // The six side bars' open states in the HUD's slot order.
    std::array<bool, 6> OpenBars()
    {
        std::array<bool, 6> open{};
        for (int slot = 0; slot < 6; ++slot)
            open[size_t(slot)] = hud_->Bars().IsOpen(HudBarStates::Slot(slot));
        return open;
    }
    void SetBars(const std::array<bool, 6>& open)
    {
        for (int slot = 0; slot < 6; ++slot)
            hud_->Bars().SetOpen(HudBarStates::Slot(slot), open[size_t(slot)]);
    }
    std::vector<int32_t> UsedSlots() const
    {
        std::vector<int32_t> slots;
        for (const std::vector<uint8_t>& frame : channel_.frames)
            if (frame.size() > 8 && (frame[2] | frame[3] << 8) == 28)
                slots.push_back(frame[8]);
        return slots;
    }

    ClientOptions options_;
    SessionTimers timers_;
    UiTest::ManualUiClock clock_;
    // The key map reads and writes its file in the working folder: a folder of its own.
    KvTest::TempDir folder_{true};
    KeyMap keyMap_;
    Brisk::ScopedService<KeyMap> keyMapInstalled_{keyMap_};
    KvTest::ShipRecordOnly ships_;
    Brisk::ScopedService<ShipClient> shipsInstalled_{ships_};
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> installedClient_{client_};
    std::unique_ptr<ArenaView> session_ =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768},
                                    ArenaView::Collaborators{.timers = &timers_, .pointer = &manager_, .keys = &keys_, .popups = &manager_});
    ArenaSessionAccess sessionAccess_{[this] { return session_.get(); }};
    Named* player_ = nullptr;
    std::unique_ptr<GameHud> hud_;
    bool tradeOpen_ = false;
    int32_t charges_ = 4;
};

// What the HUD's owner hands it reaches the hardware bar the ship record makes: the
// key map's key names in the hover texts, a compound mine's charges in its picture,
// and an open trade refusing every use with its reason and sending nothing.
TEST_F(ArenaHudTest, TheOwnersKeyNamesChargesAndTradeReachTheHardwareBar)
{
    UseWnd& bar = UseBar();
    StatusBar& status = *hud_->GetStatusBar();
    auto hover = [&](int32_t slot) {
        bar.OnMouseMove(30, 54 + UseWnd::kSlotStep * slot + 30);
        return status.GetMessage();
    };
    EXPECT_EQ(hover(0), "[<" + std::to_string(KeyOf(13)) + ">] Fire a Nuke");
    EXPECT_EQ(hover(2), "[<" + std::to_string(KeyOf(19)) + ">] Deploy a Flak Cannon");
    EXPECT_EQ(hover(3), "[<" + std::to_string(KeyOf(16)) + ">] Lay a Compound Mine");
    keyMap_.SetPrimaryKey(13, 0x75);
    EXPECT_EQ(hover(0), "[<117>] Fire a Nuke") << "the key map as it is now";

    // The compound mine's icon counts its charges down; the other kinds keep theirs.
    const std::pair<int32_t, int32_t> frames[] = {{9, 8}, {4, 8}, {3, 9}, {2, 10}, {1, 11}, {0, 12}, {-5, 12}};
    for (const auto& [charges, frame] : frames) {
        charges_ = charges;
        EXPECT_EQ(bar.IconFrameAt(3), frame) << charges;
        EXPECT_EQ(bar.IconFrameAt(0), 0) << charges;
    }

    tradeOpen_ = true;
    clock_.Advance(1000);
    EXPECT_FALSE(bar.UseHardware(0));
    EXPECT_EQ(status.GetMessage(), "Can't use hardware while in a trade. Use the trade list instead.");
    EXPECT_TRUE(UsedSlots().empty());
    EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), 1000.0f) << "nothing charged";
    tradeOpen_ = false;
    clock_.Advance(1000);
    EXPECT_TRUE(bar.UseHardware(0));
    EXPECT_EQ(UsedSlots(), (std::vector<int32_t>{0}));
}

TEST_F(ArenaHudTest, TheHardwareKeysUseTheBarsItems)
{
    struct Case {
        int32_t action;
        int32_t slot;  // -1: nothing used
    };
    const Case cases[] = {
        {13, 0},   // Fire Nuke
        {14, 1},   // Fire Negotiator
        {12, 0},   // Fire Any Missile: the nuke first
        {19, 2},   // Deploy Flak Cannon
        {18, 2},   // Deploy Any Cannon: no laser cannon, so the flak
        {15, -1},  // Lay Mine: none aboard
    };
    int64_t atMs = 1000;
    for (const Case& c : cases) {
        // Past the bar's pace between uses and the session's key repeat guard, with
        // the energy each use pays.
        clock_.Advance(1000);
        atMs += 1000;
        session_->Condition().SetEnergy(1000.0f);
        const size_t before = UsedSlots().size();
        EXPECT_FALSE(session_->Input().OnKeyDownAt(KeyOf(c.action), atMs)) << "the key goes on to the chat line";
        const std::vector<int32_t> used = UsedSlots();
        if (c.slot < 0) {
            EXPECT_EQ(used.size(), before) << c.action;
        } else {
            ASSERT_EQ(used.size(), before + 1) << c.action;
            EXPECT_EQ(used.back(), c.slot) << c.action;
        }
    }
}

TEST_F(ArenaHudTest, TheRadarKeysPickItsModeAndAltPlusAndMinusZoomIt)
{
    int64_t atMs = 1000;
    for (int32_t mode : {3, 2, 1, 0}) {
        atMs += 1000;
        EXPECT_TRUE(session_->Input().OnKeyDownAt(KeyOf(21 + mode), atMs));
        EXPECT_EQ(TheRadar().GetMode(), mode);
        EXPECT_EQ(session_->Modes().GetRadarPanel(), mode) << "the radar reports its panel to the session";
    }
    const int32_t zoom = TheRadar().Zoom().SpaceIndex();
    ASSERT_GT(zoom, 0);
    EXPECT_FALSE(session_->Input().OnKeyDownAt(kPlusKey, atMs += 1000)) << "without Alt: not the radar's";
    EXPECT_EQ(TheRadar().Zoom().SpaceIndex(), zoom);
    keys_.held.insert(kAltKey);
    EXPECT_TRUE(session_->Input().OnKeyDownAt(kMinusKey, atMs += 1000));
    EXPECT_EQ(TheRadar().Zoom().SpaceIndex(), zoom - 1);
    EXPECT_TRUE(session_->Input().OnKeyDownAt(kPlusKey, atMs += 1000));
    EXPECT_EQ(TheRadar().Zoom().SpaceIndex(), zoom);
}

TEST_F(ArenaHudTest, ADuelSetsTheSideBarsAndShowsItsClockAndItsEndClosesThem)
{
    session_->World().AddObject(new Named(42, "Rival", 300.0f, 0.0f));
    SetBars({false, false, false, false, false, false});
    UseBar().SetVisibleCount(1);

    session_->Condition().StartDuel(42);
    // Slots: name, location, credits, experience, cargo, quick buttons.
    EXPECT_EQ(OpenBars(), (std::array<bool, 6>{false, true, true, false, true, true}));
    EXPECT_EQ(UseBar().GetShownBays(), 0) << "the hardware bar folds away";
    EXPECT_EQ(hud_->GetCharacterBars().name->GetText(), "Dueling: Rival");
    EXPECT_EQ(hud_->GetCharacterBars().expRep->GetText(), "Duel Clock 1:00");

    // 1.25 s later the clock shows 58 whole seconds.
    for (int i = 0; i < 6; ++i)
        session_->Step().FixedStep(0.25);
    EXPECT_EQ(hud_->GetCharacterBars().expRep->GetText(), "Duel Clock 0:58");

    session_->Condition().EndDuel();
    EXPECT_EQ(OpenBars(), (std::array<bool, 6>{}));
    EXPECT_EQ(UseBar().GetShownBays(), UseBar().GetBayCount()) << "every hardware item shows";
}

TEST_F(ArenaHudTest, TheDuelClockShowsMinutesAndTwoDigitSeconds)
{
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{125.7, "Duel Clock 2:05"}, {60.0, "Duel Clock 1:00"}, {9.99, "Duel Clock 0:09"},
                          {-3.0, "Duel Clock 0:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerCondition::DuelClockText(c.seconds), c.text) << c.seconds;
}

TEST_F(ArenaHudTest, SpectatingOpensAllButTheQuickButtonsAndPutsTheBarsBackAfter)
{
    const std::array<bool, 6> before = {false, true, false, true, false, true};
    SetBars(before);
    UseBar().SetVisibleCount(1);

    session_->Modes().SetSpectateMode(true);
    EXPECT_EQ(OpenBars(), (std::array<bool, 6>{true, true, true, true, true, false}));
    EXPECT_EQ(UseBar().GetShownBays(), 0);
    session_->Modes().SetSpectateMode(false);
    EXPECT_EQ(OpenBars(), before);
    EXPECT_EQ(UseBar().GetShownBays(), 1);

    // The editor's mode switches the bars the same way and leaves the ship in view.
    session_->Editor().SetEditMode(true);
    EXPECT_EQ(OpenBars(), (std::array<bool, 6>{true, true, true, true, true, false}));
    EXPECT_EQ(session_->World().PlayerShip(), player_);
    session_->Editor().SetEditMode(false);
    EXPECT_EQ(OpenBars(), before);
}

TEST_F(ArenaHudTest, ANewPortraitSwitchesTheRadarToItForThreeSecondsAtMostEvery30)
{
    struct Case {
        int64_t atMs;
        uint32_t layers;
        bool switches;
    };
    // Portrait 3 with a layer mask; the sums are 3 + layers.
    const Case cases[] = {
        {100000, 1, true},
        {120000, 2, false},  // within 30 s of the last switch
        {131000, 1, false},  // the same sum as that switch
        {131000, 2, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(TheRadar().GetMode(), Radar::kSystemRadar);
        session_->Modes().UpdateRadarCounts(3, c.layers, 0, c.atMs);
        EXPECT_TRUE(TheRadar().IsPortraitShown()) << "shown in its panel in every case";
        EXPECT_EQ(TheRadar().GetMode(), c.switches ? Radar::kPortrait : Radar::kSystemRadar) << c.atMs;
        if (!c.switches)
            continue;
        for (int i = 0; i < 11; ++i)
            session_->Step().FixedStep(0.25);
        EXPECT_EQ(TheRadar().GetMode(), Radar::kPortrait) << "still within 3 s";
        session_->Step().FixedStep(0.25);
        EXPECT_EQ(TheRadar().GetMode(), Radar::kSystemRadar) << "back to the panel it had";
        EXPECT_EQ(session_->Modes().GetRadarPanel(), Radar::kSystemRadar);
    }
}

}  // namespace
}  // namespace FileArenaHudTest
