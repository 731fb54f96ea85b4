// The server's object events reaching the real session through the real message
// handlers: whole messages, as the game server sends them, make the player's ship and
// the other ships, move them, relabel and remove them; records out of range and
// events for ids the session does not know change nothing.
#include "space/arena/ArenaView.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "net/BuildPacket.h"
#include "net/GameMessageType.h"
#include "net/GameRequestType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "space/bodies/GBeacon.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GMine.h"
#include "tests/game/PacketFixture.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace FileArenaViewEventsTest {
namespace {

// It is signed, while the id in a Record is unsigned. Being constexpr with a value that fits, it
// can still stand in a braced Record, where a run-time int32_t would be a narrowing error.
constexpr int32_t kPlayerId = 1000;

// The fields of an object record (message 7) after its stamp, kind, id and subtype.
struct Record {
    // Kind 2 with subtype 1 makes a ship, so a test that gives just an id gets one. Designated
    // initialisers must name the fields in the order declared here.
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
    // The sign picks the colour of a ship's label: 1 gives a friend's and -1 a foe's.
    float relation = 0.0f;
    std::vector<uint32_t> list;
};

// Writes the fields in the order the handler reads them. The order and widths are the message
// layout, so a field moved here shifts every value after it.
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
        // The count goes ahead of the values and is written even for an empty list, where a single
        // zero ends the body.
        p.AddU32(uint32_t(r.list.size()));
        for (uint32_t value : r.list)
            p.AddU32(value);
    });
}

// A movement record as message 81 and the movement datagram (after its kind) carry it.
void FillMovement(BuildPacket& p, uint32_t location, uint32_t id, float x, float y, float vx, float vy, uint8_t heading,
                  uint32_t stamp = 0)
{
    // Unlike the object record, this one names its location right after the stamp, and the session
    // drops it when that is not the current one.
    p.AddU32(stamp);
    p.AddU32(location);
    p.AddU32(id);
    for (float value : {x, y, vx, vy})
        p.AddFloat(value);
    // The heading is a single byte here, 0 to 255, where the object record carries a float. It is
    // followed by two more bytes that the tests leave at zero.
    p.AddU8(heading);
    p.AddU8(0);
    p.AddU8(0);
}

// Builds the body of a removal: the id to remove, then the id to try when the first is not known.
// Tests with no second candidate pass 0.
std::vector<uint8_t> Removal(uint32_t id, int32_t fallback)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(id);
        p.AddU32(uint32_t(fallback));
    });
}

// Bodies go in through Send, which runs the attached handlers, and the results are read back from
// the view or from the frames the channel recorded. Members are built in the order declared and
// destroyed in reverse, so the view, declared last, lives entirely within the lifetime of the
// client installed in its slot.
class ArenaViewEventsTest : public ::testing::Test {
protected:
    ArenaViewEventsTest()
    {
        // Handlers must be attached before the first Send, which asserts that the dispatcher takes
        // the message.
        ProtocolHandlers::AttachAll(dispatcher);
        view->SetGameConnected(true);
        // The id has to be known before any record arrives: it decides whether a ship record makes
        // the player's ship or another ship.
        view->SetPlayerShipId(kPlayerId);
    }

    // A failed ASSERT here leaves this helper alone and the test body runs on, so later
    // expectations may fail as a consequence.
    void Send(GameMessage type, const std::vector<uint8_t>& body)
    {
        PacketReader reader(body.data(), body.size());
        ASSERT_TRUE(dispatcher.Dispatch(uint16_t(type), reader));
        // These two checks hold the handler to the exact length of the body, neither reading past
        // the end nor leaving bytes. They apply to refused records too, since a record out of
        // range must still be read through.
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(reader.Remaining(), 0u);
    }
    void SendRecord(const Record& record) { Send(GameMessage::NewObject, ObjectRecord(record)); }
    void SendMovement(uint32_t id, float x, float y, float vx, float vy, uint8_t heading)
    {
        // The location is taken from the view at the time of sending, so the record passes the
        // location test. A test that wants it dropped builds the body itself.
        Send(GameMessage::MovementState, GameTest::Body([&](BuildPacket& p) {
                 FillMovement(p, uint32_t(view->GetCurrentLocation()), id, x, y, vx, vy, heading);
             }));
    }
    size_t RequestsOfType(GameRequest type) const
    {
        // The type sits low byte first in bytes 2 and 3 of a frame: 0x05 then 0x01 reads as
        // 0x0105, or 261. Frames shorter than four bytes are skipped before those bytes are
        // touched.
        size_t count = 0;
        for (const std::vector<uint8_t>& frame : channel.frames)
            if (frame.size() >= 4 && (frame[2] | (frame[3] << 8)) == uint16_t(type))
                ++count;
        return count;
    }
    // Gives null both for an id that is not found and for an object of another class, so a
    // non-null result proves the kind of object as well as its presence.
    GOtherShip* OtherShip(int32_t id) { return dynamic_cast<GOtherShip*>(view->FindObjectById(id, false, false)); }

    MessageDispatcher dispatcher;
    ProtocolTest::RecordingChannel channel;
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

}  // namespace

TEST_F(ArenaViewEventsTest, TheFirstRecordOfThePlayersIdMakesThePlayersShipAndLaterOnesUpdateIt)
{
    view->SetShields(700.0f, false);
    // The placement is left pending until the record sent next takes it up, which the check
    // further down relies on.
    view->PlacePlayerShip(Brisk::Vector2(600.0f, 300.0f));
    SendRecord({.id = kPlayerId, .subtype = 1, .x = 600.0f, .y = 300.0f, .heading = 32.0f, .owner = 1000});

    auto* ship = dynamic_cast<GPlayerShip*>(view->GetPlayerShip());
    ASSERT_NE(ship, nullptr) << "the world is no longer shipless";
    EXPECT_FALSE(view->IsShipless());
    EXPECT_EQ(ship->GetId(), kPlayerId);
    EXPECT_EQ(ship->GetHullType(), 1);
    EXPECT_FLOAT_EQ(ship->GetX(), 600.0f);
    EXPECT_FLOAT_EQ(ship->GetY(), 300.0f);
    EXPECT_FLOAT_EQ(ship->GetHeading(), 32.0f);
    // Health comes from the shields set before the ship existed, as the record carries no such
    // field. A ship made later must pick up what the session already holds.
    EXPECT_FLOAT_EQ(ship->GetHealth(), view->GetShields(false));
    EXPECT_TRUE(view->IsInShipSet(ship));
    EXPECT_EQ(view->FindObjectById(kPlayerId, false, false), ship);
    EXPECT_NE(ship->GetShadowShip(), nullptr);
    EXPECT_FALSE(view->IsPlacementPending()) << "the placement was taken by the ship's record";
    EXPECT_EQ(RequestsOfType(GameRequest::Beacon), 1u) << "the location's beacons are asked for";

    // The server's next word moves the ship and changes its hull; the client keeps
    // steering its heading, and the ship object stays the same.
    ship->SetHeading(90.0f, true);
    SendRecord({.id = kPlayerId, .subtype = 3, .x = 650.0f, .y = -20.0f, .heading = 10.0f, .vx = 40.0f, .owner = 1000});
    // The same pointer proves an update in place; a replacement would leave earlier holders of the
    // ship with a stale one.
    EXPECT_EQ(view->GetPlayerShip(), ship);
    EXPECT_EQ(ship->GetHullType(), 3);
    EXPECT_FLOAT_EQ(ship->GetX(), 650.0f);
    EXPECT_FLOAT_EQ(ship->GetY(), -20.0f);
    EXPECT_FLOAT_EQ(ship->GetVelocityX(), 40.0f);
    EXPECT_FLOAT_EQ(ship->GetHeading(), 90.0f);
}

TEST_F(ArenaViewEventsTest, ARecordDuringTheWarpEndsIt)
{
    // The ship has to exist before the warp starts, so that the second record is an update and not
    // the one that creates it.
    SendRecord({.id = kPlayerId, .x = 10.0f, .y = 10.0f});
    view->SetTravelState(3);
    ASSERT_TRUE(view->IsInWarp());
    SendRecord({.id = kPlayerId, .x = -3900.0f, .y = 200.0f});
    // The record moves the state from 3 to 4, where the warp is no longer engaged although the
    // session still counts as in warp.
    EXPECT_EQ(view->GetTravelState(), 4);
    EXPECT_FLOAT_EQ(view->GetPlayerShip()->GetX(), -3900.0f);
}

TEST_F(ArenaViewEventsTest, OtherShipsAreMadeMovedByTheirRecordsAndRemoved)
{
    SendRecord({.id = 101, .subtype = 2, .x = -800.0f, .y = -200.0f, .heading = 32.0f, .vx = 150.0f, .owner = 2001, .relation = 1.0f});
    SendRecord({.id = 102, .subtype = 3, .x = -2200.0f, .y = -1200.0f, .heading = 32.0f, .vy = 200.0f, .owner = 2002, .relation = -1.0f});
    GOtherShip* orin = OtherShip(101);
    GOtherShip* mira = OtherShip(102);
    ASSERT_TRUE(orin && mira);
    EXPECT_EQ(view->GetShipCount(), 2);
    EXPECT_EQ(orin->GetHullType(), 2);
    EXPECT_FLOAT_EQ(orin->GetX(), -800.0f);
    EXPECT_FLOAT_EQ(orin->GetVelocityX(), 150.0f);
    // Colours hold blue in the high byte and red in the low one: 0xB0B000 is blue and green
    // together, 0x0000B0 is red alone.
    EXPECT_EQ(orin->GetLabelColor(), 0xB0B000u) << "a friend's name is cyan";
    EXPECT_EQ(mira->GetLabelColor(), 0x0000B0u) << "a foe's name is red";
    EXPECT_EQ(view->GetPlayerShip(), nullptr) << "another id makes no player's ship";

    // The next corner: the same ship takes the record.
    SendRecord({.id = 101, .subtype = 2, .x = 400.0f, .y = -200.0f, .heading = 64.0f, .vy = 150.0f, .owner = 2001, .relation = 1.0f});
    EXPECT_EQ(OtherShip(101), orin);
    EXPECT_FLOAT_EQ(orin->GetX(), 400.0f);
    // A full record sets the server's position along with the shown one, so the two agree until a
    // movement record arrives.
    EXPECT_FLOAT_EQ(orin->GetServerPosition().x, 400.0f);

    // A movement record of this location sets its server track.
    SendMovement(101, 420.0f, -150.0f, 0.0f, 150.0f, 64);
    EXPECT_TRUE(orin->IsReceived());
    EXPECT_FLOAT_EQ(orin->GetServerPosition().y, -150.0f);
    // One of another location is dropped.
    Send(GameMessage::MovementState,
         GameTest::Body([&](BuildPacket& p) { FillMovement(p, uint32_t(view->GetCurrentLocation()) + 1, 101, 0.0f, 0.0f, 0.0f, 0.0f, 0); }));
    // The dropped record carried y = 0, so the old -150 shows that nothing of it was applied.
    EXPECT_FLOAT_EQ(orin->GetServerPosition().y, -150.0f);

    // Removal, by the id.
    Send(GameMessage::ObjectRemoved, Removal(102, 0));
    EXPECT_EQ(view->FindObjectById(102, false, false), nullptr);
    EXPECT_EQ(view->GetShipCount(), 1);
    // An unknown id falls back to the fallback id.
    Send(GameMessage::ObjectRemoved, Removal(777, 101));
    // Id 777 matches nothing, so the removal lands on 101. Had the first id been known, the
    // fallback would not have been needed.
    EXPECT_EQ(view->FindObjectById(101, false, false), nullptr);
    EXPECT_EQ(view->GetShipCount(), 0);

    // A record for a removed ship, before its list deleted it, makes a new ship that
    // outlives the deletion of the old one.
    SendRecord({.id = 101, .subtype = 2, .x = 10.0f, .owner = 2001, .relation = 1.0f});
    GOtherShip* again = OtherShip(101);
    ASSERT_NE(again, nullptr);
    // Flushing repeats until nothing is pending, as one pass is not relied on to empty the list.
    // The ships removed earlier are gone after this, so their pointers must not be used again.
    while (view->GetObjectDrawList().PendingDeleteCount() > 0)
        view->GetObjectDrawList().FlushDeletes();
    // Deleting the old ship must not take the id's entry with it, since that entry now belongs to
    // the new ship.
    EXPECT_EQ(OtherShip(101), again);
    EXPECT_FLOAT_EQ(again->GetX(), 10.0f);
    EXPECT_EQ(view->GetShipCount(), 1);
}

TEST_F(ArenaViewEventsTest, RemovingThePlayersIdKeepsTheShipOutOfTheShipSet)
{
    SendRecord({.id = kPlayerId, .x = 5.0f, .y = 5.0f});
    GObj* ship = view->GetPlayerShip();
    ASSERT_NE(ship, nullptr);
    Send(GameMessage::ObjectRemoved, Removal(kPlayerId, 0));
    // The player's ship differs from the others here: removal takes it out of the ship set but the
    // session keeps the same object.
    EXPECT_EQ(view->GetPlayerShip(), ship);
    EXPECT_FALSE(view->IsInShipSet(ship));
}

TEST_F(ArenaViewEventsTest, RecordsOutOfRangeAreRefusedWhole)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each record breaks one limit and leaves the other fields at accepted values, so a refusal
    // can be put down to that field. The limits are exclusive: 20000 and 150 are themselves
    // refused. NaN needs its own cases because every ordered comparison with it is false.
    const Record refused[] = {
        {.id = 201, .heading = 150.0f},  {.id = 202, .heading = -50.0f}, {.id = 203, .x = 20000.0f},
        {.id = 204, .y = -20000.0f},     {.id = 205, .vx = 20000.0f},    {.id = 206, .x = nan},
        {.id = 207, .vy = inf},          {.id = 208, .heading = nan},
    };
    for (const Record& record : refused) {
        SendRecord(record);
        EXPECT_EQ(view->FindObjectById(int32_t(record.id), false, false), nullptr) << record.id;
    }
    // An empty map also rules out an object filed under some other id, which the lookups above
    // would miss.
    EXPECT_EQ(view->GetIdMapSize(), 0u);
    // Just inside the limits is taken.
    SendRecord({.id = 209, .x = 19999.0f, .heading = 149.0f});
    EXPECT_NE(OtherShip(209), nullptr);
}

TEST_F(ArenaViewEventsTest, EventsForUnknownIdsChangeNothingAndAskOnceInThreeSeconds)
{
    view->SetLocationChangeTime(Brisk::GetTickMs() - 10000);
    SendRecord({.id = 101, .x = 100.0f, .y = 100.0f});
    // One known ship makes the baseline non-zero, so an event that wrongly removed something would
    // show as well as one that added something.
    const size_t objects = view->GetIdMapSize();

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
    // A ship record for an unknown id would create an object; one of kind 3 does not.
    SendRecord({.kind = 3, .id = 555});
    EXPECT_EQ(view->GetIdMapSize(), objects);

    // Three different ids are sent back to back, well within three seconds, to show that the limit
    // is shared between ids and not kept for each.
    SendMovement(555, 10.0f, 10.0f, 0.0f, 0.0f, 0);
    SendMovement(556, 10.0f, 10.0f, 0.0f, 0.0f, 0);
    SendMovement(557, 10.0f, 10.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(view->GetUnknownObjectRequests(), 1);
    // The view's own count is matched against the frames sent, so a request counted but never sent
    // would be caught.
    EXPECT_EQ(RequestsOfType(GameRequest::UnknownObject), 1u);
    EXPECT_EQ(view->GetIdMapSize(), objects);
}

TEST_F(ArenaViewEventsTest, AMovementRecordIsTakenStrictlyInsideTheField)
{
    SendRecord({.id = 101});
    GOtherShip* ship = OtherShip(101);
    ASSERT_NE(ship, nullptr);
    // The field for movement ends at 10000, half the limit for object records, and the edge itself
    // is outside.
    MovementState state{.stamp = 5, .location = uint32_t(view->GetCurrentLocation()), .objectId = 101, .x = 10000.0f, .y = 0.0f};
    // The result is 0 for a refused state and 1 for one applied. A refusal must also leave the
    // ship marked as not yet received.
    EXPECT_EQ(view->ApplyObjectState(state, 0.0f), 0);
    EXPECT_FALSE(ship->IsReceived());
    state.x = 9999.9f;
    EXPECT_EQ(view->ApplyObjectState(state, 0.0f), 1);
    EXPECT_FLOAT_EQ(ship->GetServerPosition().x, 9999.9f);

    // The datagram carries the same record.
    const std::vector<uint8_t> datagram = GameTest::Body([&](BuildPacket& p) {
        FillMovement(p, uint32_t(view->GetCurrentLocation()), 101, -500.0f, 30.0f, 0.0f, 0.0f, 10, 9);
    });
    // The datagram goes to the view directly, not through the dispatcher, so Send and its length
    // checks play no part.
    PacketReader reader(datagram.data(), datagram.size());
    view->HandleMovementDatagram(reader);
    EXPECT_FLOAT_EQ(ship->GetServerPosition().x, -500.0f);
}

TEST_F(ArenaViewEventsTest, MinesAliensAndBeaconsByTheirSubtypes)
{
    SendRecord({.kind = 6, .id = 301, .subtype = 0, .x = 50.0f});
    SendRecord({.kind = 6, .id = 302, .subtype = 1, .x = 80.0f});
    auto* plain = dynamic_cast<GMine*>(view->FindObjectById(301, false, false));
    auto* levelled = dynamic_cast<GMine*>(view->FindObjectById(302, false, false));
    ASSERT_TRUE(plain && levelled);
    // Subtype 1 does not give level 1: the subtype selects a level, here 4.
    EXPECT_EQ(levelled->GetMineLevel(), 4);

    SendRecord({.kind = 5, .id = 401, .subtype = 12});
    EXPECT_EQ(view->FindObjectById(401, false, false), nullptr) << "subtype 12 names no alien";
    SendRecord({.kind = 5, .id = 402, .subtype = 25});
    auto* alien = dynamic_cast<GAlien*>(view->FindObjectById(402, false, false));
    ASSERT_NE(alien, nullptr);
    // Alien subtypes have gaps, so the kind is not the subtype less a constant: 4 gives 0, yet 25
    // gives 16 and not 21, and 12 gives no alien at all.
    EXPECT_EQ(alien->GetKind(), 16);
    SendRecord({.kind = 5, .id = 403, .subtype = 4});
    auto* first = dynamic_cast<GAlien*>(view->FindObjectById(403, false, false));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), 0);

    SendRecord({.kind = 7, .id = 501, .x = -40.0f, .owner = 77});
    auto* beacon = dynamic_cast<GBeacon*>(view->FindObjectById(501, false, false));
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->GetOwnerId(), 77);
    EXPECT_EQ(beacon->GetObjectType(), 7);

    // A missile whose shooter is unknown makes nothing.
    SendRecord({.kind = 9, .id = 601, .owner = 999});
    EXPECT_EQ(view->FindObjectById(601, false, false), nullptr);
}

TEST_F(ArenaViewEventsTest, AHitSoundsByDistanceAndStrength)
{
    struct Case {
        float distance, strength;
        int level;
    };
    // Strength counts in full from 500 up and in proportion below: 250 halves 200 to 100. Distance
    // lowers the level from 200 at 16 to 50 at 1600, and it falls no further at 5000. Negative and
    // NaN strengths must come out as silence.
    const Case cases[] = {
        {16.0f, 1000.0f, 200}, {16.0f, 500.0f, 200}, {16.0f, 250.0f, 100}, {16.0f, 0.0f, 0},
        {1600.0f, 1000.0f, 50}, {1600.0f, 250.0f, 25}, {5000.0f, 1000.0f, 50}, {16.0f, -30.0f, 0},
        {16.0f, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArenaView::HitSoundLevel(c.distance, c.strength), c.level) << c.distance << " " << c.strength;
    // Half of full strength plays at half the distance level, truncated.
    const int half = ArenaView::HitSoundLevel(808.0f, 1000.0f);
    // The distance 808 is midway between 16 and 1600, where the level may be odd. The product is
    // cut and not rounded: a level of 125 would give 62.
    EXPECT_EQ(ArenaView::HitSoundLevel(808.0f, 250.0f), int(float(half) * 0.5f));
}

}  // namespace FileArenaViewEventsTest
