// The hardware-use bar's biodome kit on a planet surface, through the HUD and a real
// session as the client builds them: the first use stands a translucent prop dome
// on the grid under the pointer, the session's click into the world confirms the
// place and the request carries it, the server's new dome there ends the placement.
// Beside it the rest of the use rules that need the session: the abandoned planet,
// the missiles the bar launches itself and the mine-deployment stamp.
#include "client/settings/ClientOptions.h"
#include "space/arena/ViewCamera.h"
#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColony.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "hud/GameHud.h"
#include "hud/chat/StatusBar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/UseWnd.h"
#include "net/GameMessageType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/roles/ShipClient.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/arena/ArenaInput.h"
#include "space/weapons/GBiodome.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/ShipFixtures.h"
#include "tests/game/WorldWriters.h"
#include "tests/hud/HudPanelFixture.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerShipLink.h"

namespace FileUseWndPlacementTest {
namespace {

constexpr uint32_t kSystem = 2;
constexpr uint16_t kStandingDome = 23;

class Pilot : public GObj {
public:
    Pilot(float x, float y)
    {
        SetId(5);
        MutableState().objectType = 2;
        SetPosition(x, y);
    }
};

// One use request as the server reads it.
struct UseRequest {
    int32_t slot = -1;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t projectile = 0;
};

// The player's ship on the surface of planet 0 of a star system at (1000, 1300), the
// camera on it at zoom 1; the ship record's slots 0 a biodome kit, 1 a mine, 2 a nuke,
// 3 a negotiator; the HUD with its hardware bar over a session connected to a
// recording channel; the server's object records go through the real handlers.
class UseWndPlacementTest : public HudTest::HudPanelFixture {
protected:
    void SetUp() override
    {
        HudPanelFixture::SetUp();
        ProtocolHandlers::AttachAll(dispatcher_);
        ClientGalaxy& galaxy = ResetClientGalaxy();
        ASSERT_TRUE(galaxy.CreateStarSystems(4));
        BuildPacket record(12, PacketForm::Plain);
        WorldTest::WriteSystemRecord(record, WorldTest::SystemSpec{.id = int(kSystem), .name = "Vega"});
        std::vector<uint8_t> bytes = WorldTest::BodyBytes(record);
        PacketReader systemReader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(int(kSystem))->ReadFromPacket(systemReader));
        BuildPacket planets(13, PacketForm::Plain);
        WorldTest::WritePlanetList(planets, WorldTest::SamplePlanets(), nullptr, {});
        bytes = WorldTest::BodyBytes(planets);
        PacketReader planetReader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(int(kSystem))->ReadPlanetsFromPacket(planetReader));
        planet_ = galaxy.GetStarSystem(int(kSystem))->GetPlanet(0);
        ASSERT_NE(planet_, nullptr);

        GameTest::ShipFields fields;
        fields.bays[0].kind = 5;
        fields.bays[1].kind = 3;
        fields.bays[2].kind = 1;
        fields.bays[3].kind = 2;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) { GameTest::WriteShipRecord(p, fields); });
        PacketReader reader(body.data(), body.size());
        ships_.record.ReadFromPacket(reader);

        session_->Step().SetGameConnected(true);
        session_->PlaceSession().EnterSurface(galaxy.GetStarSystem(int(kSystem)), 0, 255, 0);
        ASSERT_TRUE(session_->IsOnSurface());
        pilot_ = new Pilot(1000.0f, 1300.0f);
        session_->World().AddObject(pilot_);
        session_->World().SetPlayerShip(pilot_);
        session_->Condition().SetEnergy(1000.0f);
        auto camera = std::make_unique<GCamera>(1024, 768);
        camera->SetCenter(1000.0f, 1300.0f);
        camera->SetZoom(1.0f);
        session_->Camera().SetCamera(std::move(camera));

        GameHudSetup setup;
        setup.hudList = &manager_.List();
        setup.options = &options_;
        setup.characterName = "Bob";
        setup.session = &sessionAccess_.view;
        setup.commands = &sessionAccess_.commands;
        hud_ = std::make_unique<GameHud>(setup);
        hud_->Build();
        hud_->GetShipPanels()->RebuildHardwareBar(8, 8);
    }
    void TearDown() override
    {
        hud_.reset();
        session_.reset();
        DestroyClientGalaxy();
        HudPanelFixture::TearDown();
    }

    UseWnd& Bar() { return *hud_->GetShipPanels()->GetUseBar(); }
    // The bar's tick, as the HUD list runs it each frame.
    void Frame() { Bar().Tick(0.016); }
    // A left click of the session's own, at a screen point no window took.
    bool ClickWorld(int32_t x, int32_t y)
    {
        session_->Input().OnLButtonDown(x, y);
        return session_->Input().OnLButtonUp(x, y);
    }
    // The far corner of the 128-unit cell the pointer is over.
    Brisk::Vector2 CornerUnder(int32_t x, int32_t y) const
    {
        const Brisk::Vector2 world = session_->Camera().ScreenToWorld(x, y);
        return Brisk::Vector2((std::trunc(world.x / 128.0f) + 1.0f) * 128.0f, (std::trunc(world.y / 128.0f) + 1.0f) * 128.0f);
    }
    std::vector<UseRequest> Uses() const
    {
        std::vector<UseRequest> uses;
        for (const std::vector<uint8_t>& frame : channel_.frames) {
            if (frame.size() < 4 || (frame[2] | frame[3] << 8) != 28)
                continue;
            // Type, the clock, the slot, five floats, the projectile's id.
            EXPECT_EQ(frame.size(), 4u + 4 + 1 + 20 + 4);
            if (frame.size() < 33)
                continue;
            UseRequest use;
            use.slot = frame[8];
            std::memcpy(&use.x, &frame[9], 4);
            std::memcpy(&use.y, &frame[13], 4);
            use.projectile = uint32_t(frame[29]) | uint32_t(frame[30]) << 8 | uint32_t(frame[31]) << 16 | uint32_t(frame[32]) << 24;
            uses.push_back(use);
        }
        return uses;
    }
    // The server's record of a standing dome at a point.
    void ServerMakesDome(uint32_t id, const Brisk::Vector2& place)
    {
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) {
            p.AddU32(0);
            p.AddU16(12);
            p.AddU32(id);
            p.AddU16(kStandingDome);
            for (float value : {place.x, place.y, 0.0f, 0.0f, 0.0f})
                p.AddFloat(value);
            p.AddU32(77);
            p.AddU32(3);
            p.AddFloat(0.0f);
            p.AddU32(0);
        });
        PacketReader reader(body.data(), body.size());
        ASSERT_TRUE(dispatcher_.Dispatch(uint16_t(GameMessage::NewObject), reader));
    }
    bool IsFixedBody(const GObj* object) const
    {
        const auto& bodies = session_->ShipLink().FixedBodies();
        return std::find(bodies.begin(), bodies.end(), object) != bodies.end();
    }

    ClientOptions options_;
    SessionTimers timers_;
    UiTest::ManualUiClock clock_;
    MessageDispatcher dispatcher_;
    KvTest::ShipRecordOnly ships_;
    Brisk::ScopedService<ShipClient> shipsInstalled_{ships_};
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> installedClient_{client_};
    std::unique_ptr<ArenaView> session_ =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers_});
    ArenaSessionAccess sessionAccess_{[this] { return session_.get(); }};
    ClientPlanet* planet_ = nullptr;
    Pilot* pilot_ = nullptr;
    std::unique_ptr<GameHud> hud_;
};

}  // namespace

TEST_F(UseWndPlacementTest, TheKitPlacesItsDomeWhereTheClickConfirmsAndTheServersDomeEndsIt)
{
    session_->Flight().SetEnterMode(true);
    MoveTo(600, 420);
    EXPECT_TRUE(Bar().UseHardware(0)) << "placing starts";
    EXPECT_TRUE(Bar().IsPlacing());
    EXPECT_TRUE(Uses().empty()) << "nothing is sent before the place is chosen";
    EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), 1000.0f);
    EXPECT_EQ(session_->Modes().GetLastHardwareKind(), 5);

    // The prop: a translucent dome of its own type on the cell's far corner, no body
    // the ship could bump into, and it follows the pointer.
    const GBiodome* prop = Bar().GetPlacementProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->GetTypeName(), "Placement prop dome");
    EXPECT_EQ(prop->State().objectType, 12);
    EXPECT_FALSE(IsFixedBody(prop));
    EXPECT_FALSE(prop->IsEnterable(false));
    Brisk::Vector2 corner = CornerUnder(600, 420);
    EXPECT_FLOAT_EQ(prop->GetX(), corner.x);
    EXPECT_FLOAT_EQ(prop->GetY(), corner.y);
    MoveTo(380, 300);
    Frame();
    corner = CornerUnder(380, 300);
    ASSERT_NE(corner.x, CornerUnder(600, 420).x);
    EXPECT_FLOAT_EQ(prop->GetX(), corner.x);
    EXPECT_FLOAT_EQ(prop->GetY(), corner.y);

    // The click into the world confirms: the request carries the place, the kit's
    // energy is paid and Enter Mode goes off; the prop stays until the dome stands.
    clock_.Advance(1000);
    EXPECT_TRUE(ClickWorld(380, 300));
    std::vector<UseRequest> uses = Uses();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].slot, 0);
    EXPECT_FLOAT_EQ(uses[0].x, corner.x);
    EXPECT_FLOAT_EQ(uses[0].y, corner.y);
    EXPECT_EQ(uses[0].projectile, 0u);
    EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), 600.0f);
    EXPECT_FALSE(session_->Flight().IsEnterModeOn());
    EXPECT_TRUE(Bar().IsPlacing());

    // A dome elsewhere changes nothing; the server's dome within 256 ends it.
    ServerMakesDome(900, Brisk::Vector2(corner.x + 400.0f, corner.y));
    EXPECT_TRUE(Bar().IsPlacing());
    ServerMakesDome(901, Brisk::Vector2(corner.x + 100.0f, corner.y - 100.0f));
    EXPECT_FALSE(Bar().IsPlacing());
    EXPECT_EQ(Bar().GetPlacementProp(), nullptr);
    EXPECT_TRUE(prop->State().removed) << "the prop left the session";
    EXPECT_NE(session_->World().FindObjectById(901, false, false), nullptr) << "the real dome stands";

    // Without placing, a click into the world is the session's own again.
    EXPECT_FALSE(Bar().ConfirmPlacementClick());
}

// The ways a placement ends without a dome, or is refused.
TEST_F(UseWndPlacementTest, ASecondUseCancelsAFarPlaceIsRefusedAndADroppedPropEndsIt)
{
    // A second use of the kit without a click takes the prop away.
    MoveTo(540, 400);
    ASSERT_TRUE(Bar().UseHardware(0));
    const GBiodome* prop = Bar().GetPlacementProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(Bar().UseHardware(0));
    EXPECT_FALSE(Bar().IsPlacing());
    EXPECT_TRUE(prop->State().removed);
    EXPECT_TRUE(Uses().empty());

    // A place more than 512 from the ship: refused with the chat's status line, the
    // placement still on.
    ASSERT_TRUE(Bar().UseHardware(0));
    MoveTo(1000, 60);
    Frame();
    ASSERT_GT(std::hypot(CornerUnder(1000, 60).x - 1000.0f, CornerUnder(1000, 60).y - 1300.0f), 512.0f);
    EXPECT_TRUE(ClickWorld(1000, 60)) << "the click is the placement's";
    EXPECT_TRUE(Uses().empty());
    EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), 1000.0f);
    EXPECT_TRUE(Bar().IsPlacing());

    // A docked screen over the view: the click is not the placement's.
    session_->Place().SetDockedScreenUp(true);
    EXPECT_FALSE(Bar().ConfirmPlacementClick());
    session_->Place().SetDockedScreenUp(false);

    // The session drops every object (a new location): the placement ends with its prop.
    ASSERT_NE(Bar().GetPlacementProp(), nullptr);
    session_->PlaceSession().ClearObjects(false);
    Frame();
    EXPECT_FALSE(Bar().IsPlacing());
    EXPECT_EQ(Bar().GetPlacementProp(), nullptr);
}

// A prop outlives no bar: a new bar for a new slot count takes the old one's prop away.
TEST_F(UseWndPlacementTest, ANewBarTakesTheOldPropAway)
{
    ASSERT_TRUE(Bar().UseHardware(0));
    const GBiodome* prop = Bar().GetPlacementProp();
    ASSERT_NE(prop, nullptr);
    hud_->GetShipPanels()->RebuildHardwareBar(16, 16);
    EXPECT_TRUE(prop->State().removed);
    EXPECT_FALSE(Bar().IsPlacing());
}

// Mines and cannons stay off an abandoned colony's planet; a mine laid elsewhere
// stamps the session's mine-deployment time.
TEST_F(UseWndPlacementTest, AnAbandonedPlanetRefusesMinesAndALaidMineIsStamped)
{
    planet_->EnsureColony().MutableData().abandoned = true;
    EXPECT_FALSE(Bar().UseHardware(1));
    ASSERT_NE(hud_->GetStatusBar(), nullptr);
    EXPECT_EQ(hud_->GetStatusBar()->GetMessage(), "You cannot deploy mines or cannons on an abandoned planet.");
    EXPECT_TRUE(Uses().empty());
    EXPECT_FLOAT_EQ(session_->Condition().GetEnergy(), 1000.0f);
    EXPECT_EQ(session_->Modes().GetMineDeploymentMs(), 0);

    planet_->EnsureColony().MutableData().abandoned = false;
    clock_.Advance(1000);
    const int64_t before = session_->Modes().GetMineDeploymentMs();
    ASSERT_TRUE(Bar().UseHardware(1));
    EXPECT_GT(session_->Modes().GetMineDeploymentMs(), before);
    EXPECT_EQ(session_->Modes().GetLastHardwareKind(), 3);
    ASSERT_EQ(Uses().size(), 1u);
    EXPECT_EQ(Uses()[0].projectile, 0u);
}

// A nuke and a negotiator fly at once from the ship, and the request names the
// missile the client made.
TEST_F(UseWndPlacementTest, MissilesFlyAtOnceAndTheRequestNamesThem)
{
    for (int32_t slot : {2, 3}) {
        clock_.Advance(1000);
        session_->Condition().SetEnergy(1000.0f);
        const size_t before = Uses().size();
        ASSERT_TRUE(Bar().UseHardware(slot)) << slot;
        const std::vector<UseRequest> uses = Uses();
        ASSERT_EQ(uses.size(), before + 1) << slot;
        const uint32_t id = uses.back().projectile;
        ASSERT_GE(id, uint32_t(GObj::kFirstClientId)) << slot;
        const GObj* missile = session_->World().FindObjectById(int32_t(id), false, false);
        ASSERT_NE(missile, nullptr) << slot;
        EXPECT_TRUE(missile->Traits().bullet) << slot;
        EXPECT_FLOAT_EQ(missile->GetX(), 1000.0f) << slot;
        EXPECT_FLOAT_EQ(missile->GetY(), 1300.0f) << slot;
    }
}

}  // namespace FileUseWndPlacementTest
