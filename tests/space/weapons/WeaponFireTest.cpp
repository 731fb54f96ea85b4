// Weapon fire through the real session: the player's hardware slots, the fire
// request they send, the server's fire events with their shots, beams and fans, the
// U.N. refusals, missiles and the damage of a shot that hits the player's ship. The
// requests go to a recording channel; the sounds to a recording sound slot.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/weapons/WeaponFire.h"
#include "space/session/SessionAdapter.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/SoundEffects.h"
#include "game/records/ClientShip.h"
#include "game/tables/WeaponTuning.h"
#include "net/ClientServerTCPSocket.h"
#include "net/GameRequestType.h"
#include "net/PacketReader.h"
#include "net/RequestCoding.h"
#include "protocol/messages/CombatMessages.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "protocol/roles/ShipClient.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/weapons/GBiodome.h"
#include "space/weapons/GBullet.h"
#include "space/weapons/GMissile.h"
#include "space/weapons/GPlasmaBeam.h"
#include "space/weapons/ShotFan.h"
#include "tests/net/TestGameClient.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"
#include "tools/servers/GameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerShipLink.h"

namespace FileWeaponFireTest {
namespace {

constexpr int32_t kShipId = 7;
constexpr int32_t kOtherId = 20;

class RecordingSounds : public SoundEffects {
public:
    void PlaySound(int soundId, int level) override { played.emplace_back(soundId, level); }
    std::vector<std::pair<int, int>> played;

private:
    Brisk::ScopedService<SoundEffects> installed_{*this};
};

// One request as the server reads it: its type and its body.
struct Request {
    uint16_t type = 0;
    std::vector<uint8_t> body;
};

class WeaponFireTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ships.record.SetModel(1);
        ships.record.SetModeLevel(3.0f);
        view->Step().SetGameConnected(true);
        ship = new GObj;
        ship->SetId(kShipId);
        ship->MutableState().team = 3;
        ship->SetPosition(100.0f, 50.0f);
        ship->SetVelocity(10.0f, -20.0f);
        ship->SetHeading(32.0f, true);
        view->World().SetPlayerShip(ship);
        view->World().SetPlayerShipId(kShipId);
        view->World().AddObject(ship);
    }

    void Arm(std::vector<ClientShip::Equipment> weapons)
    {
        ships.record.SetModules(std::move(weapons));
        ships.record.AssignWeaponSlots();
    }
    GOtherShip& AddOther(const Brisk::Vector2& at)
    {
        auto* other = new GOtherShip(at, Brisk::Vector2(0.0f, 0.0f), 0.0f);
        other->SetId(kOtherId);
        other->MutableState().team = 9;
        view->World().AddObject(other);
        return *other;
    }
    std::vector<Request> Requests() const
    {
        std::vector<Request> requests;
        for (const std::vector<uint8_t>& frame : channel.frames)
            requests.push_back(Request{uint16_t(frame[2] | frame[3] << 8), std::vector<uint8_t>(frame.begin() + 4, frame.end())});
        return requests;
    }
    std::vector<GBullet*> Shots() const
    {
        std::vector<GBullet*> shots;
        view->World().Registry().ForEachListed(ShotList::Bullets, [&](GObj& object) {
            if (auto* shot = dynamic_cast<GBullet*>(&object))
                shots.push_back(shot);
            return true;
        });
        return shots;
    }
    WeaponFire::FireEvent ServerEvent(int32_t item, int32_t mount) const
    {
        return WeaponFire::FireEvent{.itemCode = item,
                                    .shooterId = kOtherId,
                                    .team = 9,
                                    .position = Brisk::Vector2(500.0f, 500.0f),
                                    .velocity = Brisk::Vector2(0.0f, -300.0f),
                                    .heading = 2.0f,
                                    .fromServer = true,
                                    .mount = mount,
                                    .stamp = 100};
    }
    WeaponFire::FireEvent OwnEvent(int32_t item, int32_t mount) const
    {
        return WeaponFire::FireEvent{.itemCode = item,
                                    .shooterId = kShipId,
                                    .team = 3,
                                    .position = ship->GetPosition(),
                                    .velocity = ship->GetVelocity(),
                                    .heading = ship->State().heading,
                                    .fromServer = false,
                                    .mount = mount};
    }
    void HoldSlot(PlayerFlight::ControlAction action, bool held)
    {
        ControlSnapshot input;
        if (held)
            input.Hold(action);
        view->Step().TakeInput(input);
    }

    std::vector<MovementReport> outbox;
    SessionTimers timers;
    ProtocolTest::RecordingChannel channel;
    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> installedShips{ships};
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    RecordingSounds sounds;
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(
        Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.controlOutbox = &outbox, .timers = &timers});
    GObj* ship = nullptr;
};

// The server's combat messages as the session adapter takes them, on the same real
// session and recordings.
class SessionAdapterCombatTest : public WeaponFireTest {};

// The fire key fires the first weapon at once: the shot shows before the server
// answers, the fire request carries mount 0 and where the ship is, the gun's energy
// is paid, and the key held down fires again each time the gun's interval runs out.
TEST_F(WeaponFireTest, TheFireKeySendsTheFireRequestPaysEnergyAndRepeatsAtTheGunsInterval)
{
    struct Case {
        int32_t item;
        float cost;
        float interval;
    };
    // Plasma Shooter, Fusion Blaster, Explosive Charge.
    for (const Case c : {Case{11, 40.0f, 0.2f}, Case{12, 70.0f, 0.2f}, Case{13, 300.0f, 0.4f}}) {
        // The key up and the last gun's interval run out.
        HoldSlot(PlayerFlight::kActionSlot1, false);
        view->Flight().InSpaceStep(0.25);
        view->Flight().InSpaceStep(0.25);
        channel.frames.clear();
        Arm({{c.item, 1}});
        view->Condition().SetEnergy(1000.0f);
        HoldSlot(PlayerFlight::kActionSlot1, true);
        view->Flight().InSpaceStep(0.01);
        ASSERT_EQ(Requests().size(), 1u) << c.item;
        const Request fire = Requests()[0];
        EXPECT_EQ(fire.type, uint16_t(GameRequest::ShipCommand));
        PacketReader body(fire.body.data(), fire.body.size());
        uint8_t mount = 99;
        float values[5] = {};
        body.ReadU8(mount);
        for (float& value : values)
            body.ReadFloat(value);
        ASSERT_FALSE(body.Failed());
        EXPECT_EQ(body.Remaining(), 0u);
        EXPECT_EQ(mount, 0);
        EXPECT_FLOAT_EQ(values[0], 100.0f);
        EXPECT_FLOAT_EQ(values[1], 50.0f);
        EXPECT_FLOAT_EQ(values[2], 10.0f);
        EXPECT_FLOAT_EQ(values[3], -20.0f);
        EXPECT_FLOAT_EQ(values[4], 32.0f);
        EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 1000.0f - c.cost) << c.item;
        EXPECT_FLOAT_EQ(view->Flight().GetWeaponCooldown(1), c.interval) << c.item;
        const std::vector<GBullet*> shots = Shots();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->GetShotKind(), c.item - 11);
        EXPECT_EQ(shots[0]->State().ownerId, kShipId);
        view->World().RemoveObject(shots[0]);

        // Held: the next shot comes once the interval has run out, not before.
        const int steps = static_cast<int>(c.interval / 0.01f) - 2;
        for (int i = 0; i < steps; ++i)
            view->Flight().InSpaceStep(0.01);
        EXPECT_EQ(Requests().size(), 1u) << c.item;
        for (int i = 0; i < 4; ++i)
            view->Flight().InSpaceStep(0.01);
        EXPECT_EQ(Requests().size(), 2u) << c.item;
        for (GBullet* shot : Shots())
            view->World().RemoveObject(shot);
    }
}

// Without the energy a shot costs, the key does nothing.
TEST_F(WeaponFireTest, AShotTheEnergyCannotPayForIsNotFired)
{
    Arm({{13, 1}});
    view->Condition().SetEnergy(299.0f);
    HoldSlot(PlayerFlight::kActionSlot1, true);
    view->Flight().InSpaceStep(0.01);
    EXPECT_TRUE(channel.frames.empty());
    EXPECT_TRUE(Shots().empty());
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 299.0f);
}

// A beam runs while the key is held: it sets the slot's status code, drains energy
// by the second, and releasing the key sends the stop mount and ends it.
TEST_F(WeaponFireTest, AHeldBeamDrainsEnergyAndTheReleaseSendsTheStop)
{
    Arm({{14, 1}});
    view->Condition().SetEnergy(1000.0f);
    HoldSlot(PlayerFlight::kActionSlot1, true);
    view->Flight().InSpaceStep(0.01);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].body[0], 0);
    EXPECT_EQ(ship->GetStatusCode(0), 14);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_TRUE(Shots()[0]->Is(ObjectKind::PlasmaBeam));
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 1000.0f) << "a sustained weapon pays by the second, not per shot";
    view->Flight().InSpaceStep(0.5);
    EXPECT_NEAR(view->Condition().GetEnergy(), 1000.0f - 240.0f * 0.5f, 0.01f);
    EXPECT_EQ(Requests().size(), 1u) << "no second start while it runs";

    HoldSlot(PlayerFlight::kActionSlot1, false);
    view->Flight().InSpaceStep(0.01);
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Requests()[1].body[0], 2) << "the stop mount of the first weapon";
    EXPECT_EQ(ship->GetStatusCode(0), 0);
}

// In U.N. space the player's own weapons fizzle, the status line says why and the
// server hears nothing; Afterburners and Proximity Warp still work there, and the
// cloak is refused with its own words and its code cleared.
TEST_F(WeaponFireTest, OwnWeaponsFizzleInUNSpaceExceptTheAfterburnerAndTheWarp)
{
    view->PlaceSession().SetLocationText("Sol", true);
    view->Fire().OnWeaponFired(OwnEvent(83, 1));
    EXPECT_TRUE(channel.frames.empty());
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1020u) << "four puffs of the fizzle";
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>>{{52, 115}}));
    // A second refusal in the same two seconds shows no second fizzle.
    view->Fire().OnWeaponFired(OwnEvent(11, 0));
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1020u);
    EXPECT_TRUE(channel.frames.empty());

    ship->SetStatusCode(1, 85);
    view->Fire().OnWeaponFired(OwnEvent(85, 1));
    EXPECT_EQ(ship->GetStatusCode(1), 0);
    EXPECT_TRUE(channel.frames.empty());

    view->Fire().OnWeaponFired(OwnEvent(80, 1));
    view->Fire().OnWeaponFired(OwnEvent(113, 1));
    const std::vector<Request> sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, uint16_t(GameRequest::ShipCommand));
    EXPECT_EQ(sent[1].type, uint16_t(GameRequest::ShipCommand));
    EXPECT_FLOAT_EQ(ships.record.GetModeLevel(), 0.0f) << "the afterburner from a full level";
}

// While firing is not allowed (travelling) the player's own events are ignored.
TEST_F(WeaponFireTest, OwnFireWhileTravellingIsIgnored)
{
    view->Step().SetTravelState(1);
    ASSERT_EQ(view->Step().GetTravelState(), 1);
    view->Fire().OnWeaponFired(OwnEvent(11, 0));
    EXPECT_TRUE(channel.frames.empty());
    EXPECT_TRUE(Shots().empty());
}

// Another ship's beam is a state of its status slot: a second start while the code
// is set makes no second beam, a stop clears it, and a start stamped before that
// stop is dropped.
TEST_F(WeaponFireTest, ARemoteBeamStartsOnceStopsAndIgnoresALateStart)
{
    GOtherShip& other = AddOther(Brisk::Vector2(300.0f, 300.0f));
    WeaponFire::FireEvent start = ServerEvent(14, 0);
    view->Fire().OnWeaponFired(start);
    EXPECT_EQ(other.GetStatusCode(0), 14);
    ASSERT_EQ(Shots().size(), 1u);
    view->Fire().OnWeaponFired(start);
    EXPECT_EQ(Shots().size(), 1u);

    WeaponFire::FireEvent stop = ServerEvent(14, 2);
    stop.stamp = 200;
    view->Fire().OnWeaponFired(stop);
    EXPECT_EQ(other.GetStatusCode(0), 0);
    start.stamp = 150;
    view->Fire().OnWeaponFired(start);
    EXPECT_EQ(other.GetStatusCode(0), 0);
    EXPECT_TRUE(channel.frames.empty()) << "another ship's fire is never sent";
}

// Fire Wave at heading 2: seven shots from 109.99 in steps of 40/6, the fourth on
// 2.0 after the wrap; Reverse Guns three over 11 steps.
TEST_F(WeaponFireTest, TheFansFireTheirShotsAcrossTheirFacings)
{
    AddOther(Brisk::Vector2(300.0f, 300.0f));
    view->Fire().OnWeaponFired(ServerEvent(93, 4));
    std::vector<GBullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 7u);
    std::vector<float> headings;
    for (GBullet* shot : shots)
        headings.push_back(shot->State().heading);
    std::sort(headings.begin(), headings.end());
    // 109.99, 116.66, 123.32, then past 127.99: 2.0, 8.67, 15.33, 22.0.
    const std::vector<float> expected = {2.0f, 8.6666667f, 15.333333f, 22.0f, 109.99f, 116.65667f, 123.32333f};
    ASSERT_EQ(headings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(headings[i], expected[i], 0.001f) << i;
    for (GBullet* shot : shots) {
        EXPECT_EQ(shot->GetSpecialKind(), 15);
        EXPECT_EQ(shot->State().ownerId, kOtherId);
    }
    for (GBullet* shot : shots)
        view->World().RemoveObject(shot);
    view->Fire().OnWeaponFired(ServerEvent(90, 4));
    EXPECT_EQ(Shots().size(), 3u);
}

// Every client draws the same flowers from the same event value.
TEST_F(WeaponFireTest, FlowerPowerDrawsTheSamePatternForTheSameValue)
{
    AddOther(Brisk::Vector2(300.0f, 300.0f));
    auto pattern = [&](uint32_t value) {
        for (GBullet* shot : Shots())
            view->World().RemoveObject(shot);
        WeaponFire::FireEvent event = ServerEvent(87, 1);
        event.value = value;
        view->Fire().OnWeaponFired(event);
        std::vector<std::pair<float, float>> velocities;
        for (GBullet* shot : Shots())
            velocities.emplace_back(shot->GetVelocity().x, shot->GetVelocity().y);
        std::sort(velocities.begin(), velocities.end());
        return velocities;
    };
    const auto first = pattern(4242);
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(pattern(4242), first);
    EXPECT_NE(pattern(4243), first);
}

// An unknown shooter still shows a gun's shot where the server says; every special
// weapon needs its shooter.
TEST_F(WeaponFireTest, AnUnknownShooterShowsGunShotsButNoSpecials)
{
    view->Fire().OnWeaponFired(ServerEvent(11, 0));
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0]->GetX(), 500.0f);
    view->Fire().OnWeaponFired(ServerEvent(83, 1));
    view->Fire().OnWeaponFired(ServerEvent(14, 0));
    EXPECT_EQ(Shots().size(), 1u);
    // A mount outside 0..5 is no event.
    view->Fire().OnWeaponFired(ServerEvent(11, 9));
    EXPECT_EQ(Shots().size(), 1u);
}

// The weapon-fire message read by the real handler reaches the session: item,
// shooter, place and mount in the message's order, and a hit without a value is a
// shot like the other variants.
TEST_F(SessionAdapterCombatTest, TheWeaponFireMessageFiresTheShotItDescribes)
{
    AddOther(Brisk::Vector2(300.0f, 300.0f));
    auto message = [](uint32_t variant) {
        std::vector<uint8_t> bytes;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(v >> (8 * i)));
        };
        auto f32 = [&](float f) { u32(std::bit_cast<uint32_t>(f)); };
        u32(0);
        bytes.push_back(RequestCoding::FillerCode(2, 0));
        bytes.push_back(0xAA);
        bytes.push_back(0xBB);
        u32(12);  // Fusion Blaster
        bytes.push_back(3);
        u32(variant);
        u32(kOtherId);
        u32(9);
        f32(640.0f);
        f32(480.0f);
        f32(0.0f);
        f32(-500.0f);
        f32(96.0f);
        u32(0);
        f32(0.0f);
        return bytes;
    };
    for (const uint32_t variant : {0u, 1u}) {
        const std::vector<uint8_t> bytes = message(variant);
        PacketReader reader(bytes.data(), bytes.size());
        CombatMessages::HandleWeaponFire(reader);
    }
    const std::vector<GBullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    for (GBullet* shot : shots) {
        EXPECT_EQ(shot->GetShotKind(), 1);
        EXPECT_EQ(shot->State().ownerId, kOtherId);
        EXPECT_FLOAT_EQ(shot->GetX(), 640.0f);
        EXPECT_FLOAT_EQ(shot->GetVelocity().y, -500.0f);
        EXPECT_FLOAT_EQ(shot->State().heading, 96.0f);
    }
}

// A nuke asked for at (0, 0) starts at its shooter and plays the nuke's sound.
TEST_F(WeaponFireTest, ANukeAtTheOriginStartsAtItsShooter)
{
    GObj* missile = view->Fire().SpawnMissile(WeaponFire::MissileLaunch{.hardwareKind = 1, .shooter = ship});
    ASSERT_NE(missile, nullptr);
    EXPECT_TRUE(missile->Is(ObjectKind::Missile));
    EXPECT_FLOAT_EQ(missile->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(missile->GetY(), 50.0f);
    EXPECT_TRUE(static_cast<GMissile*>(missile)->IsHeavy());
    EXPECT_FLOAT_EQ(static_cast<GMissile*>(missile)->GetLifetime(), 3.5f);
    EXPECT_EQ(sounds.played.back().first, 24);
    EXPECT_EQ(view->Fire().SpawnMissile(WeaponFire::MissileLaunch{.hardwareKind = 1}), nullptr);
}

// A shot that hits the player's ship: its hit class decides damage, kind and sound.
TEST_F(WeaponFireTest, AShotsHitClassDecidesItsDamageAndSound)
{
    struct Case {
        int32_t gun;
        int32_t hitClass;
        std::vector<std::pair<int, int>> sounds;
        float queued;
    };
    const Case cases[] = {
        {0, 2, {{27, 125}}, 1.0f},
        {0, 3, {{27, 125}}, 2.0f},
        {0, 1, {{25, 130}}, 0.0f},
        {0, 5, {{25, 165}}, 0.0f},
        {3, 5, {}, 0.0f},
    };
    // Shields up: a hit with the shields down destroys the ship, with its explosion.
    view->Condition().SetShields(5000.0f, false);
    for (const Case& c : cases) {
        sounds.played.clear();
        const size_t before = view->Condition().GetDamageQueue().size();
        view->Fire().OnPlayerShotHit(c.gun, 55, 0.1f, false, -1, c.hitClass);
        EXPECT_EQ(sounds.played, c.sounds) << c.gun << " " << c.hitClass;
        if (c.queued > 0.0f) {
            ASSERT_EQ(view->Condition().GetDamageQueue().count(55), 1u);
            EXPECT_GT(view->Condition().GetDamageQueue().at(55), 0.0f);
        } else {
            EXPECT_EQ(view->Condition().GetDamageQueue().size(), before);
        }
    }
}

// The weapons judge a hostile shot that touches the player's ship: Flower Power
// drains 200 energy and the shot goes off in sparks; an Anti-Gravity Bomb pushes the
// ship away instead of hurting it; a friendly shot does nothing.
TEST_F(WeaponFireTest, TheWeaponsJudgeAShotThatTouchesThePlayersShip)
{
    PlayerShipSession& ships = view->ShipLink();
    view->Condition().SetEnergy(1000.0f);
    GBullet flower(0, 55, 0);
    flower.MutableState().team = 9;
    flower.SetSpecialKind(9);
    flower.SetPosition(110.0f, 50.0f);
    ShotContactResult result = ships.OnShotContact(*ship, flower, 10.0f, 0.016f);
    EXPECT_FALSE(result.push);
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 800.0f);
    EXPECT_FLOAT_EQ(flower.GetLifetime(), 0.0f);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1023u) << "the sparks";
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>>{{25, 165}}));

    GBullet bomb(0, 55, 0);
    bomb.MutableState().team = 9;
    bomb.SetSpecialKind(13);
    bomb.SetPosition(130.0f, 50.0f);
    bomb.SetVelocity(-200.0f, 0.0f);
    result = ships.OnShotContact(*ship, bomb, 30.0f, 0.016f);
    EXPECT_TRUE(result.push);
    EXPECT_TRUE(result.weaponHit);
    EXPECT_FLOAT_EQ(result.pushDirection.x, -30.0f);
    EXPECT_FLOAT_EQ(result.shotVelocity.x, -200.0f);
    EXPECT_FLOAT_EQ(bomb.GetLifetime(), 0.0f);
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 800.0f);

    GBullet friendly(0, 56, 0);
    friendly.MutableState().team = 3;
    friendly.SetSpecialKind(9);
    result = ships.OnShotContact(*ship, friendly, 5.0f, 0.016f);
    EXPECT_FALSE(result.push);
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 800.0f);
    EXPECT_GT(friendly.GetLifetime(), 0.0f);
}

// The cloak: the first use cloaks (code 85 in the mount's slot, the warp effect),
// the next own use uncloaks and sends the stop mount; a stop with nothing cloaked
// is sent but shows nothing.
TEST_F(WeaponFireTest, TheCloakSwitchesOnAndOffWithItsStopMount)
{
    view->Fire().OnWeaponFired(OwnEvent(85, 1));
    EXPECT_EQ(ship->GetStatusCode(1), 85);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1023u);
    view->Fire().OnWeaponFired(OwnEvent(85, 1));
    EXPECT_EQ(ship->GetStatusCode(1), 0);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1022u);
    view->Fire().OnWeaponFired(OwnEvent(85, 3));
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1022u);
    const std::vector<Request> sent = Requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].body[0], 1);
    EXPECT_EQ(sent[1].body[0], 3);
    EXPECT_EQ(sent[2].body[0], 3);
}

// While the player's ship holds the ball the fire keys drive the boost and fire
// nothing; letting go of the ball ends the boost.
TEST_F(WeaponFireTest, HoldingTheBallTheFireKeysDriveTheBoost)
{
    auto* player = new GPlayerShip;
    player->SetId(kShipId);
    view->World().RemoveObject(ship);
    ship = player;
    view->World().SetPlayerShip(player);
    view->World().AddObject(player);
    PlayerTriggers& shots = *Brisk::ServiceSlot<const ObjectRoles>::Get()->triggers;
    shots.SetPlayerHoldsBall(true);
    view->Fire().OnWeaponFired(OwnEvent(11, 0));
    EXPECT_TRUE(player->IsBoostOn());
    EXPECT_TRUE(Shots().empty());
    EXPECT_TRUE(channel.frames.empty());
    view->Fire().OnWeaponFired(OwnEvent(11, 2));
    EXPECT_FALSE(player->IsBoostOn());
    view->Fire().OnWeaponFired(OwnEvent(11, 0));
    EXPECT_TRUE(player->IsBoostOn());
    shots.SetPlayerHoldsBall(false);
    EXPECT_FALSE(player->IsBoostOn());
    view->Fire().OnWeaponFired(OwnEvent(11, 0));
    EXPECT_EQ(Shots().size(), 1u) << "without the ball the key fires again";
}

// The player ship's status from the server: the energy made up for the lag, the
// shields as they are.
TEST_F(SessionAdapterCombatTest, TheShipStatusTakesTheEnergyRegeneratedOverTheLag)
{
    SpaceCombat& combat = view->Messages();
    combat.SetShipStatus(ShipStatus{.shields = 500, .energy = 400.0f, .lag = 0.5f});
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 400.0f + 0.5f * ships.record.GetEnergyRegen());
    EXPECT_FLOAT_EQ(view->Condition().GetShields(false), 500.0f);
}

// Fire events with no place, or on a mount that does not exist, are dropped.
TEST_F(SessionAdapterCombatTest, FireEventsWithoutAPlaceOrMountAreDropped)
{
    AddOther(Brisk::Vector2(300.0f, 300.0f));
    SpaceCombat& combat = view->Messages();
    WeaponEvent event{.shooterId = 11, .targetId = kOtherId, .w = {1.0f, 2.0f, 0.0f, 0.0f}};
    event.w[0] = std::numeric_limits<float>::quiet_NaN();
    combat.FireWeapon(event);
    event.w[0] = 1.0f;
    event.sequence = 6;
    combat.FireWeapon(event);
    combat.FireMountedWeapon(MountedFire{.shipId = kOtherId, .selector = 0xFFFFFFFFu});
    EXPECT_TRUE(Shots().empty());
    event.sequence = 0;
    event.time = std::numeric_limits<float>::infinity();
    combat.FireWeapon(event);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0]->State().catchUpTime, 0.0f);
}

// Thrust leaves engine puffs behind the player's ship, from the pool, at the pace
// the engine's power sets.
TEST_F(WeaponFireTest, ThrustLeavesEnginePuffs)
{
    auto* player = new GPlayerShip;
    player->SetId(kShipId);
    player->SetHullType(1);
    view->World().RemoveObject(ship);
    ship = player;
    view->World().SetPlayerShip(player);
    view->World().AddObject(player);
    view->Condition().SetEnergy(1000.0f);
    ControlSnapshot input;
    input.Hold(PlayerFlight::kActionThrust);
    view->Step().TakeInput(input);
    const float power = view->Condition().GetThrustPower(false);
    ASSERT_GT(power, 0.0f);
    const float interval = 1.0f / (power * 0.04f);
    const int steps = static_cast<int>(interval / 0.01f) + 2;
    for (int i = 0; i < steps; ++i)
        view->Flight().InSpaceStep(0.01);
    EXPECT_LT(view->World().Effects().GetFreeEffectCount(), static_cast<size_t>(EffectStore::kPoolSize));
}

// The mounted-weapon message read by the real handler: another ship fires the weapon
// its mount picks from where it is now; a message for a ship the session does not
// know is dropped.
TEST_F(SessionAdapterCombatTest, TheMountedWeaponMessageFiresTheShipsOwnWeapon)
{
    GOtherShip& other = AddOther(Brisk::Vector2(300.0f, -200.0f));
    other.SetEquipment({{12, 2}});
    auto message = [](uint32_t shipId, uint32_t mount) {
        std::vector<uint8_t> bytes;
        for (const uint32_t v : {shipId, mount, 0u, 0u})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(v >> (8 * i)));
        return bytes;
    };
    for (const auto& bytes : {message(kOtherId, 0), message(kOtherId + 1, 0), message(kOtherId, 7)}) {
        PacketReader reader(bytes.data(), bytes.size());
        CombatMessages::HandleMountedWeaponFire(reader);
    }
    const std::vector<GBullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->GetShotKind(), 1) << "the Fusion Blaster it carries";
    EXPECT_EQ(shots[0]->State().ownerId, kOtherId);
    EXPECT_FLOAT_EQ(shots[0]->GetX(), 300.0f);
    EXPECT_FLOAT_EQ(shots[0]->GetY(), -200.0f);
    EXPECT_TRUE(channel.frames.empty());
}

// Over a real connection on loopback: the fire key's request reaches the game
// server as the ship command with the first weapon's mount and the ship's place.
TEST(WeaponFireLoopbackTest, TheServerReceivesTheFireKeysShipCommand)
{
    auto waitFor = [](const std::function<bool()>& condition, const std::function<void()>& step) {
        const int64_t deadline = Brisk::GetTickMs() + 20000;
        while (!condition()) {
            if (Brisk::GetTickMs() > deadline)
                return false;
            step();
            Brisk::SleepMs(1);
        }
        return true;
    };
    TestServers::GameServer server;
    ASSERT_TRUE(server.Listen(0));
    TestGameClient client;
    client.connection = std::make_unique<ClientServerTCPSocket>();
    ClientServerTCPSocket& connection = *client.connection;
    ASSERT_TRUE(waitFor([&] { return connection.Connect("127.0.0.1", server.LocalPort(), false) && server.ConnectionCount() == 1; },
                        [&] { server.Poll(); }));
    GameConnectionChannel channel(connection);
    Brisk::ScopedService<RequestChannel> installedChannel(channel);

    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> installedShips(ships);
    ships.record.SetModel(1);
    ships.record.SetModules({{11, 1}});
    ships.record.AssignWeaponSlots();
    KvTest::RecordingArenaClient arenaClient;
    Brisk::ScopedService<ArenaClient> installedClient(arenaClient);
    SessionTimers timers;
    ArenaView view(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
    view.Step().SetGameConnected(true);
    auto* ship = new GObj;
    ship->SetId(kShipId);
    ship->SetPosition(-250.0f, 75.0f);
    ship->SetHeading(64.0f, true);
    view.World().SetPlayerShip(ship);
    view.World().SetPlayerShipId(kShipId);
    view.World().AddObject(ship);
    ControlSnapshot input;
    input.Hold(PlayerFlight::kActionSlot1);
    view.Step().TakeInput(input);
    view.Flight().InSpaceStep(0.016);

    ASSERT_TRUE(waitFor([&] { return server.RequestCount() == 1; }, [&] { server.Poll(); }));
    const std::vector<TestServers::ReceivedMessage> received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, uint16_t(GameRequest::ShipCommand));
    PacketReader body(received[0].body.data(), received[0].body.size());
    uint8_t mount = 99;
    float values[5] = {};
    body.ReadU8(mount);
    for (float& value : values)
        body.ReadFloat(value);
    ASSERT_FALSE(body.Failed());
    EXPECT_EQ(body.Remaining(), 0u);
    EXPECT_EQ(mount, 0);
    EXPECT_FLOAT_EQ(values[0], -250.0f);
    EXPECT_FLOAT_EQ(values[1], 75.0f);
    EXPECT_FLOAT_EQ(values[4], 64.0f);
}

// A biodome's shots on the server's word: the dome keeps the value and fires `flag`
// shots at the given velocity; anything but a known biodome, or a velocity that is
// not a number, fires nothing.
TEST_F(SessionAdapterCombatTest, ABiodomeFiresTheServersShotsAndNothingElseDoes)
{
    auto* dome = new GBiodome(77, 2001);
    dome->SetPosition(400.0f, 400.0f);
    view->World().AddObject(dome);
    AddOther(Brisk::Vector2(300.0f, 300.0f));

    DomeShot shot;
    shot.domeId = 77;
    shot.value = 5;
    shot.x = 0.0f;
    shot.y = -500.0f;
    shot.flag = 3;
    shot.strength = 200;
    view->Messages().DomeFire(shot);
    const std::vector<GBullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (GBullet* fired : shots) {
        EXPECT_EQ(fired->State().ownerId, 77);
        EXPECT_NEAR(fired->GetVelocity().Length(), 500.0f, 0.5f);
        view->World().RemoveObject(fired);
    }
    EXPECT_EQ(dome->State().auxValue, 5u);

    struct Case {
        const char* what;
        uint32_t domeId;
        float vy;
    };
    const Case refused[] = {
        {"another ship", uint32_t(kOtherId), -500.0f},
        {"an unknown id", 78u, -500.0f},
        {"a velocity that is not a number", 77u, std::nanf("")},
    };
    for (const Case& c : refused) {
        shot.domeId = c.domeId;
        shot.y = c.vy;
        view->Messages().DomeFire(shot);
        EXPECT_TRUE(Shots().empty()) << c.what;
    }
}

}  // namespace
}  // namespace FileWeaponFireTest
