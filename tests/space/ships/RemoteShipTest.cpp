/*
 * Feeds remote ships with server states and checks how they are shown between those states.
 * Movement records are written as bytes, parsed by ShipStateReader and handed to
 * GOtherShip::ApplyNetState, which updates the server track; Tick then draws the shown ship
 * towards that track. Time comes from world.ships.now and the delay from world.ships.lag, both set
 * by the tests, so lag, gaps and stamps can be chosen exactly. Other tests call the smoothing
 * functions directly or check refused input, weapon bits, warping, hull switches and the shield
 * label.
 */
#include "game/tables/ItemCode.h"
#include "net/PacketReader.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/ShipSmoothing.h"
#include "space/ships/ShipStateReader.h"
#include "tests/space/ships/ShipFixtures.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Brisk::Vector2;
using KvTest::ShipWorld;

constexpr float kFrame = 1.0f / 60.0f;

// Movement records as the server writes them, little-endian.
class RecordWriter {
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U32(uint32_t v)
    {
        // The lowest byte goes first, so 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void F32(float v)
    {
        // Copying the bytes gives the float's bit pattern without converting its value.
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Record(uint32_t stamp, uint32_t id, Vector2 p, Vector2 v, uint8_t heading)
    {
        // The comma operator runs these calls from left to right, which fixes the field order. A
        // record takes 31 bytes: three 4-byte integers, four floats and three single bytes.
        U32(stamp), U32(7), U32(id), F32(p.x), F32(p.y), F32(v.x), F32(v.y), U8(heading), U8(0), U8(0);
    }
    std::vector<uint8_t> bytes;
};

// The server's ship: flies east at 300 for two seconds, then turns sharply north.
struct Course {
    // Both branches meet at (-900, 1000) when t is 2, so the path has no gap, just a corner. North
    // is towards smaller y: at t = 3 the ship is at (-900, 700).
    static Vector2 Position(float t)
    {
        if (t <= 2.0f)
            return Vector2(-1500.0f + 300.0f * t, 1000.0f);
        return Vector2(-900.0f, 1000.0f - 300.0f * (t - 2.0f));
    }
    static Vector2 Velocity(float t) { return t <= 2.0f ? Vector2(300.0f, 0.0f) : Vector2(0.0f, -300.0f); }
};

// A recorded stream: a record every 100 ms for six seconds.
std::vector<uint8_t> RecordStream()
{
    RecordWriter writer;
    // The end is inclusive, giving 61 records with stamps from 0 to 6000 ms. Heading 32 is a
    // quarter of the 128-step circle and means east; 0 means north.
    for (int i = 0; i <= 60; ++i) {
        const float t = 0.1f * static_cast<float>(i);
        writer.Record(static_cast<uint32_t>(i * 100), 42, Course::Position(t), Course::Velocity(t), t <= 2.0f ? 32 : 0);
    }
    return writer.bytes;
}

class RemoteShipTest : public ::testing::Test {
protected:
    ShipWorld world;
};

TEST_F(RemoteShipTest, ReplayedStreamWithHalfASecondOfLagConvergesWithoutJumps)
{
    const std::vector<uint8_t> stream = RecordStream();
    PacketReader reader(stream.data(), stream.size());
    std::vector<ShipNetState> states;
    ShipNetState state;
    uint32_t location = 0;
    // A failed read also ends the loop, so the count checked below is what proves that the whole
    // stream was understood. The one state object is reused, and push_back stores a copy of it.
    while (reader.Remaining() > 0 && ShipStateReader::ReadShipState(reader, state, location))
        states.push_back(state);
    ASSERT_EQ(states.size(), 61u);

    world.ships.lag = 0.5f;
    GOtherShip ship(Course::Position(0.0f), Course::Velocity(0.0f), 32.0f);
    const uint32_t start = world.ships.now;
    size_t next = 0;
    float worstStep = 0.0f;
    float worstTrackJump = 0.0f;
    float worstBeforeTurn = 0.0f;
    float worstSettled = 0.0f;
    Vector2 shown = ship.GetPosition();
    Vector2 track = ship.GetServerPosition();
    // Frames from the first arrival (0.5 s after the first stamp) to 6.5 s; each tick
    // shows the ship one frame later than the frame's time.
    for (int frame = 30; frame <= 390; ++frame) {
        const float t = static_cast<float>(frame) * kFrame;
        // The clock is worked out from the frame number instead of adding a rounded 17 ms each
        // time, so rounding does not pile up. Frame 31 gives 517 ms and frame 390 gives 6500 ms.
        world.ships.now = start + static_cast<uint32_t>(std::lround(t * 1000.0f));
        // Each record is held back until 500 ms after its stamp, to match the lag set above. The
        // first arrives at frame 30 and the last, stamped 6000, at frame 390, which is why the
        // loop must run that far for every state to be used.
        while (next < states.size() && states[next].stamp + 500 <= world.ships.now - start)
            ship.ApplyNetState(states[next++]);
        ship.Tick(kFrame);
        const Vector2 p = ship.GetPosition();
        const float error = p.DistanceTo(Course::Position(t + kFrame));
        // Leaves out the first two seconds, so start-up movement does not count. The first record
        // of the turn is stamped 2100 and arrives at frame 156, well inside the measured part.
        if (frame > 120) {
            worstStep = std::max(worstStep, p.DistanceTo(shown));
            worstTrackJump = std::max(worstTrackJump, ship.GetServerPosition().DistanceTo(track));
        }
        // Frames 60 to 117 end before the course turns at 2 s, so the error here is that of steady
        // flight.
        if (frame >= 60 && frame < 118)
            worstBeforeTurn = std::max(worstBeforeTurn, error);
        // Frame 220 is about 3.7 s, roughly one second after the turn became known at 2.6 s.
        if (frame >= 220)
            worstSettled = std::max(worstSettled, error);
        // Stored after the comparisons, since they need the positions of the previous frame.
        shown = p;
        track = ship.GetServerPosition();
    }
    EXPECT_EQ(next, states.size());
    // On a steady course the ship is shown within two frames of travel of where it is
    // (the smoothing aims a step ahead of the track).
    EXPECT_LT(worstBeforeTurn, 300.0f * kFrame * 2.0f);
    // The turn reaches the client as a jump of the dead-reckoned track; the ship
    // shown closes it over several frames, never in one.
    EXPECT_GT(worstTrackJump, 200.0f);
    // When the turn arrives the track is near (-720, 1000), still flying east, while the true
    // place is about (-900, 820). That is a jump of about 255 units, so the shown ship may move at
    // most about 64 in a frame.
    EXPECT_LT(worstStep, worstTrackJump * 0.25f);
    // Normal flight covers 5 units a frame. A step above 10 shows that the ship really hurried to
    // close the gap.
    EXPECT_GT(worstStep, 300.0f * kFrame * 2.0f);
    // A second after the correction arrived it is back on the track.
    EXPECT_LT(worstSettled, 300.0f * kFrame * 2.0f);
}

TEST_F(RemoteShipTest, CatchUpOfHalfASecondAtSixtyFramesRunsTwentyFourLongerSteps)
{
    // Half a second would take 50 steps of 0.01 s, but the limit is 0.4 * 60 = 24. The steps are
    // stretched to about 0.0208 s instead, so together they still cover the full half second.
    const ShipSmoothing::CatchUp catchUp = ShipSmoothing::CatchUpSteps(0.5f, static_cast<int>(0.4f * 60.0f));
    EXPECT_EQ(catchUp.steps, 24);
    EXPECT_FLOAT_EQ(catchUp.stepSeconds, 50.0f / 24.0f * 0.01f);

    struct Case {
        float seconds;
        int maximum;
        int steps;
        float stepSeconds;
    };
    // 0.1 s fits as 10 normal steps. 2.5 s is cut to 100 steps, one second in all, even though the
    // maximum would allow more. A maximum of 0 still gives one step, which takes the whole time,
    // and zero, negative or NaN seconds give no steps.
    for (const Case& c : {Case{0.1f, 24, 10, 0.01f}, Case{2.5f, 1000, 100, 0.01f}, Case{0.0f, 24, 0, 0.01f}, Case{-1.0f, 24, 0, 0.01f},
             Case{0.5f, 0, 1, 0.5f}, Case{std::numeric_limits<float>::quiet_NaN(), 24, 0, 0.01f}}) {
        const ShipSmoothing::CatchUp got = ShipSmoothing::CatchUpSteps(c.seconds, c.maximum);
        EXPECT_EQ(got.steps, c.steps) << c.seconds << " " << c.maximum;
        EXPECT_FLOAT_EQ(got.stepSeconds, c.stepSeconds) << c.seconds << " " << c.maximum;
    }

    // The ship's server track makes up the lag: half a second of flight at 300.
    world.ships.lag = 0.5f;
    GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(300.0f, 0.0f), 32.0f);
    ship.ApplyNetState({.stamp = 1, .x = 0.0f, .y = 1000.0f, .vx = 300.0f, .vy = 0.0f, .heading = 32.0f});
    // 100 ms at 300 a second is 30 units, just what the second state reports, so the states agree
    // with each other and the extra 150 comes from the lag alone.
    world.ships.now += 100;
    ship.ApplyNetState({.stamp = 2, .x = 30.0f, .y = 1000.0f, .vx = 300.0f, .vy = 0.0f, .heading = 32.0f});
    EXPECT_NEAR(ship.GetServerPosition().x, 30.0f + 150.0f, 0.01f);
    EXPECT_NEAR(ship.GetServerPosition().y, 1000.0f, 0.01f);
}

TEST_F(RemoteShipTest, StateAfterMoreThanTwoSecondsSnapsAndOneJustBeforeIsSmoothed)
{
    // The limit itself is still smoothed: 2000 ms does not snap, 2001 does. Each gap needs a new
    // ship, because a ship's first state snaps in any case.
    for (const auto& [gap, snaps] : {std::pair{2001u, true}, std::pair{2000u, false}, std::pair{1500u, false}}) {
        GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
        ship.ApplyNetState({.stamp = 1, .x = 0.0f, .y = 1000.0f, .heading = 0.0f});
        // The gap is measured on the local clock. The stamps are just 1 and 2 and say nothing
        // about the time between the states.
        world.ships.now += gap;
        ship.ApplyNetState({.stamp = 2, .x = 400.0f, .y = 1200.0f, .vx = 10.0f, .heading = 20.0f});
        EXPECT_EQ(ship.GetPosition().x == 400.0f && ship.GetPosition().y == 1200.0f, snaps) << gap;
        EXPECT_EQ(ship.State().heading == 20.0f, snaps) << gap;
    }
}

TEST_F(RemoteShipTest, FirstStateSnapsOlderStampsAreDroppedAndEqualOnesApplied)
{
    GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
    ship.ApplyNetState({.stamp = 50, .x = 300.0f, .y = 900.0f, .heading = 10.0f});
    EXPECT_EQ(ship.GetPosition().x, 300.0f);
    EXPECT_TRUE(ship.IsReceived());
    ship.ApplyNetState({.stamp = 49, .x = 700.0f, .y = 900.0f, .heading = 10.0f});
    // The server position is checked because it takes an accepted state at once, whereas the shown
    // position may still be on its way.
    EXPECT_EQ(ship.GetServerPosition().x, 300.0f);
    ship.ApplyNetState({.stamp = 50, .x = 310.0f, .y = 900.0f, .heading = 10.0f});
    EXPECT_EQ(ship.GetServerPosition().x, 310.0f);
}

TEST_F(RemoteShipTest, HeadingErrorOfSeventyStepsTurnsTheShortWayAfterTheHold)
{
    ShipSmoothing::TurnMemory memory;
    // The short way from 0 to 70 is 58 steps down; the correction waits four steps
    // before it reverses the last (positive) direction.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ShipSmoothing::HeadingCorrection(0.0f, 70.0f, 67.0f, kFrame, memory), 0.0f) << i;
    const float first = ShipSmoothing::HeadingCorrection(0.0f, 70.0f, 67.0f, kFrame, memory);
    EXPECT_LT(first, 0.0f);
    // The error is 58 less one frame's turn at 67 a second, 58 - 1.117 = 56.883. The quadratic
    // part gives about 0.065, the linear part 0.023 and the frame's turn 1.117, so the ship turns
    // about 1.204 steps down.
    EXPECT_NEAR(first, -(0.00002f * 56.883f * 56.883f + 0.0004f * 56.883f + 67.0f * kFrame), 0.001f);

    struct Case {
        float heading, target;
        bool negative;
    };
    // The sign follows the shorter way round 128 steps. From 120 to 5 that is 13 steps up through
    // 0, and from 70 to 0 it is 58 up rather than 70 down.
    for (const Case& c : {Case{0.0f, 70.0f, true}, Case{70.0f, 0.0f, false}, Case{10.0f, 60.0f, false}, Case{60.0f, 10.0f, true},
             Case{120.0f, 5.0f, false}}) {
        // A counter of 4 means the hold is already over, so the very first call may reverse the
        // remembered direction.
        ShipSmoothing::TurnMemory fresh{.counter = 4, .lastPositive = !c.negative};
        const float turn = ShipSmoothing::HeadingCorrection(c.heading, c.target, 67.0f, kFrame, fresh);
        EXPECT_EQ(turn < 0.0f, c.negative) << c.heading << " -> " << c.target;
    }

    // A remote ship told to face 70 from 0 reaches it going down through 127.
    GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
    ship.ApplyNetState({.stamp = 1, .x = 0.0f, .y = 1000.0f, .heading = 0.0f});
    // A gap of 100 ms is far below the two-second limit, so the new heading is smoothed and not
    // taken over at once.
    world.ships.now += 100;
    ship.ApplyNetState({.stamp = 2, .x = 0.0f, .y = 1000.0f, .heading = 70.0f});
    for (int i = 0; i < 4; ++i)
        ship.Tick(kFrame);
    EXPECT_EQ(ship.State().heading, 0.0f);
    // The fifth tick is the first to turn. Going below 0 wraps to the top of the circle, so the
    // heading jumps from 0 to a value above 120.
    ship.Tick(kFrame);
    EXPECT_GT(ship.State().heading, 120.0f);
    for (int i = 0; i < 120; ++i)
        ship.Tick(kFrame);
    EXPECT_NEAR(ship.State().heading, 70.0f, 0.05f);
}

TEST_F(RemoteShipTest, CorruptStatesAndUnknownHullsAreRefused)
{
    GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
    ship.ApplyNetState({.stamp = 1, .x = 5.0f, .y = 1000.0f, .heading = 3.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Every bad state has stamp 2, newer than the accepted 1, so it cannot be dropped merely for
    // being old. A refused state must not advance the last stamp either. The last three are finite
    // but out of range, such as a heading of 150 on a circle of 128.
    for (const ShipNetState& bad : {ShipNetState{.stamp = 2, .x = nan, .y = 0.0f}, ShipNetState{.stamp = 2, .x = 0.0f, .y = -inf},
             ShipNetState{.stamp = 2, .vx = inf}, ShipNetState{.stamp = 2, .vy = nan}, ShipNetState{.stamp = 2, .heading = nan},
             ShipNetState{.stamp = 2, .heading = 150.0f}, ShipNetState{.stamp = 2, .x = 10001.0f}, ShipNetState{.stamp = 2, .vx = 1901.0f}}) {
        ship.ApplyNetState(bad);
        EXPECT_EQ(ship.GetServerPosition().x, 5.0f);
        EXPECT_EQ(ship.GetLastStamp(), 1u);
        EXPECT_TRUE(std::isfinite(ship.State().heading));
    }

    ship.SetHullType(3);
    const float speed = ship.GetMaxSpeed();
    ship.SetHealth(500.0f);
    EXPECT_GT(ship.GetShownPercent(), 0);
    // A refused hull has to leave the speed alone as well as the number, or the two would no
    // longer belong together.
    for (int hull : {16, 17, 255, -1, 65535}) {
        ship.SetHullType(hull);
        EXPECT_EQ(ship.GetHullType(), 3) << hull;
        EXPECT_EQ(ship.GetMaxSpeed(), speed) << hull;
    }
    ship.SetHealth(nan);
    EXPECT_EQ(ship.State().health, 500.0f);
    // Unlike NaN this is a finite number, and the percentage shown for it stops at 100.
    ship.SetHealth(1e30f);
    EXPECT_EQ(ship.GetShownPercent(), 100);
}

TEST_F(RemoteShipTest, ShieldTextColoursAtTheirThresholds)
{
    struct Case {
        int percent;
        uint32_t color;
    };
    // Both limits belong to the lower band: 20 is already low and 5 already critical, while 21
    // keeps the colour passed in.
    for (const Case& c : {Case{21, 0x123456u}, Case{20, GShip::kShieldLowColor}, Case{6, GShip::kShieldLowColor},
             Case{5, GShip::kShieldCriticalColor}, Case{0, GShip::kShieldCriticalColor}})
        EXPECT_EQ(GShip::ShieldTextColor(c.percent, 0x123456u), c.color) << c.percent;
    struct HullSwitch {
        int hull;
        bool on;
    };
    // Hull 16, which SetHullType refuses, answers off here.
    for (const HullSwitch& h : {HullSwitch{0, false}, HullSwitch{1, true}, HullSwitch{8, false}, HullSwitch{11, true}, HullSwitch{14, false},
             HullSwitch{15, true}, HullSwitch{16, false}})
        EXPECT_EQ(GShip::HullUsesBlitSwitch(h.hull), h.on) << h.hull;
}

TEST(ShipStateReaderTest, ListCountsBeyondTheBytesOrTwoHundredAreRefused)
{
    RecordWriter writer;
    // As a signed number this count would be -1, and as an unsigned one it asks for about 17 GB of
    // ids. Just 32 bytes follow.
    writer.U32(0xFFFFFFFFu);
    for (int i = 0; i < 8; ++i)
        writer.U32(static_cast<uint32_t>(i));
    PacketReader huge(writer.bytes.data(), writer.bytes.size());
    // The 9 is there to show that a failed read leaves the caller's list as it was.
    std::vector<int32_t> ids{9};
    EXPECT_FALSE(ShipStateReader::ReadIdList(huge, ids));
    EXPECT_TRUE(huge.Failed());
    EXPECT_EQ(ids, std::vector<int32_t>{9});

    struct Case {
        uint32_t count;
        size_t values;
        bool ok;
    };
    // A count of 3 with two values fails for lack of bytes. For 201 all the values are present, so
    // it fails on the limit of 200 alone.
    for (const Case& c : {Case{0, 0, true}, Case{3, 3, true}, Case{3, 2, false}, Case{200, 200, true}, Case{201, 201, false}}) {
        RecordWriter w;
        w.U32(c.count);
        for (size_t i = 0; i < c.values; ++i)
            w.U32(static_cast<uint32_t>(i + 1));
        PacketReader reader(w.bytes.data(), w.bytes.size());
        std::vector<int32_t> got;
        EXPECT_EQ(ShipStateReader::ReadIdList(reader, got), c.ok) << c.count;
        if (c.ok)
            EXPECT_EQ(got.size(), c.count);
    }
}

}  // namespace

namespace {

// Searches codes 1 to 255 so that the test does not depend on one particular item. 0 means none
// was found, and the caller asserts against it.
int FirstSustainedWeapon()
{
    for (int code = 1; code < 256; ++code)
        if (IsSustainedWeapon(code))
            return code;
    return 0;
}

TEST_F(RemoteShipTest, WeaponBitsStartAndStopSustainedWeaponsUnlessAStatusIsNewer)
{
    const int weapon = FirstSustainedWeapon();
    ASSERT_NE(weapon, 0);
    GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
    ship.SetEquipment({{weapon, 2}});
    ASSERT_EQ(ship.GetPrimaryWeapon(), weapon);
    ship.ApplyNetState({.stamp = 10, .x = 0.0f, .y = 1000.0f, .weaponBits = 1});
    ASSERT_EQ(world.ships.fired.size(), 1u);
    EXPECT_EQ(world.ships.fired[0].mode, 0);
    EXPECT_EQ(world.ships.fired[0].itemCode, weapon);
    EXPECT_EQ(world.ships.fired[0].level, 2);
    // Stores 11 as the stamp of the newest status for slot 0; the other slots keep their own, as
    // slot 3 shows with 0.
    ship.SetStatusCodeAt(0, weapon, 11);
    EXPECT_EQ(ship.GetStoredStatusCode(0), 11u);
    EXPECT_EQ(ship.GetStoredStatusCode(3), 0u);
    // A state older than the status it would undo leaves the weapon alone.
    ship.ApplyNetState({.stamp = 10, .x = 0.0f, .y = 1000.0f, .weaponBits = 0});
    EXPECT_EQ(world.ships.fired.size(), 1u);
    // Stamp 12 is newer than the stored 11, so the cleared bit now counts and the weapon is
    // stopped with mode 2. Starting it used mode 0.
    ship.ApplyNetState({.stamp = 12, .x = 0.0f, .y = 1000.0f, .weaponBits = 0});
    ASSERT_EQ(world.ships.fired.size(), 2u);
    EXPECT_EQ(world.ships.fired[1].mode, 2);
    // The shadow never fires.
    GOtherShip shadow(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
    // The shadow gets the same weapon and the same set bit that made the ship fire, so the flag is
    // what keeps the count at 2.
    shadow.SetShadow(true);
    shadow.SetEquipment({{weapon, 2}});
    shadow.ApplyNetState({.stamp = 13, .x = 0.0f, .y = 1000.0f, .weaponBits = 1});
    EXPECT_EQ(world.ships.fired.size(), 2u);
}

TEST_F(RemoteShipTest, SameHullKeepsItsPictureButSetsTheBlitSwitchByTheHull)
{
    GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
    ship.SetHullType(8);
    EXPECT_EQ(ship.GetTintOption(), 0);
    // Puts the option at odds with hull 8. Setting the same hull again has to bring it back to 0,
    // so the switch must be set even when the hull does not change.
    ship.SetTintMode(ship.GetTintMode(), 1);
    ship.SetHullType(8);
    EXPECT_EQ(ship.GetTintOption(), 0);
    ship.SetHullType(11);
    EXPECT_EQ(ship.GetTintOption(), 1);
}

TEST_F(RemoteShipTest, WarpOutIgnoresTenStatesAndEndsOnOneWithoutTheWarpBit)
{
    GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
    ship.ApplyNetState({.stamp = 1, .x = 0.0f, .y = 1000.0f});
    ship.ApplyNetState({.stamp = 2, .x = 0.0f, .y = 1000.0f, .controlBits = GOtherShip::kWarpBit});
    EXPECT_TRUE(ship.IsWarping());
    // These nine states, stamps 3 to 11, lack the warp bit and report x = 50, yet the ship goes on
    // warping at 0. Stamp 12 is the one that ends the warp, and its position is applied too.
    for (uint32_t stamp = 3; stamp < 12; ++stamp)
        ship.ApplyNetState({.stamp = stamp, .x = 50.0f, .y = 1000.0f});
    EXPECT_TRUE(ship.IsWarping());
    EXPECT_EQ(ship.GetServerPosition().x, 0.0f);
    ship.ApplyNetState({.stamp = 12, .x = 50.0f, .y = 1000.0f});
    EXPECT_FALSE(ship.IsWarping());
    EXPECT_EQ(ship.GetServerPosition().x, 50.0f);
}

}  // namespace

namespace {

TEST_F(RemoteShipTest, ShieldTextTurnsYellowAtTwentyPercentNotHalfAPercentAbove)
{
    GOtherShip ship(Vector2(0.0f, 1000.0f), Vector2(0.0f, 0.0f), 0.0f);
    ship.SetHullType(0);
    ship.SetLabelColor(0xB0B000u);
    const float capacity = 1000.0f;  // the escape pod's shields, without capacitors
    struct Case {
        float share;
        int percent;
        uint32_t color;
        const char* text;
    };
    // A share of 0.205 is 20.5 percent and is shown as 21, so the label keeps its own colour. The
    // colour follows the whole number on the label, and text and colour cannot disagree at the
    // limit.
    for (const Case& c : {Case{0.205f, 21, 0xB0B000u, "21%"}, Case{0.20f, 20, GShip::kShieldLowColor, "20%"},
             Case{0.05f, 5, GShip::kShieldCriticalColor, "5%"}, Case{0.0f, 0, GShip::kShieldCriticalColor, "0%"}}) {
        ship.SetHealth(c.share * capacity);
        EXPECT_EQ(ship.GetShownPercent(), c.percent) << c.share;
        // Stops the test here on a null label, since the next lines dereference it. At 0% the
        // label must still exist.
        ASSERT_NE(ship.GetShieldLabel(), nullptr);
        EXPECT_EQ(ship.GetShieldLabel()->GetColor(), c.color) << c.share;
        EXPECT_EQ(ship.GetShieldLabel()->GetText(), c.text) << c.share;
    }
}

}  // namespace
