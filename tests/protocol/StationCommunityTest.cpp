/*
 * Checks how station, trade, bar, mail, ranking, season and mission messages are decoded and which
 * screen calls follow. A shared table of message bodies and expected lines drives the tests for
 * whole messages, cut messages and messages read with no screens installed. The other tests change
 * state first, such as which screens are open, the player's credits or the galaxy, and then
 * dispatch single messages. Many types carry several messages, told apart by their first byte, so
 * rows with the same type number can have quite different layouts.
 */
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "game/records/ClientCharacter.h"
#include "net/MessageDispatcher.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "tests/game/MissionFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/HandlerFixture.h"
#include "tests/protocol/RecordingScreens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace FileStationCommunityTest {
namespace {

using GameTest::Body;
using Log = std::vector<std::string>;

using Sample = ProtocolTest::MessageSample;

// Writes one ranking entry, beginning with the byte 1 that marks it as filled; an empty entry is a
// single 0 with nothing after it.
void AddRanking(BuildPacket& p, const std::string& name, uint32_t experience, uint32_t id)
{
    p.AddU8(1);
    p.AddU32(experience);
    p.AddString(name);
    p.AddU8(0x85);
    p.AddU8(3);
    p.AddU32(id);
    p.AddU8(1);
    p.AddU32(2);
    p.AddFloat(1.5f);
    p.AddU32(0);
}

// Writes one row of the who list. Only some of these fields reach the log, but all must be read in
// full for the next row to start in the right place.
void AddWho(BuildPacket& p, uint32_t id, const std::string& name)
{
    p.AddU32(id);
    p.AddU32(4);
    p.AddFloat(-1.0f);
    p.AddString(name);
    p.AddU32(3);
    p.AddU32(1);
    p.AddU32(12);
    p.AddU32(2);
    p.AddFloat(900.0f);
    p.AddString("hello");
    p.AddBool(true);
    p.AddU32(8);
    p.AddBool(false);
}

void AddBlitzRow(BuildPacket& p, const std::string& name)
{
    p.AddString(name);
    // The eight values are 1 to 8, so the 6 in the expected "[Rigel 6 12.5 2 Red]" shows that the
    // sixth one is used.
    for (uint32_t v = 1; v <= 8; ++v)
        p.AddU32(v);
    p.AddFloat(12.5f);
    p.AddU32(300);
    p.AddU8(1);
    p.AddU32(2);
    p.AddString("Red");
}

std::vector<Sample> Samples()
{
    // Returns a builder for the common body of one byte and one number. The inner lambda captures
    // by copy, because r and v are gone by the time the builder runs.
    auto result = [](uint8_t r, uint32_t v) { return [=](BuildPacket& p) { p.AddU8(r); p.AddU32(v); }; };
    // Builds the same season message with only the state changed. All four rows expect the same
    // clock line first; what follows depends on the state: nothing for 0, start and alert for 1,
    // flags cleared for 2, the alert alone for 3.
    auto season = [](uint32_t state) {
        return [=](BuildPacket& p) {
            p.AddU8(1);
            p.AddU32(100);
            p.AddString("Season 3");
            p.AddU32(state);
            p.AddU32(200);
            p.AddBool(true);
            p.AddBool(false);
        };
    };
    return {
        {"trade result", 25, result(1, 500), {"station 1 500"}},
        {"bank", 26, result(2, 900), {"bank 2 900"}},
        {"police bounty list", 27,
         [](BuildPacket& p) {
             p.AddU8(2);
             // The row count. Rows hold a name of variable length, so the second can be found only
             // by reading the first through to its last number.
             p.AddU16(2);
             p.AddU32(5);
             p.AddString("Rigel");
             p.AddFloat(2500.0f);
             p.AddU32(1);
             p.AddU32(7);
             p.AddString("Vega");
             p.AddFloat(10.0f);
             p.AddU32(0);
         },
         {"police 2 0 [5 Rigel 2500 1] [7 Vega 10 0]"}},
        {"police credits", 27, result(3, 1234), {"police 3 1234"}},
        {"police sighting", 27,
         [](BuildPacket& p) {
             p.AddU8(5);
             p.AddU32(800);
             p.AddString("Rigel");
             p.AddU32(12);
             // All bits set must come out as -1, so this value is read as signed.
             p.AddU32(0xFFFFFFFF);
             p.AddU32(3);
         },
         {"police 5 800 Rigel 12 -1 3"}},
        {"police text only", 27, result(6, 0), {"police 6 0"}},
        {"comm alert", 45,
         [](BuildPacket& p) {
             // The three type 45 rows share one layout, and this first byte picks the effect: 0
             // only alerts, 1 opens the trade, 4 passes a step on to it. The name and numbers are
             // present even when the alert does not use them.
             p.AddU8(0);
             p.AddU32(9);
             p.AddU8(0);
             p.AddU32(0);
             p.AddString("Bob");
             p.AddBool(false);
             p.AddU32(0);
         },
         {"comm alert"}},
        {"trade opens", 45,
         [](BuildPacket& p) {
             p.AddU8(1);
             p.AddU32(9);
             p.AddU8(0);
             p.AddU32(0);
             p.AddString("Bob");
             p.AddBool(true);
             p.AddU32(44);
         },
         {"open trade 9 1 Bob 44"}},
        {"trade step", 45,
         [](BuildPacket& p) {
             p.AddU8(4);
             p.AddU32(9);
             p.AddU8(2);
             p.AddU32(300);
             p.AddString("Bob");
             p.AddBool(false);
             p.AddU32(1);
         },
         {"trade step 4 9 2 300 Bob 0 1"}},
        {"tradeable planets", 46,
         [](BuildPacket& p) {
             p.AddU32(1);
             p.AddBool(true);
             // The label takes the name, then this 2, then the 1 that follows. The expected line
             // builds it with PlanetLabel instead of spelling it out, so only the order of the
             // arguments is fixed here.
             p.AddU16(2);
             p.AddU16(1);
             p.AddString("Sol");
         },
         {"planets [" + PlanetLabel("Sol", 2, 1) + " 10002]"}},
        {"bar colonists", 59, result(0, 30), {"bar colonists 30"}},
        {"bar colonists taken", 59, result(1, 10), {"bar taken 10"}},
        {"bar captain seen", 59,
         [](BuildPacket& p) {
             p.AddU8(2);
             // The answer kind decides which fields follow. Kind 4 has one name and uses it, kind
             // 9 has none, and kinds 6 and 13 carry the full set; fields that are absent or unused
             // are reported as 0 or empty text.
             p.AddU32(4);
             p.AddString("Rigel");
         },
         {"bar answer 4 'Rigel' 0 0 0 ''"}},
        {"bar artifacts all found", 59,
         [](BuildPacket& p) {
             p.AddU8(2);
             p.AddU32(6);
             // This text is on the wire but must not be passed on: the expected line has '' in its
             // place.
             p.AddString("x");
             p.AddU32(0);
             p.AddU32(0);
             p.AddU32(0);
             p.AddString("");
         },
         {"bar answer 6 '' 0 0 0 ''"}},
        {"bar production rumour", 59,
         [](BuildPacket& p) {
             p.AddU8(2);
             p.AddU32(13);
             p.AddString("x");
             // The resource kind (1, oil) comes before the system (40).
             p.AddU32(1);
             p.AddU32(40);
             // Read to reach the name behind it, then left out: the expected numbers are 40, 1 and
             // 0, not 77.
             p.AddU32(77);
             p.AddString("Altair");
         },
         {"bar answer 13 '' 40 1 0 'Altair'"}},
        {"bar answer without fields", 59, result(2, 9), {"bar answer 9 '' 0 0 0 ''"}},
        {"bar recruit", 59, result(3, 2), {"bar recruit 2"}},
        {"dice", 59,
         [](BuildPacket& p) {
             p.AddU8(4);
             p.AddU32(1);
             // Eleven consecutive numbers, reported as a run of seven and a run of four, so a
             // value lost or read twice breaks one of the runs.
             for (uint32_t v = 1; v <= 11; ++v)
                 p.AddU32(v);
         },
         {"bar dice 1 1..7 8..11"}},
        {"robbery", 67, [](BuildPacket& p) { p.AddU8(3); }, {"robbery 3"}},
        {"store result", 70,
         [](BuildPacket& p) {
             // One message has two effects, in this order: the purchase gets all three values, the
             // second call only the first two.
             p.AddU8(1);
             p.AddFloat(9.5f);
             p.AddU32(3);
         },
         {"purchase 1 9.5 3", "recreate 1 9.5"}},
        {"minimum purchase", 90, [](BuildPacket& p) { p.AddU8(5); }, {"minimum 5"}},
        {"referral", 92, [](BuildPacket& p) { p.AddU8(1); }, {"referral 1"}},

        {"rankings", 20,
         [](BuildPacket& p) {
             // Three entries, of which the first is the empty one and logs as "[-]". Rigel and
             // Vega then show as 1 and 2, numbers that are not part of their entries.
             p.AddU16(3);
             p.AddU8(0);
             AddRanking(p, "Rigel", 500, 3);
             AddRanking(p, "Vega", 400, 7);
             p.AddU8(1);
             // The player's own place, followed by a full entry of the same form as those in the
             // list. Vega's id 7 matches the ownId given to the client by the fixture.
             p.AddU32(2);
             AddRanking(p, "Vega", 400, 7);
             p.AddString("Prize");
             p.AddFloat(100.0f);
             p.AddBool(true);
         },
         {"rankings player 2 [-] [1 Rigel 500] [2 Vega 400] own 2 Vega Prize 100 1"}},
        {"who is online", 21,
         [](BuildPacket& p) {
             p.AddU16(2);
             AddWho(p, 3, "Rigel");
             // This row has the same fields as Rigel's apart from id and name, but the expected
             // line leaves it out, so the count of 2 yields one row.
             AddWho(p, 4, "New Cadet");
         },
         {"who [3 Rigel hello 1]"}},
        {"season", 56, season(0), {"season clock 1 100 Season 3 200 1 0"}},
        {"season start", 56, season(1), {"season clock 1 100 Season 3 200 1 0", "season start", "season alert"}},
        {"season end", 56, season(2), {"season clock 1 100 Season 3 200 1 0", "season flags cleared"}},
        {"season alert", 56, season(3), {"season clock 1 100 Season 3 200 1 0", "season alert"}},
        {"inbox changed", 69, [](BuildPacket& p) { p.AddU8(0); }, {"inbox again"}},
        {"inbox", 69,
         [](BuildPacket& p) {
             p.AddU8(1);
             p.AddU32(1);
             p.AddString("Bob");
             p.AddU32(1000);
             p.AddString("Hi");
             // The message text is written with AddLongText while the sender and subject use
             // AddString; reading it as an ordinary string would not match.
             p.AddLongText("See you");
         },
         {"inbox [Bob 1000 Hi See you]"}},
        {"empty inbox", 69, [](BuildPacket& p) { p.AddU8(1); p.AddU32(0); }, {"inbox"}},
        {"mail sent", 69, [](BuildPacket& p) { p.AddU8(4); p.AddU8(3); }, {"mail sent 3"}},
        {"mission offer", 76,
         [](BuildPacket& p) {
             p.AddU8(2);
             GameTest::WriteMission(p, {});
         },
         {"offer Cargo run"}},
        {"available missions", 76,
         [](BuildPacket& p) {
             p.AddU8(0);
             GameTest::WriteMission(p, {});
         },
         {"available Cargo run"}},
        {"active missions", 76,
         [](BuildPacket& p) {
             p.AddU8(1);
             // A second byte tells whether a mission follows: 0 means one does, 1 means there is
             // none and the message ends there, with no line expected.
             p.AddU8(0);
             GameTest::WriteMissionProgress(p, {});
         },
         {"active 11 22"}},
        {"no active missions", 76, [](BuildPacket& p) { p.AddU8(1); p.AddU8(1); }, {}},
        {"tutorial sequence", 76, [](BuildPacket& p) { p.AddU8(4); p.AddU32(12); }, {"tutorial 12"}},
        {"blitz summary", 94,
         [](BuildPacket& p) {
             p.AddBool(true);
             p.AddU32(60);
             p.AddString("Final");
             p.AddU32(1);
             AddBlitzRow(p, "Rigel");
         },
         {"blitz 1 60 Final [Rigel 6 12.5 2 Red]"}},
        {"blitz summary with too many rows", 94,
         [](BuildPacket& p) {
             p.AddBool(false);
             p.AddU32(60);
             p.AddString("Final");
             // A count of 1000000 still shows the summary, just without rows.
             // ImpossibleCountsAreRefused sends 999999 with no bytes left either, and that message
             // is refused whole, so the two rules have to stay apart.
             p.AddU32(1000000);
         },
         {"blitz 0 60 Final"}},
    };
}

class StationCommunityTest : public ProtocolTest::HandlerFixture {
protected:
    StationCommunityTest()
    {
        // Handlers that change the player reach it through this pointer, which is how the credits
        // test sees their effect on player_.
        client_.character = &player_;
        client_.ownId = 7;
    }

    // Declared before client_, so it is destroyed after the client that points to it.
    ClientCharacter player_;
    GameTest::RecordingClient client_;
    ProtocolTest::RecordingScreens screens_ {log_};
};

TEST_F(StationCommunityTest, EachSampleHasItsEffect)
{
    ExpectEachSampleHasItsEffect(Samples());
}

// A cut message tells the screens nothing.
TEST_F(StationCommunityTest, TruncatedSamplesDecodeCleanly)
{
    // None of these messages has a shorter valid form, so a cut at any length must leave the log
    // empty. Giving one an optional tail would need an exception here, as the space messages have.
    DispatchEveryCut(Samples(), [] {}, [&] { EXPECT_EQ(log_, Log {}); });
}

// A trade result goes to the first open screen of station, shipyard, atom smasher
// and refinery; none open, nobody takes it.
TEST_F(StationCommunityTest, TradeResultsGoToTheFirstOpenScreen)
{
    const std::vector<uint8_t> body = Body([](BuildPacket& p) { p.AddU8(1); p.AddU32(2); });
    // The refinery is named first but the station still wins: the order is the handler's own, not
    // that of this list.
    screens_.open = {"refinery", "station"};
    EXPECT_EQ(Dispatch(25, body), Log {"station 1 2"});
    // The atom smasher comes before the refinery, and its line carries only the result, not the 2
    // behind it.
    screens_.open = {"refinery", "smasher"};
    EXPECT_EQ(Dispatch(25, body), Log {"smasher 1"});
    screens_.open = {};
    EXPECT_EQ(Dispatch(25, body), Log {});
}

// The police's credit results set the player's credits only while the police screen
// is open.
TEST_F(StationCommunityTest, PoliceCreditsNeedTheOpenScreen)
{
    // A starting value that neither message sends, so 1234 can only have come from the first one.
    player_.SetCredits(5);
    Dispatch(27, Body([](BuildPacket& p) { p.AddU8(3); p.AddU32(1234); }));
    EXPECT_EQ(player_.GetCredits(), 1234);
    // The police screen is open by default and is closed here. The 99 is then ignored and the
    // credits stay at 1234.
    screens_.open.erase("police");
    Dispatch(27, Body([](BuildPacket& p) { p.AddU8(3); p.AddU32(99); }));
    EXPECT_EQ(player_.GetCredits(), 1234);
}

TEST_F(StationCommunityTest, BlitzkriegSeasonsShowTheirIndicator)
{
    // The same message type in the samples gives no indicator line; this flag on the client is
    // what adds it, after the clock line and with the season's name as its text.
    client_.blitzkrieg = true;
    EXPECT_EQ(Dispatch(56, Body([](BuildPacket& p) {
                  p.AddU8(0);
                  p.AddU32(0);
                  p.AddString("Round 2");
                  p.AddU32(0);
                  p.AddU32(0);
                  p.AddBool(false);
                  p.AddBool(false);
              })),
              (Log {"season clock 0 0 Round 2 0 0 0", "indicator 7 Round 2"}));
}

TEST_F(StationCommunityTest, TutorialNamesAKnownSystem)
{
    // The galaxy is shared by the whole program, so this test builds its own and removes it at the
    // end, leaving nothing for later tests to find.
    ClientGalaxy& galaxy = ResetClientGalaxy();
    ASSERT_TRUE(galaxy.CreateStarSystems(10));
    // The name is asked of the galaxy rather than written out, so the test does not depend on how
    // systems are named. It is copied, since the galaxy is destroyed below.
    const std::string name = galaxy.GetStarSystem(4)->GetName();
    const auto body = [](uint16_t system) {
        return Body([=](BuildPacket& p) {
            p.AddU8(5);
            p.AddString("$SYS");
            p.AddU16(system);
        });
    };
    EXPECT_EQ(Dispatch(76, body(4)), Log {"tutorial name $SYS " + name});
    // Only ten systems exist, so 4000 names none and the tutorial hears nothing, not even the
    // "$SYS" text.
    EXPECT_EQ(Dispatch(76, body(4000)), Log {});
    DestroyClientGalaxy();
}

// Counts that the bytes left cannot hold are refused before any screen hears of them.
TEST_F(StationCommunityTest, ImpossibleCountsAreRefused)
{
    // Four bytes are left for 65535 rows, less than the fixed fields of a single one.
    EXPECT_EQ(Dispatch(21, Body([](BuildPacket& p) { p.AddU16(0xFFFF); p.AddU32(0); })), Log {});
    EXPECT_EQ(Dispatch(46, Body([](BuildPacket& p) { p.AddU32(0xFFFFFFFF); })), Log {});
    // A count this size can wrap round when multiplied in 32 bits: 0x10000000 * 16 is 0, which
    // would seem to fit in the bytes left.
    EXPECT_EQ(Dispatch(69, Body([](BuildPacket& p) { p.AddU8(1); p.AddU32(0x10000000); })), Log {});
    EXPECT_EQ(Dispatch(94, Body([](BuildPacket& p) {
                  p.AddBool(true);
                  p.AddU32(0);
                  p.AddString("");
                  // One below the count that the sample table accepts without rows, so here it is
                  // the missing bytes that refuse the message, and the title and clock are not
                  // shown either.
                  p.AddU32(999999);
              })),
              Log {});
    EXPECT_EQ(Dispatch(27, Body([](BuildPacket& p) { p.AddU8(2); p.AddU16(0xFFFF); })), Log {});
}

// Runs outside the fixture, so there is no client, player or screen from it; every handler in the
// table has to cope with finding nobody to tell.
TEST(StationCommunityWithoutScreensTest, SamplesAreReadWithNothingInstalled)
{
    ProtocolTest::ExpectSamplesReadWithNothingInstalled(Samples());
}

}  // namespace

}  // namespace FileStationCommunityTest
