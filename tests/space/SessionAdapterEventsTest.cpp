// The server's object events reaching the real session through the real message
// handlers: whole messages, as the game server sends them, make the player's ship and
// the other ships, move them, relabel and remove them; records out of range and
// events for ids the session does not know change nothing.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/effects/EffectSpawner.h"
#include "space/session/SessionAdapter.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/SoundEffects.h"
#include "net/BuildPacket.h"
#include "net/GameMessageType.h"
#include "net/GameRequestType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/roles/ShipClient.h"
#include "space/GFX.h"
#include "space/bodies/GBeacon.h"
#include "space/bodies/GNamedObj.h"
#include "space/effects/MultiFX.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GBullet.h"
#include "space/weapons/GMine.h"
#include "tests/game/PacketFixture.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>
#include "space/session/PlayerCondition.h"

namespace FileSessionAdapterEventsTest {
namespace {

constexpr int32_t kPlayerId = 1000;

// The fields of an object record (message 7) after its stamp, kind, id and subtype.
struct Record {
    uint16_t kind = 2;
    uint32_t id = 0;
    uint16_t subtype = 1;
    float x = 0.0f;
    float y = 0.0f;
    float heading = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t owner = 0;
    uint32_t team = 0;
    float relation = 0.0f;
    std::vector<uint32_t> list;
};

std::vector<uint8_t> ObjectRecord(const Record& r)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(0);
        p.AddU16(r.kind);
        p.AddU32(r.id);
        p.AddU16(r.subtype);
        for (float value : {r.x, r.y, r.heading, r.vx, r.vy})
            p.AddFloat(value);
        p.AddU32(r.owner);
        p.AddU32(r.team);
        p.AddFloat(r.relation);
        p.AddU32(uint32_t(r.list.size()));
        for (uint32_t value : r.list)
            p.AddU32(value);
    });
}

// A movement record as message 81 and the movement datagram (after its kind) carry it.
void FillMovement(BuildPacket& p, uint32_t location, uint32_t id, float x, float y, float vx, float vy, uint8_t heading,
                  uint32_t stamp = 0)
{
    p.AddU32(stamp);
    p.AddU32(location);
    p.AddU32(id);
    for (float value : {x, y, vx, vy})
        p.AddFloat(value);
    p.AddU8(heading);
    p.AddU8(0);
    p.AddU8(0);
}

std::vector<uint8_t> Jump(uint32_t id, float x, float y)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(id);
        p.AddFloat(x);
        p.AddFloat(y);
    });
}

// A weapon hit (message 36, mode 1 with the effect kind above the low byte) on a target
// at a point, with the hitter's velocity and the hit's strength.
struct Hit {
    uint8_t weapon = 12;
    uint32_t kind = 1;
    uint32_t target = 0;
    Brisk::Vector2 point;
    Brisk::Vector2 velocity;
    uint32_t strength = 0;
};

std::vector<uint8_t> WeaponHit(const Hit& hit)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(0);
        p.AddU8(0x5C);  // no filler bytes
        p.AddU32(2001);
        p.AddU8(hit.weapon);
        p.AddU32(hit.kind << 8 | 1u);
        p.AddU32(hit.target);
        p.AddU32(0);
        for (float value : {hit.point.x, hit.point.y, hit.velocity.x, hit.velocity.y})
            p.AddFloat(value);
        p.AddU32(hit.strength);
        p.AddU32(0);
        p.AddFloat(0.0f);
    });
}

// One record of a projectile batch (message 109).
struct BatchShot {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t shooter = 0;
    float age = 0.0f;
    uint8_t kind = 0;
};

std::vector<uint8_t> Batch(const std::vector<BatchShot>& shots)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(0);
        p.AddU32(uint32_t(shots.size()));
        for (const BatchShot& shot : shots) {
            for (float value : {shot.x, shot.y, shot.vx, shot.vy})
                p.AddFloat(value);
            p.AddU32(shot.shooter);
            p.AddFloat(shot.age);
            p.AddU8(shot.kind);
        }
    });
}

class RecordingSounds : public SoundEffects {
public:
    void PlaySound(int soundId, int level) override { played.emplace_back(soundId, level); }
    std::vector<std::pair<int, int>> played;

private:
    Brisk::ScopedService<SoundEffects> installed_{*this};
};

std::vector<uint8_t> Removal(uint32_t id, int32_t fallback)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(id);
        p.AddU32(uint32_t(fallback));
    });
}

class SessionAdapterEventsTest : public ::testing::Test {
protected:
    SessionAdapterEventsTest()
    {
        ProtocolHandlers::AttachAll(dispatcher);
        view->Step().SetGameConnected(true);
        view->World().SetPlayerShipId(kPlayerId);
    }

    void Send(GameMessage type, const std::vector<uint8_t>& body)
    {
        PacketReader reader(body.data(), body.size());
        ASSERT_TRUE(dispatcher.Dispatch(uint16_t(type), reader));
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(reader.Remaining(), 0u);
    }
    void SendRecord(const Record& record) { Send(GameMessage::NewObject, ObjectRecord(record)); }
    void SendMovement(uint32_t id, float x, float y, float vx, float vy, uint8_t heading)
    {
        Send(GameMessage::MovementState, GameTest::Body([&](BuildPacket& p) {
                 FillMovement(p, uint32_t(view->Place().GetCurrentLocation()), id, x, y, vx, vy, heading);
             }));
    }
    size_t RequestsOfType(GameRequest type) const
    {
        size_t count = 0;
        for (const std::vector<uint8_t>& frame : channel.frames)
            if (frame.size() >= 4 && (frame[2] | (frame[3] << 8)) == uint16_t(type))
                ++count;
        return count;
    }
    GOtherShip* OtherShip(int32_t id) { return dynamic_cast<GOtherShip*>(view->World().FindObjectById(id, false, false)); }

    MessageDispatcher dispatcher;
    ProtocolTest::RecordingChannel channel;
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    RecordingSounds sounds;
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

// The effects the session shows (nothing here makes any but the jumps'), where they stand.
std::vector<Brisk::Vector2> JumpFlashes(ArenaView& view)
{
    std::vector<Brisk::Vector2> found;
    for (Brisk::DrawListElement* element : view.World().Objects().Elements())
        if (auto* effect = dynamic_cast<GFX*>(element))
            found.push_back(effect->GetPosition());
    return found;
}

}  // namespace

TEST_F(SessionAdapterEventsTest, TheFirstRecordOfThePlayersIdMakesThePlayersShipAndLaterOnesUpdateIt)
{
    view->Condition().SetShields(700.0f, false);
    view->Messages().PlacePlayerShip(Brisk::Vector2(600.0f, 300.0f));
    SendRecord({.id = kPlayerId, .subtype = 1, .x = 600.0f, .y = 300.0f, .heading = 32.0f, .owner = 1000});

    auto* ship = dynamic_cast<GPlayerShip*>(view->World().PlayerShip());
    ASSERT_NE(ship, nullptr) << "the world is no longer shipless";
    EXPECT_FALSE(view->Step().IsShipless());
    EXPECT_EQ(ship->GetId(), kPlayerId);
    EXPECT_EQ(ship->GetHullType(), 1);
    EXPECT_FLOAT_EQ(ship->GetX(), 600.0f);
    EXPECT_FLOAT_EQ(ship->GetY(), 300.0f);
    EXPECT_FLOAT_EQ(ship->State().heading, 32.0f);
    EXPECT_FLOAT_EQ(ship->State().health, view->Condition().GetShields(false));
    EXPECT_TRUE(view->World().Registry().IsInShipSet(ship));
    EXPECT_EQ(view->World().FindObjectById(kPlayerId, false, false), ship);
    EXPECT_NE(ship->GetShadowShip(), nullptr);
    EXPECT_FALSE(view->Messages().IsPlacementPending()) << "the placement was taken by the ship's record";
    EXPECT_EQ(RequestsOfType(GameRequest::Beacon), 1u) << "the location's beacons are asked for";

    // The server's next word moves the ship and changes its hull; the client keeps
    // steering its heading, and the ship object stays the same.
    ship->SetHeading(90.0f, true);
    SendRecord({.id = kPlayerId, .subtype = 3, .x = 650.0f, .y = -20.0f, .heading = 10.0f, .vx = 40.0f, .owner = 1000});
    EXPECT_EQ(view->World().PlayerShip(), ship);
    EXPECT_EQ(ship->GetHullType(), 3);
    EXPECT_FLOAT_EQ(ship->GetX(), 650.0f);
    EXPECT_FLOAT_EQ(ship->GetY(), -20.0f);
    EXPECT_FLOAT_EQ(ship->GetVelocity().x, 40.0f);
    EXPECT_FLOAT_EQ(ship->State().heading, 90.0f);
}

TEST_F(SessionAdapterEventsTest, ARecordDuringTheWarpEndsIt)
{
    SendRecord({.id = kPlayerId, .x = 10.0f, .y = 10.0f});
    view->Step().SetTravelState(3);
    ASSERT_TRUE(view->Place().IsInWarp());
    SendRecord({.id = kPlayerId, .x = -3900.0f, .y = 200.0f});
    EXPECT_EQ(view->Step().GetTravelState(), 4);
    EXPECT_FLOAT_EQ(view->World().PlayerShip()->GetX(), -3900.0f);
}

TEST_F(SessionAdapterEventsTest, OtherShipsAreMadeMovedByTheirRecordsAndRemoved)
{
    SendRecord({.id = 101, .subtype = 2, .x = -800.0f, .y = -200.0f, .heading = 32.0f, .vx = 150.0f, .owner = 2001, .relation = 1.0f});
    SendRecord({.id = 102, .subtype = 3, .x = -2200.0f, .y = -1200.0f, .heading = 32.0f, .vy = 200.0f, .owner = 2002, .relation = -1.0f});
    GOtherShip* orin = OtherShip(101);
    GOtherShip* mira = OtherShip(102);
    ASSERT_TRUE(orin && mira);
    EXPECT_EQ(view->World().Registry().ShipCount(), 2);
    EXPECT_EQ(orin->GetHullType(), 2);
    EXPECT_FLOAT_EQ(orin->GetX(), -800.0f);
    EXPECT_FLOAT_EQ(orin->GetVelocity().x, 150.0f);
    EXPECT_EQ(orin->GetLabelColor(), 0xB0B000u) << "a friend's name is cyan";
    EXPECT_EQ(mira->GetLabelColor(), 0x0000B0u) << "a foe's name is red";
    EXPECT_EQ(view->World().PlayerShip(), nullptr) << "another id makes no player's ship";

    // The next corner: the same ship takes the record.
    SendRecord({.id = 101, .subtype = 2, .x = 400.0f, .y = -200.0f, .heading = 64.0f, .vy = 150.0f, .owner = 2001, .relation = 1.0f});
    EXPECT_EQ(OtherShip(101), orin);
    EXPECT_FLOAT_EQ(orin->GetX(), 400.0f);
    EXPECT_FLOAT_EQ(orin->GetServerPosition().x, 400.0f);

    // A movement record of this location sets its server track.
    SendMovement(101, 420.0f, -150.0f, 0.0f, 150.0f, 64);
    EXPECT_TRUE(orin->IsReceived());
    EXPECT_FLOAT_EQ(orin->GetServerPosition().y, -150.0f);
    // One of another location is dropped.
    Send(GameMessage::MovementState,
         GameTest::Body([&](BuildPacket& p) { FillMovement(p, uint32_t(view->Place().GetCurrentLocation()) + 1, 101, 0.0f, 0.0f, 0.0f, 0.0f, 0); }));
    EXPECT_FLOAT_EQ(orin->GetServerPosition().y, -150.0f);

    // Removal, by the id.
    Send(GameMessage::ObjectRemoved, Removal(102, 0));
    EXPECT_EQ(view->World().FindObjectById(102, false, false), nullptr);
    EXPECT_EQ(view->World().Registry().ShipCount(), 1);
    // An unknown id falls back to the fallback id.
    Send(GameMessage::ObjectRemoved, Removal(777, 101));
    EXPECT_EQ(view->World().FindObjectById(101, false, false), nullptr);
    EXPECT_EQ(view->World().Registry().ShipCount(), 0);

    // A record for a removed ship, before its list deleted it, makes a new ship that
    // outlives the deletion of the old one.
    SendRecord({.id = 101, .subtype = 2, .x = 10.0f, .owner = 2001, .relation = 1.0f});
    GOtherShip* again = OtherShip(101);
    ASSERT_NE(again, nullptr);
    while (view->World().Objects().PendingDeleteCount() > 0)
        view->World().Objects().FlushDeletes();
    EXPECT_EQ(OtherShip(101), again);
    EXPECT_FLOAT_EQ(again->GetX(), 10.0f);
    EXPECT_EQ(view->World().Registry().ShipCount(), 1);
}

TEST_F(SessionAdapterEventsTest, RemovingThePlayersIdKeepsTheShipOutOfTheShipSet)
{
    SendRecord({.id = kPlayerId, .x = 5.0f, .y = 5.0f});
    GObj* ship = view->World().PlayerShip();
    ASSERT_NE(ship, nullptr);
    Send(GameMessage::ObjectRemoved, Removal(kPlayerId, 0));
    EXPECT_EQ(view->World().PlayerShip(), ship);
    EXPECT_FALSE(view->World().Registry().IsInShipSet(ship));
}

TEST_F(SessionAdapterEventsTest, RecordsOutOfRangeAreRefusedWhole)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Record refused[] = {
        {.id = 201, .heading = 150.0f},  {.id = 202, .heading = -50.0f}, {.id = 203, .x = 20000.0f},
        {.id = 204, .y = -20000.0f},     {.id = 205, .vx = 20000.0f},    {.id = 206, .x = nan},
        {.id = 207, .vy = inf},          {.id = 208, .heading = nan},
    };
    for (const Record& record : refused) {
        SendRecord(record);
        EXPECT_EQ(view->World().FindObjectById(int32_t(record.id), false, false), nullptr) << record.id;
    }
    EXPECT_EQ(view->World().Registry().IdMapSize(), 0u);
    // Just inside the limits is taken.
    SendRecord({.id = 209, .x = 19999.0f, .heading = 149.0f});
    EXPECT_NE(OtherShip(209), nullptr);
}

// Another ship jumps: it stands at the new place at once, keeping its course, with a
// flash where it left and the warp sound as loud as the nearer of the two places; the
// player's own ship jumps silently; a jump out of the field changes nothing.
TEST_F(SessionAdapterEventsTest, AJumpMovesTheObjectAndFlashesWhereItLeft)
{
    SendRecord({.id = kPlayerId, .x = 0.0f, .y = 0.0f});
    SendRecord({.id = 101, .subtype = 2, .x = 3000.0f, .y = 0.0f, .vx = 150.0f, .owner = 2001, .relation = 1.0f});
    GOtherShip* orin = OtherShip(101);
    ASSERT_NE(orin, nullptr);
    sounds.played.clear();

    Send(GameMessage::ObjectJump, Jump(101, 20.0f, 0.0f));
    EXPECT_FLOAT_EQ(orin->GetX(), 20.0f);
    EXPECT_FLOAT_EQ(orin->GetVelocity().x, 150.0f);
    const std::vector<Brisk::Vector2> flashes = JumpFlashes(*view);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_FLOAT_EQ(flashes[0].x, 3000.0f);
    const int nearLevel = SoundManager::VolumeForPositions(20.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_GT(nearLevel, EffectSpawner::kJumpLeastLevel);
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>>{{EffectSpawner::kJumpSound, nearLevel}}));

    // Far from the player both ways: the least level still sounds.
    sounds.played.clear();
    Send(GameMessage::ObjectJump, Jump(101, 9000.0f, 9000.0f));
    Send(GameMessage::ObjectJump, Jump(101, -9000.0f, 9000.0f));
    EXPECT_EQ(sounds.played.back(), (std::pair<int, int>{EffectSpawner::kJumpSound, EffectSpawner::kJumpLeastLevel}));

    sounds.played.clear();
    Send(GameMessage::ObjectJump, Jump(kPlayerId, 50.0f, 60.0f));
    EXPECT_FLOAT_EQ(view->World().PlayerShip()->GetX(), 50.0f);
    EXPECT_TRUE(sounds.played.empty()) << "the player's own ship jumps without a flash";

    const size_t shown = JumpFlashes(*view).size();
    Send(GameMessage::ObjectJump, Jump(101, std::numeric_limits<float>::quiet_NaN(), 0.0f));
    Send(GameMessage::ObjectJump, Jump(101, 1e9f, 0.0f));
    EXPECT_FLOAT_EQ(orin->GetX(), -9000.0f);
    EXPECT_EQ(JumpFlashes(*view).size(), shown);
    EXPECT_TRUE(sounds.played.empty());
}

// A hit on another ship shows debris at the ship: bursts of particles, each with its
// explosion, the first one heard; a hit on a ship already gone shows a free explosion
// at the point; the anti-gravity weapon's ring sticks to the hull with its own sound.
TEST_F(SessionAdapterEventsTest, AWeaponHitShowsDebrisOnTheShipItNamesOrAnExplosionWhereItWas)
{
    SendRecord({.id = kPlayerId, .x = 0.0f, .y = 0.0f});
    SendRecord({.id = 101, .subtype = 2, .x = 300.0f, .y = 0.0f, .owner = 2001, .relation = 1.0f});
    ASSERT_NE(OtherShip(101), nullptr);
    auto effects = [&] {
        std::pair<std::vector<GFX*>, std::vector<MultiFX*>> found;
        for (Brisk::DrawListElement* element : view->World().Objects().Elements()) {
            if (auto* burst = dynamic_cast<MultiFX*>(element))
                found.second.push_back(burst);
            else if (auto* effect = dynamic_cast<GFX*>(element))
                found.first.push_back(effect);
        }
        return found;
    };
    sounds.played.clear();

    Send(GameMessage::WeaponFire, WeaponHit({.target = 101, .point = {300.0f, 0.0f}, .strength = 400}));
    auto [explosions, bursts] = effects();
    ASSERT_GE(bursts.size(), 1u);
    EXPECT_LE(bursts.size(), 4u);
    EXPECT_EQ(explosions.size(), bursts.size()) << "each burst with its explosion";
    for (GFX* explosion : explosions)
        EXPECT_FLOAT_EQ(explosion->GetX(), 300.0f);
    EXPECT_EQ(sounds.played.size(), 1u) << "only the first explosion is heard";

    // The ship is gone: the explosion stands at the point, silent.
    sounds.played.clear();
    Send(GameMessage::WeaponFire, WeaponHit({.target = 555, .point = {-40.0f, 70.0f}, .strength = 400}));
    std::vector<GFX*> after = effects().first;
    ASSERT_EQ(after.size(), explosions.size() + 1);
    EXPECT_FLOAT_EQ(after.back()->GetX(), -40.0f);
    EXPECT_FLOAT_EQ(after.back()->GetY(), 70.0f);
    EXPECT_TRUE(sounds.played.empty());

    // The anti-gravity weapon's impact ring and smoke, heard by distance and strength.
    Send(GameMessage::WeaponFire, WeaponHit({.weapon = SessionAdapter::kAntiGravityItem, .kind = 9, .target = 101, .point = {300.0f, 0.0f},
                                             .velocity = {280.0f, 0.0f}, .strength = 250}));
    EXPECT_EQ(effects().first.size(), after.size() + 2) << "the ring and the smoke";
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>>{{SessionAdapter::kAntiGravityHitSound, SessionAdapter::HitSoundLevel(300.0f, 250.0f)}}));
}

// A batch's shots stand where the server saw them, with their age and their shooter;
// a shot of an unknown shooter, one with numbers that are none, and one that would run
// out before it could be seen are not made.
TEST_F(SessionAdapterEventsTest, ABatchMakesTheShotsWorthShowing)
{
    SendRecord({.id = kPlayerId, .x = 0.0f, .y = 0.0f});
    SendRecord({.id = 101, .subtype = 2, .x = -600.0f, .y = 0.0f, .owner = 2001, .team = 3, .relation = 1.0f});
    auto shots = [&] {
        std::vector<GBullet*> found;
        for (Brisk::DrawListElement* element : view->World().Objects().Elements())
            if (auto* shot = dynamic_cast<GBullet*>(element))
                found.push_back(shot);
        return found;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Send(GameMessage::BulkBullets, Batch({{.x = -560.0f, .y = 0.0f, .vx = 500.0f, .shooter = 101, .age = 0.1f, .kind = 0},
                                          {.x = -560.0f, .y = 0.0f, .vx = 500.0f, .shooter = 555, .kind = 0},
                                          {.x = nan, .y = 0.0f, .vx = 500.0f, .shooter = 101, .kind = 0},
                                          {.x = -560.0f, .y = 0.0f, .vx = 500.0f, .shooter = 101, .age = 60.0f, .kind = 0}}));
    const std::vector<GBullet*> made = shots();
    ASSERT_EQ(made.size(), 1u);
    GBullet& shot = *made[0];
    EXPECT_FLOAT_EQ(shot.GetX(), -560.0f);
    EXPECT_FLOAT_EQ(shot.GetVelocity().x, 500.0f);
    EXPECT_FLOAT_EQ(shot.GetAge(), 0.1f);
    EXPECT_EQ(shot.GetShooter(), OtherShip(101));
    EXPECT_EQ(shot.State().team, 3);
    EXPECT_EQ(shot.GetHitClass(), 5);
    EXPECT_EQ(shot.GetZ(), 2000);
    EXPECT_TRUE(view->World().Registry().IsInBulletSet(&shot));
}

// What a batch shot has left: its lifetime less its age and the lag, less a share for
// flying away from the player; one flying at the player loses nothing.
TEST(BatchShotTimeLeftTest, RunningOutAndFlyingAwayCount)
{
    const Brisk::Vector2 player(0.0f, 0.0f);
    struct Case {
        const char* what;
        Brisk::Vector2 position;
        Brisk::Vector2 velocity;
        float expected;
    };
    const Case cases[] = {
        {"straight at the player", {-500.0f, 0.0f}, {400.0f, 0.0f}, 0.1f},
        {"straight away from the player", {-500.0f, 0.0f}, {-400.0f, 0.0f}, 0.1f - 1.6f},
        {"across the player's line", {-500.0f, 0.0f}, {0.0f, 400.0f}, 0.1f - 0.8f},
        {"standing still", {-500.0f, 0.0f}, {0.0f, 0.0f}, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SessionAdapter::BatchShotTimeLeft(1.0f, 0.7f, 0.2f, c.position, c.velocity, player), c.expected, 1e-5f) << c.what;
    // The edge case: lifetime 1.0, age 0.7 and lag 0.2 leave 0.1, below what is worth showing.
    EXPECT_LT(SessionAdapter::BatchShotTimeLeft(1.0f, 0.7f, 0.2f, {-500.0f, 0.0f}, {400.0f, 0.0f}, player), SessionAdapter::kLeastBatchShotTime);
}

TEST_F(SessionAdapterEventsTest, EventsForUnknownIdsChangeNothingAndAskOnceInThreeSeconds)
{
    view->Messages().SetLocationChangeTime(Brisk::GetTickMs() - 10000);
    SendRecord({.id = 101, .x = 100.0f, .y = 100.0f});
    const size_t objects = view->World().Registry().IdMapSize();

    Send(GameMessage::ObjectRemoved, Removal(555, 0));
    Send(GameMessage::ObjectLabel, GameTest::Body([](BuildPacket& p) {
             p.AddU32(555);
             p.AddString("Nobody");
         }));
    Send(GameMessage::ObjectJump, GameTest::Body([](BuildPacket& p) {
             p.AddU32(555);
             p.AddFloat(1.0f);
             p.AddFloat(2.0f);
         }));
    SendRecord({.kind = 3, .id = 555});
    EXPECT_EQ(view->World().Registry().IdMapSize(), objects);

    SendMovement(555, 10.0f, 10.0f, 0.0f, 0.0f, 0);
    SendMovement(556, 10.0f, 10.0f, 0.0f, 0.0f, 0);
    SendMovement(557, 10.0f, 10.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(view->Messages().GetUnknownObjectRequests(), 1);
    EXPECT_EQ(RequestsOfType(GameRequest::UnknownObject), 1u);
    EXPECT_EQ(view->World().Registry().IdMapSize(), objects);
}

TEST_F(SessionAdapterEventsTest, AMovementRecordIsTakenStrictlyInsideTheField)
{
    SendRecord({.id = 101});
    GOtherShip* ship = OtherShip(101);
    ASSERT_NE(ship, nullptr);
    MovementState state{.stamp = 5, .location = uint32_t(view->Place().GetCurrentLocation()), .objectId = 101, .x = 10000.0f, .y = 0.0f};
    EXPECT_EQ(view->Messages().ApplyObjectState(state, 0.0f), 0);
    EXPECT_FALSE(ship->IsReceived());
    state.x = 9999.9f;
    EXPECT_EQ(view->Messages().ApplyObjectState(state, 0.0f), 1);
    EXPECT_FLOAT_EQ(ship->GetServerPosition().x, 9999.9f);

    // The datagram carries the same record.
    const std::vector<uint8_t> datagram = GameTest::Body([&](BuildPacket& p) {
        FillMovement(p, uint32_t(view->Place().GetCurrentLocation()), 101, -500.0f, 30.0f, 0.0f, 0.0f, 10, 9);
    });
    PacketReader reader(datagram.data(), datagram.size());
    view->Messages().HandleMovementDatagram(reader);
    EXPECT_FLOAT_EQ(ship->GetServerPosition().x, -500.0f);
}

// The server's mine trigger sets off a mine past its protection stamp, and any mine
// without levels; a killed alien becomes a pickup; other ids change nothing.
TEST_F(SessionAdapterEventsTest, TheServerSetsOffMinesAndTurnsAliensIntoPickups)
{
    auto trigger = [&](uint32_t id, uint32_t value) {
        Send(GameMessage::MineState, GameTest::Body([&](BuildPacket& p) {
                 p.AddU32(id);
                 p.AddU32(value);
             }));
    };
    SendRecord({.kind = 6, .id = 301, .subtype = 0, .x = 50.0f});
    SendRecord({.kind = 6, .id = 302, .subtype = 1, .x = 80.0f});
    SendRecord({.id = 101, .subtype = 2, .x = -600.0f, .owner = 2001, .relation = 1.0f});
    ASSERT_NE(view->World().FindObjectById(302, false, false), nullptr);

    trigger(302, 0);
    EXPECT_NE(view->World().FindObjectById(302, false, false), nullptr) << "still protected";
    trigger(302, 1);
    EXPECT_EQ(view->World().FindObjectById(302, false, false), nullptr) << "a mine of the last level goes";
    trigger(301, 0);
    EXPECT_EQ(view->World().FindObjectById(301, false, false), nullptr) << "a mine without levels goes at once";
    trigger(101, 9);
    EXPECT_NE(OtherShip(101), nullptr);

    SendRecord({.kind = 5, .id = 402, .subtype = 25});
    auto* alien = dynamic_cast<GAlien*>(view->World().FindObjectById(402, false, false));
    ASSERT_NE(alien, nullptr);
    auto effects = [&] {
        size_t count = 0;
        for (Brisk::DrawListElement* element : view->World().Objects().Elements())
            count += dynamic_cast<GFX*>(element) != nullptr && dynamic_cast<MultiFX*>(element) == nullptr;
        return count;
    };
    const size_t before = effects();
    for (uint32_t id : {101u, 402u, 999u})
        Send(GameMessage::Pickups, GameTest::Body([&](BuildPacket& p) { p.AddU32(id); }));
    EXPECT_EQ(effects(), before + 1) << "the killed alien's explosion";
    EXPECT_TRUE(alien->Is(ObjectKind::AlienVariant));
    EXPECT_EQ(alien->State().objectType, GAlien::kPickupType);
    EXPECT_NE(OtherShip(101), nullptr);
}

TEST_F(SessionAdapterEventsTest, MinesAliensAndBeaconsByTheirSubtypes)
{
    SendRecord({.kind = 6, .id = 301, .subtype = 0, .x = 50.0f});
    SendRecord({.kind = 6, .id = 302, .subtype = 1, .x = 80.0f});
    auto* plain = dynamic_cast<GMine*>(view->World().FindObjectById(301, false, false));
    auto* levelled = dynamic_cast<GMine*>(view->World().FindObjectById(302, false, false));
    ASSERT_TRUE(plain && levelled);
    EXPECT_EQ(levelled->GetMineLevel(), 4);

    SendRecord({.kind = 5, .id = 401, .subtype = 12});
    EXPECT_EQ(view->World().FindObjectById(401, false, false), nullptr) << "subtype 12 names no alien";
    SendRecord({.kind = 5, .id = 402, .subtype = 25});
    auto* alien = dynamic_cast<GAlien*>(view->World().FindObjectById(402, false, false));
    ASSERT_NE(alien, nullptr);
    EXPECT_EQ(alien->GetKind(), 16);
    SendRecord({.kind = 5, .id = 403, .subtype = 4});
    auto* first = dynamic_cast<GAlien*>(view->World().FindObjectById(403, false, false));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), 0);

    SendRecord({.kind = 7, .id = 501, .x = -40.0f, .owner = 77});
    auto* beacon = dynamic_cast<GBeacon*>(view->World().FindObjectById(501, false, false));
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->State().ownerId, 77);
    EXPECT_EQ(beacon->State().objectType, 7);

    // A missile whose shooter is unknown makes nothing.
    SendRecord({.kind = 9, .id = 601, .owner = 999});
    EXPECT_EQ(view->World().FindObjectById(601, false, false), nullptr);
}

TEST_F(SessionAdapterEventsTest, AHitSoundsByDistanceAndStrength)
{
    struct Case {
        float distance, strength;
        int level;
    };
    const Case cases[] = {
        {16.0f, 1000.0f, 200}, {16.0f, 500.0f, 200}, {16.0f, 250.0f, 100}, {16.0f, 0.0f, 0},
        {1600.0f, 1000.0f, 50}, {1600.0f, 250.0f, 25}, {5000.0f, 1000.0f, 50}, {16.0f, -30.0f, 0},
        {16.0f, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionAdapter::HitSoundLevel(c.distance, c.strength), c.level) << c.distance << " " << c.strength;
    // Half of full strength plays at half the distance level, truncated.
    const int half = SessionAdapter::HitSoundLevel(808.0f, 1000.0f);
    EXPECT_EQ(SessionAdapter::HitSoundLevel(808.0f, 250.0f), int(float(half) * 0.5f));
}

// Ships are named objects: the server's label message names them, and a foe's shield
// text, which a Tactical Scanner reads, shows only where its name does: not during the
// player's own warp, nor for a cloaked foe the player cannot see. A friend's shields
// show regardless.
TEST_F(SessionAdapterEventsTest, AForeignShipsShieldTextFollowsItsNameLabel)
{
    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> shipsInstalled{ships};
    ships.record.SetModules({{19, 0}});
    SendRecord({.id = kPlayerId, .x = 0.0f, .y = 0.0f});
    SendRecord({.id = 102, .subtype = 3, .x = 300.0f, .owner = 2002, .relation = -1.0f});
    SendRecord({.id = 103, .subtype = 3, .x = -300.0f, .owner = 2003, .team = 4, .relation = 1.0f});
    GOtherShip* foe = OtherShip(102);
    GOtherShip* friendly = OtherShip(103);
    ASSERT_TRUE(foe && friendly);
    view->World().PlayerShip()->MutableState().team = 4;
    ASSERT_TRUE(foe->IsHostileTo(view->World().PlayerShip()));
    ASSERT_FALSE(friendly->IsHostileTo(view->World().PlayerShip()));

    Send(GameMessage::ObjectLabel, GameTest::Body([](BuildPacket& p) {
        p.AddU32(102);
        p.AddString("Commander Mira");
    }));
    EXPECT_EQ(foe->GetTypeName(), "Commander Mira");
    ASSERT_NE(foe->GetLabel(), nullptr);
    EXPECT_EQ(foe->GetLabel()->GetText(), "Commander Mira");

    struct Case {
        const char* what;
        int32_t travelState;
        bool cloaked;
        bool nameShown;
        int foeMode;
    };
    for (const Case& c : {Case{"in flight", 0, false, true, 1}, Case{"the warp begins", 1, false, false, 0},
             Case{"in the warp tunnel", 3, false, false, 0}, Case{"arrived", 0, false, true, 1},
             Case{"the foe cloaks", 0, true, false, 0}}) {
        SCOPED_TRACE(c.what);
        view->Step().SetTravelState(c.travelState);
        foe->SetStatusCode(1, c.cloaked ? GObj::kCloakCode : 0);
        EXPECT_EQ(foe->IsLabelVisible(), c.nameShown);
        EXPECT_EQ(foe->GetShieldTextMode(), c.foeMode);
        EXPECT_EQ(friendly->GetShieldTextMode(), 2);
    }
    // The player's own name is never shown under the ship.
    auto* own = dynamic_cast<GNamedObj*>(view->World().PlayerShip());
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsLabelVisible());
}

}  // namespace FileSessionAdapterEventsTest
