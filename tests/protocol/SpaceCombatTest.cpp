/*
 * Checks how space and combat messages are decoded and what they tell the session. One table pairs
 * a message type and a body builder with the log lines expected from it, and three tests share it:
 * whole messages, messages cut short, and messages read with nothing installed. The remaining
 * tests cover what a table row cannot show, such as state set beforehand, refused counts and the
 * datagram route for movement. The recorders write into the log_ of the base fixture, and Dispatch
 * hands back the lines of the message it was given.
 */
#include "net/MessageDispatcher.h"
#include "net/RequestCoding.h"
#include "protocol/messages/CombatMessages.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/messages/SpaceMessages.h"
#include "protocol/roles/SpaceObjects.h"
#include "tests/game/PacketFixture.h"
#include "tests/protocol/HandlerFixture.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/protocol/RecordingSpace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace FileSpaceCombatTest {
namespace {

using GameTest::Body;
using Log = std::vector<std::string>;

using Sample = ProtocolTest::MessageSample;

// Writes one movement record. The location and x are parameters because they decide whether it is
// applied: the samples expect a line for location 5, none for location 6, and none for x at
// 10000.5. The leading 50 comes out as lag 0.5.
void AddMovement(BuildPacket& p, uint32_t location, float x)
{
    p.AddU32(50);
    p.AddU32(location);
    p.AddU32(33);
    p.AddFloat(x);
    p.AddFloat(-20.0f);
    p.AddFloat(1.5f);
    p.AddFloat(-2.5f);
    p.AddU8(64);
    p.AddU8(1);
    p.AddU8(2);
}

// Writes the part of a new-object message before the optional list, so a caller continues with the
// list's count. The leading 120 comes out as lag 1.2.
void AddObjectHeader(BuildPacket& p)
{
    p.AddU32(120);
    p.AddU16(3);
    p.AddU32(900);
    p.AddU16(17);
    // The values run 10, 20 up to 80, all different, and the log shows the first and last (v0 10,
    // v7 80), so a value skipped or read twice shifts v7.
    for (uint32_t i = 1; i <= 8; ++i)
        p.AddU32(i * 10);
}

std::vector<Sample> Samples()
{
    // Each row is a name, a message type, a builder for the body and the lines expected in order.
    // An empty list of lines means the message must have no logged effect.
    return {
        {"location change in space", 6,
         [](BuildPacket& p) {
             p.AddU8(0);
             // With kind 0 the system comes from this value, hence "system 42" at the end of the
             // line.
             p.AddU32(42);
             p.AddU32(7);
             p.AddU32(0);
             p.AddU32(0);
             p.AddFloat(100.0f);
             p.AddFloat(-50.0f);
         },
         {"location 0 42 7 0 0 100 -50 system 42"}},
        {"location change to a planet", 6,
         [](BuildPacket& p) {
             p.AddU8(3);
             p.AddU32(0xFF02);
             p.AddU32(7);
             // With kind 3 the system is taken from here, so the line ends in "system 12" although
             // the value after the kind is 65282.
             p.AddU32(12);
             p.AddU32(1);
             p.AddFloat(0.0f);
             p.AddFloat(0.0f);
         },
         {"location 3 65282 7 12 1 0 0 system 12"}},
        {"new object with a list", 7,
         [](BuildPacket& p) {
             AddObjectHeader(p);
             p.AddU32(2);
             p.AddU32(5);
             p.AddU32(6);
         },
         {"object 3 900 17 v0 10 v7 80 lag 1.2 list 5 6"}},
        // An empty list is a list, and the message ends after its count.
        {"new object with an empty list", 7,
         [](BuildPacket& p) {
             AddObjectHeader(p);
             p.AddU32(0);
         },
         {"object 3 900 17 v0 10 v7 80 lag 1.2 list"}},
        // A list longer than 200 values is not read; the object stands without it.
        {"new object with an overlong list", 7,
         [](BuildPacket& p) {
             AddObjectHeader(p);
             p.AddU32(201);
             for (int i = 0; i < 201; ++i)
                 p.AddU32(1);
         },
         {"object 3 900 17 v0 10 v7 80 lag 1.2"}},
        {"object removed", 8, [](BuildPacket& p) { p.AddU32(900); p.AddU32(0xFFFFFFFF); }, {"remove 900 -1"}},
        {"objects of a type removed", 11, [](BuildPacket& p) { p.AddU32(4); p.AddBool(true); }, {"remove type 4 1"}},
        {"every object removed", 11, [](BuildPacket&) {}, {"remove type -1 0"}},
        {"label", 51, [](BuildPacket& p) { p.AddU32(8); p.AddString("Buoy"); }, {"label 8 Buoy"}},
        {"jump", 55, [](BuildPacket& p) { p.AddU32(8); p.AddFloat(10.0f); p.AddFloat(20.0f); }, {"jump 8 10 20"}},
        {"movement here", 81, [](BuildPacket& p) { AddMovement(p, 5, 300.0f); },
         {"move 33 300 -20 1.5 -2.5 64 1 2 lag 0.5"}},
        {"movement elsewhere", 81, [](BuildPacket& p) { AddMovement(p, 6, 300.0f); }, {}},
        {"movement off the field", 81, [](BuildPacket& p) { AddMovement(p, 5, 10000.5f); }, {}},
        {"turrets", 121,
         [](BuildPacket& p) {
             p.AddU16(2);
             // The type, owner, team and list are written once and apply to both turrets; only the
             // eight bytes from the id onwards repeat.
             p.AddU32(44);
             p.AddU32(9);
             p.AddU32(2);
             p.AddU32(1);
             p.AddU32(77);
             p.AddU32(1000);
             // Tile coordinates become the centre of a 128-unit tile: 2 * 128 + 64 = 320 and 3 *
             // 128 + 64 = 448. Tile 0, 0 in the second turret gives 64, 64.
             p.AddU8(2);
             p.AddU8(3);
             p.AddU8(90);
             p.AddU8(1);
             p.AddU32(1001);
             p.AddU8(0);
             p.AddU8(0);
             p.AddU8(0);
             p.AddU8(2);
         },
         {"turret 1000 type 44 owner 9 team 2 kind 1 heading 90 at 320 448 list 77",
          "turret 1001 type 44 owner 9 team 2 kind 2 heading 0 at 64 64 list 77"}},
        {"no turrets", 121, [](BuildPacket& p) { p.AddU16(0); }, {}},

        {"mounted fire", 10, [](BuildPacket& p) { p.AddU32(3); p.AddU32(1); p.AddU32(9); p.AddU32(77); },
         {"mount fire 3 1 stamp 77 value 9"}},
        // A stamp 3 seconds old ages by no more than 2.5 seconds.
        {"ship status", 30,
         [](BuildPacket& p) {
             p.AddU32(300);
             p.AddU32(80);
             p.AddFloat(500.0f);
             p.AddU32(1);
             p.AddBool(true);
             p.AddBool(true);
             // Timers are reduced by the capped lag: 4 - 2.5 = 1.5 and 1 - 2.5 = -1.5. They may go
             // below zero, so clamping them there would break this row.
             p.AddFloat(4.0f);
             p.AddFloat(1.0f);
         },
         {"status shields 80 energy 500 lag 2.5 flag 1 timers 1.5 -1.5", "ship status time"}},
        {"duel", 35, [](BuildPacket& p) { p.AddU32(2); p.AddFloat(1.5f); p.AddU32(66); p.AddU32(4); }, {"duel 2 1.5 66 4"}},
        {"weapon hit", 36,
         [](BuildPacket& p) {
             p.AddU32(100);
             // The code announces three bytes that carry nothing and must be skipped, or every
             // later field is read from the wrong place. The other two type 36 rows use counts of
             // 0 and 31.
             p.AddU8(RequestCoding::FillerCode(3, 0xFF));
             p.AddU8(0xAA);
             p.AddU8(0xBB);
             p.AddU8(0xCC);
             p.AddU32(12);
             p.AddU8(4);
             // Two values share this word: the low byte 1 makes the message a hit, and the upper
             // bits hold 7, the first number in the line.
             p.AddU32(7 << 8 | 1);
             p.AddU32(13);
             p.AddU32(5);
             p.AddFloat(1.0f);
             p.AddFloat(2.0f);
             p.AddFloat(3.0f);
             p.AddFloat(4.0f);
             p.AddU32(6);
             p.AddU32(99);
             p.AddFloat(0.25f);
         },
         {"hit 7 target 13 at 1 2 to 3 4 w4 6 shooter 12"}},
        {"shot with an effect", 36,
         [](BuildPacket& p) {
             p.AddU32(100);
             p.AddU8(RequestCoding::FillerCode(0, 0));
             p.AddU32(12);
             p.AddU8(4);
             // Low byte 2 makes this a shot whose upper bits, 9, are passed on as extra. Its time
             // is the leading 100 as one second plus the closing 0.25, which gives 1.25.
             p.AddU32(9 << 8 | 2);
             p.AddU32(13);
             p.AddU32(5);
             for (int i = 0; i < 4; ++i)
                 p.AddFloat(0.0f);
             p.AddU32(6);
             p.AddU32(99);
             p.AddFloat(0.25f);
         },
         {"shot 12 weapon 4 target 13 value 5 seq 99 time 1.25 extra 9 stamp 100"}},
        {"plain shot", 36,
         [](BuildPacket& p) {
             p.AddU32(0);
             p.AddU8(RequestCoding::FillerCode(31, 0));
             for (int i = 0; i < 31; ++i)
                 p.AddU8(0xEE);
             p.AddU32(12);
             p.AddU8(1);
             // With a low byte of 0 the upper bits are ignored: the 9 is on the wire, yet the line
             // says extra 0.
             p.AddU32(9 << 8);
             p.AddU32(13);
             p.AddU32(5);
             for (int i = 0; i < 4; ++i)
                 p.AddFloat(0.0f);
             p.AddU32(6);
             p.AddU32(98);
             p.AddFloat(0.5f);
         },
         {"shot 12 weapon 1 target 13 value 5 seq 98 time 0.5 extra 0 stamp 0"}},
        {"escape pod", 39, [](BuildPacket&) {}, {"escape pod"}},
        {"mine", 40, [](BuildPacket& p) { p.AddU32(70); p.AddU32(2); }, {"mine 70 2"}},
        {"mine from an older server", 40, [](BuildPacket& p) { p.AddU32(70); }, {"mine 70 0"}},
        {"pickup", 41, [](BuildPacket& p) { p.AddU32(71); }, {"pickup 71"}},
        {"radar portrait", 49, [](BuildPacket& p) { p.AddU32(3); p.AddU32(5); p.AddU32(1); }, {"portrait 3 5 1"}},
        {"dome shot", 108,
         [](BuildPacket& p) {
             p.AddU32(600);
             p.AddU32(1);
             p.AddFloat(5.0f);
             p.AddFloat(6.0f);
             p.AddU32(20);
             p.AddU8(0);
             p.AddU8(230);
             p.AddU8(4);
         },
         {"dome 600 1 at 5 6 lag 0.2 flag 0 strength 230 extra 4"}},
        {"weak dome shot from an older server", 108,
         [](BuildPacket& p) {
             p.AddU32(600);
             p.AddU32(1);
             p.AddFloat(5.0f);
             p.AddFloat(6.0f);
             // The body ends here, without the last three bytes of the full form. They take
             // defaults: flag 1, extra 0, and a strength that comes out as 200, the same as for a
             // weak shot.
             p.AddU32(20);
         },
         {"dome 600 1 at 5 6 lag 0.2 flag 1 strength 200 extra 0"}},
        {"bullets", 109,
         [](BuildPacket& p) {
             p.AddU32(10);
             p.AddU32(2);
             // The two bullets differ in x, value and kind, so a reader that loses its place
             // between records cannot produce both lines. The leading 10 serves both as lag 0.1.
             for (uint8_t kind = 1; kind <= 2; ++kind) {
                 p.AddFloat(kind * 1.0f);
                 p.AddFloat(2.0f);
                 p.AddFloat(3.0f);
                 p.AddFloat(4.0f);
                 p.AddU32(12);
                 p.AddU32(kind + 100u);
                 p.AddU8(kind);
             }
         },
         {"bullet 1 shooter 12 at 1 2 v 3 4 value 101 lag 0.1", "bullet 2 shooter 12 at 2 2 v 3 4 value 102 lag 0.1"}},
    };
}

class SpaceCombatTest : public ProtocolTest::HandlerFixture {
protected:

    // These are built after the base fixture and destroyed before it, so log_ is there for as long
    // as they can write to it.
    ProtocolTest::RecordingSpaceClient client_ {log_};
    ProtocolTest::RecordingSpace space_ {log_};
    ProtocolTest::RecordingRequestClient requestClient_;
};

TEST_F(SpaceCombatTest, EachSampleHasItsEffect)
{
    ExpectEachSampleHasItsEffect(Samples());
}

// A cut message tells the session nothing it could not read whole, except what the
// older servers' shorter forms leave out; an object cut inside its list stands
// without the list.
TEST_F(SpaceCombatTest, TruncatedSamplesDecodeCleanly)
{
    DispatchEveryCut(Samples(), [] {}, [&] {
        for (const std::string& line : log_) {
            // rfind with position 0 tests only the start of the line. An object line passes only
            // without " list", so a list reported in part fails here.
            const bool wholeObject = line.rfind("object ", 0) == 0 && line.find(" list") == std::string::npos;
            // These lines are allowed because their messages have a shorter valid form. "remove
            // type" is among them since type 11 with an empty body means every object; plain
            // "remove" is not, so half a removal of one object fails. A message given an optional
            // tail needs its prefix added here.
            const bool olderForm = line.rfind("mine ", 0) == 0 || line.rfind("dome ", 0) == 0 || line.rfind("remove type", 0) == 0 ||
                line.rfind("location ", 0) == 0;
            EXPECT_TRUE(wholeObject || olderForm) << line;
        }
    });
}

TEST_F(SpaceCombatTest, LocationChangeClearsThePendingLeave)
{
    requestClient_.leavePending = true;
    // One byte is too little for the move itself to be applied, yet the pending leave must still
    // be cleared.
    Dispatch(6, Body([](BuildPacket& p) { p.AddU8(0); }));
    EXPECT_FALSE(requestClient_.leavePending);
}

// The values after the third are an optional tail: a cut message moves the player with
// them at 0, and only a message cut before its third value is dropped.
TEST_F(SpaceCombatTest, ACutLocationChangeTakesZeroForItsOptionalTail)
{
    const std::vector<uint8_t> whole = Body([](BuildPacket& p) {
        p.AddU8(1);
        // 0x0102 reads as 258 in the right byte order and as another number in the wrong one. The
        // values are all distinct, so a swapped field shows in the line.
        p.AddU32(0x0102);
        p.AddU32(7);
        p.AddU32(12);
        p.AddU32(3);
        p.AddFloat(5.5f);
        p.AddFloat(-2.0f);
    });
    // The whole body is 1 + 6 * 4 = 25 bytes. At 11 bytes only half of the 12 is left, and it
    // counts as 0 rather than as a number made from two bytes; kind 1 takes its system from that
    // value, so the system is 0 too. At 8 bytes the third value is incomplete and the message is
    // dropped.
    const struct {
        size_t length;
        Log expected;
    } cases[] = {
        {whole.size(), {"location 1 258 7 12 3 5.5 -2 system 12"}},
        {whole.size() - 4, {"location 1 258 7 12 3 5.5 0 system 12"}},
        {1 + 4 + 4 + 4, {"location 1 258 7 12 0 0 0 system 12"}},
        {1 + 4 + 4 + 2, {"location 1 258 7 0 0 0 0 system 0"}},
        {1 + 4 + 4, {"location 1 258 7 0 0 0 0 system 0"}},
        {1 + 4 + 3, {}},
        {1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Set again for each length, since the previous dispatch cleared it. The check after it
        // holds for dropped messages as well.
        requestClient_.leavePending = true;
        EXPECT_EQ(Dispatch(6, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length))), c.expected);
        EXPECT_FALSE(requestClient_.leavePending);
    }
}

TEST_F(SpaceCombatTest, WeakDomeShotsTakeTheColonyLevel)
{
    EXPECT_EQ(CombatMessages::DomeShotStrength(150, 0), 200);
    EXPECT_EQ(CombatMessages::DomeShotStrength(150, 1), 200);
    EXPECT_EQ(CombatMessages::DomeShotStrength(150, 3), 205);
    EXPECT_EQ(CombatMessages::DomeShotStrength(220, 3), 220);
    // The level now comes from the session instead of an argument: at level 2 the message's
    // strength of 10 is raised to 204.
    space_.colonyLevel = 2;
    const Log log = Dispatch(108, Body([](BuildPacket& p) {
        p.AddU32(1);
        p.AddU32(1);
        p.AddFloat(0.0f);
        p.AddFloat(0.0f);
        p.AddU32(0);
        p.AddU8(1);
        p.AddU8(10);
    }));
    EXPECT_EQ(log, Log {"dome 1 1 at 0 0 lag 0 flag 1 strength 204 extra 0"});
}

// Counts that the bytes left cannot hold are refused before anything is spawned.
TEST_F(SpaceCombatTest, ImpossibleCountsAreRefused)
{
    // A bullet takes 25 bytes, and four are left for a count of 0x7FFFFFFF.
    EXPECT_EQ(Dispatch(109, Body([](BuildPacket& p) {
                  p.AddU32(0);
                  p.AddU32(0x7FFFFFFF);
                  p.AddU32(0);
              })),
              Log {});
    // Here the turret count is the impossible one: a turret takes eight bytes, and after the empty
    // list only four remain.
    EXPECT_EQ(Dispatch(121, Body([](BuildPacket& p) {
                  p.AddU16(0xFFFF);
                  p.AddU32(1);
                  p.AddU32(1);
                  p.AddU32(1);
                  p.AddU32(0);
                  p.AddU32(5);
              })),
              Log {});
    // One turret is a believable count; the list length of 256 is what fails, as it would need
    // 1024 bytes and none follow.
    EXPECT_EQ(Dispatch(121, Body([](BuildPacket& p) {
                  p.AddU16(1);
                  p.AddU32(1);
                  p.AddU32(1);
                  p.AddU32(1);
                  p.AddU32(256);
              })),
              Log {});
}

// The movement datagram carries the same record after its kind byte, and goes the
// same way into the session.
TEST_F(SpaceCombatTest, MovementDatagramsReadAsTheMessage)
{
    const std::vector<uint8_t> body = Body([](BuildPacket& p) {
        p.AddU8(2);
        AddMovement(p, 5, 1.0f);
    });
    PacketReader datagram(body.data(), body.size());
    uint8_t kind = 0;
    // The kind byte is taken off first, because ReadMovementState expects the reader to stand at
    // the record itself.
    datagram.ReadU8(kind);
    MovementState state;
    // Stops the test if reading fails, so a half-filled state is never applied.
    ASSERT_TRUE(SpaceMessages::ReadMovementState(datagram, state));
    // This route does not go through Dispatch, so the log is emptied by hand before the lines are
    // compared.
    log_.clear();
    SpaceMessages::ApplyMovementState(state);
    EXPECT_EQ(log_, Log {"move 33 1 -20 1.5 -2.5 64 1 2 lag 0.5"});
}

// A plain TEST without the fixture, so none of the recorders above exist and the handlers find no
// session to tell.
TEST(SpaceCombatWithoutSessionTest, SamplesAreReadWithNothingInstalled)
{
    ProtocolTest::ExpectSamplesReadWithNothingInstalled(Samples());
}

}  // namespace

}  // namespace FileSpaceCombatTest
