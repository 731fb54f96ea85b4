/*
 * Checks how the character, corporation, captain and ship messages are handled by dispatching
 * hand-built bodies and comparing what the recording roles log. Samples() ties each message type
 * to a body builder and its expected lines, and the same table feeds the effect test, the
 * truncation test and the run with no roles installed. The recorders share one log, so the order
 * of calls across roles is checked too. Values that never reach the log are read back from the
 * player, ship and shown-character records in the later tests.
 */
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/RankTitles.h"
#include "net/MessageDispatcher.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/ShipFixtures.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/protocol/HandlerFixture.h"
#include "tests/protocol/RecordingRoles.h"
#include "tests/protocol/SessionRoles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace FileCharacterMessagesTest {
namespace {

using GameTest::Body;
using ProtocolTest::Log;

using Sample = ProtocolTest::MessageSample;

// The fixed 1 sits between the name and value2, and value2 is what the recorder prints as the
// character id: "member 0.0 Ann 100".
void AddMember(BuildPacket& p, const std::string& name, uint32_t value2, bool flag)
{
    p.AddString(name);
    p.AddU32(1);
    p.AddU32(value2);
    p.AddBool(flag);
}

// Writes two member lists with different count widths: one byte for the first (2) and four bytes
// for the second (1). No field of its own holds the 100 expected after "2.5 0.5" in the info line;
// it matches Ann, the one entry whose flag is set.
void AddCorporationDetails(BuildPacket& p, uint32_t mode)
{
    p.AddU32(mode);
    p.AddU32(12);
    p.AddString("Guild");
    p.AddU8(0);
    p.AddU8(2);
    AddMember(p, "Ann", 100, true);
    AddMember(p, "Bo", 200, false);
    p.AddFloat(2.5f);
    p.AddFloat(0.5f);
    p.AddU32(1);
    AddMember(p, "Cy", 300, false);
    p.AddU32(4);
    p.AddU32(5);
    p.AddU32(6);
    p.AddFloat(0.5f);
    // The first long text comes out as the motto in the "details" line, the second as the quote
    // ending the "info" line, so swapping them breaks both expectations.
    p.AddLongText("about us");
    p.AddLongText("motto");
}

// Only the id varies; the other fields keep the defaults of StatusFields, which is where the 5000
// credits expected further down come from.
void AddStatus(BuildPacket& p, int32_t id)
{
    GameTest::StatusFields status;
    status.id = id;
    GameTest::WriteStatusUpdate(p, status, GameTest::CharacterFields {});
}

void AddCaptain(BuildPacket& p, const std::string& name, bool active)
{
    p.AddU32(77);
    p.AddU32(900);
    p.AddU32(12000);
    // The negative value travels as its 32-bit two's complement pattern, 4294967046, and has to be
    // read back as signed to give the same title as kTitle.
    p.AddU32(static_cast<uint32_t>(-250));
    p.AddString(name);
    p.AddBool(false);
    p.AddBool(active);
    p.AddU32(0);
    p.AddU32(0);
    p.AddU32(5);
}

// Module i is written as value 10 + i with slot i, so two modules are logged as "10@0 11@1". With
// nine, the body is complete but the expected log is empty: the whole message is dropped, not just
// the surplus.
void AddAppearance(BuildPacket& p, uint32_t modules)
{
    p.AddU32(900);
    p.AddU8(3);
    p.AddFloat(80.0f);
    p.AddU32(1);
    p.AddU32(2);
    p.AddU32(2);
    p.AddU32(501);
    p.AddU32(502);
    p.AddU32(modules);
    for (uint32_t i = 0; i < modules; ++i) {
        p.AddU32(10 + i);
        p.AddU8(static_cast<uint8_t>(i));
    }
    p.AddU32(85);
    p.AddU32(0);
    p.AddU32(0);
    for (uint8_t paint : {6, 7, 8, 255, 2, 1})
        p.AddU8(paint);
}

// Of all these fields the recorder prints only the id, the first text, the number of pairs and the
// item 88, so a change to the others would not show in the expected lines.
void AddShipInfo(BuildPacket& p, bool open, uint32_t id)
{
    p.AddBool(open);
    p.AddU32(id);
    p.AddString("Hull");
    p.AddString("Captain");
    p.AddU8(3);
    p.AddU32(1);
    p.AddU32(2);
    for (uint32_t item : {501u, 502u, 503u})
        p.AddU32(item);
    for (uint8_t grade : {0, 1, 2})
        p.AddU8(grade);
    for (uint32_t i = 0; i < 12; ++i)
        p.AddU32(i == 7 ? 1 : i);
    p.AddU32(40);
    p.AddU8(1);
    for (uint8_t paint : {10, 20, 30})
        p.AddU8(paint);
    p.AddU32(3);
    p.AddU32(88);
    p.AddU8(1);
}

// Built with the same function and the same 12000 and -250 that the bodies carry, so the expected
// lines follow the rank table when its wording changes.
const std::string kTitle = RankTitle(12000, -250, false, 0, 0);

// Each entry holds a label, the message type, the body builder and the exact log. An empty log
// means that the handler must tell no recorder anything.
std::vector<Sample> Samples()
{
    return {
        {"corporation details", 16, [](BuildPacket& p) { AddCorporationDetails(p, 1); },
         {"open corporation 12", "clear members", "member 0.0 Ann 100", "member 0.1 Bo 200", "member 1.0 Cy 300",
          "info 12 Guild 2.5 0.5 100 4 5 6 0.5 motto", "details 12 4 about us"}},
        {"own status", 17, [](BuildPacket& p) { AddStatus(p, 7); }, {"status read"}},
        {"another's status", 17, [](BuildPacket& p) { AddStatus(p, 8); }, {}},
        {"profile of a character not shown", 18,
         [](BuildPacket& p) {
             // Character 9 is not on screen, since shownId starts at -1, so the leading true leads
             // to a request to open the screen and the record itself leaves no line.
             p.AddBool(true);
             p.AddU32(9);
             GameTest::WriteCharacterRecord(p, GameTest::CharacterFields {});
         },
         {"open character 9"}},
        {"affiliation of a known captain", 19,
         [](BuildPacket& p) {
             // 77 equals knownCaptain in the recorder, so SetCaptainRankTitle returns true and the
             // radar and label calls follow. The 5 after the flag ends up as the team number of
             // the label.
             p.AddU32(77);
             p.AddU32(12000);
             p.AddU32(static_cast<uint32_t>(-250));
             p.AddBool(false);
             p.AddU32(5);
             p.AddU32(0);
             p.AddU32(0);
         },
         {"captain title " + kTitle, "radar 77", "label 77 " + kTitle + " 0000b0 5"}},
        {"affiliation of an unknown captain", 19,
         [](BuildPacket& p) {
             // 78 is neither the known captain nor a shown character, so SetCaptainRankTitle
             // returns false and nothing may be logged.
             for (uint32_t value : {78u, 10u, 1u})
                 p.AddU32(value);
             p.AddBool(true);
             for (uint32_t value : {5u, 0u, 0u})
                 p.AddU32(value);
         },
         {}},
        {"corporation result", 23,
         [](BuildPacket& p) {
             // The fixture has both the register and the player's corporation screen open; the
             // expected line shows that the register is asked first.
             p.AddU8(3);
             p.AddU32(9);
         },
         {"register result 3 9"}},
        {"employers", 24,
         [](BuildPacket& p) {
             // The count takes two bytes. Each float is scaled by a million into the integer that
             // is logged: 0.5 gives 500000 and 2.25 gives 2250000, both exact in binary.
             p.AddU16(2);
             p.AddU32(4);
             p.AddFloat(0.5f);
             p.AddString("Haulers");
             p.AddU32(5);
             p.AddFloat(2.25f);
             p.AddString("Miners");
         },
         {"clear corporations", "corporation 4 Haulers 500000", "corporation 5 Miners 2250000", "refresh register"}},
        {"ship record", 31, [](BuildPacket& p) { GameTest::WriteShipRecord(p, GameTest::ShipFields {}); }, {"ship view"}},
        {"appearance", 32, [](BuildPacket& p) { AddAppearance(p, 2); },
         {"appearance 900 hull 3 equipment 501 502 modules 10@0 11@1 special 85 paint 6,7,8,255,2,1"}},
        {"appearance with nine modules", 32, [](BuildPacket& p) { AddAppearance(p, 9); }, {}},
        {"modules", 33, [](BuildPacket& p) { GameTest::WriteEmptiedBay(p, 3, 0); }, {}},
        {"stat change", 34,
         [](BuildPacket& p) {
             // 15000 and 40 are absent from the expected line because they go into the player's
             // record, which RecordsTakeWhatTheMessagesCarry reads back.
             p.AddU32(2);
             p.AddFloat(15000.0f);
             p.AddFloat(40.0f);
             p.AddU32(55);
             p.AddFloat(10.0f);
             p.AddFloat(-3.0f);
         },
         {"stat change 2 55 10 -3"}},
        {"captains", 44,
         [](BuildPacket& p) {
             // The first byte picks the form: 0 clears the list and reads a count, 1 adds a single
             // captain without clearing, and 2 only rebuilds the rows. "new cadet" is sent but
             // must not be listed, while the inactive Rigel is.
             p.AddU8(0);
             p.AddU32(3);
             AddCaptain(p, "Vega", true);
             AddCaptain(p, "new cadet", true);
             AddCaptain(p, "Rigel", false);
         },
         {"clear captains", "captain Vega " + kTitle, "captain Rigel " + kTitle + " inactive", "captain rows"}},
        {"one captain", 44,
         [](BuildPacket& p) {
             p.AddU8(1);
             AddCaptain(p, "Vega", true);
         },
         {"captain Vega " + kTitle, "captain rows"}},
        {"empty captains list", 44,
         [](BuildPacket& p) {
             p.AddU8(0);
             p.AddU32(0);
         },
         {"clear captains", "captain rows"}},
        {"captains left as they are", 44, [](BuildPacket& p) { p.AddU8(2); }, {"captain rows"}},
        {"warp fuel", 57, [](BuildPacket& p) { p.AddU32(150); }, {}},
        {"ship status opened", 98, [](BuildPacket& p) { AddShipInfo(p, true, 9); },
         {"open ship status 9", "ship info 9 Hull pairs 1 item 88 open"}},
        {"ship status not asked for", 98, [](BuildPacket& p) { AddShipInfo(p, false, 9); }, {}},
    };
}

// Installs a recorder for each role before every test. The base class is built before the members,
// so log_ already exists when they take a reference to it.
class CharacterMessagesTest : public ProtocolTest::HandlerFixture {
protected:
    CharacterMessagesTest()
    {
        player_.SetName("Vega");
        // Id 7 makes AddStatus(p, 7) the player's own status and any other id somebody else's.
        player_.SetId(7);
        world_.character = &player_;
        corporations_.registerOpen = true;
    }

    // Declared ahead of world_, which keeps a raw pointer to it, so the player is destroyed after
    // the object pointing at it.
    ClientCharacter player_;
    GameTest::RecordingClient world_;
    ProtocolTest::RecordingSessionClient client_ {log_};
    ProtocolTest::RecordingCorporations corporations_ {log_};
    ProtocolTest::RecordingCharacterScreens screens_ {log_};
    ProtocolTest::RecordingShipClient ships_ {log_};
    ProtocolTest::RecordingSessionNotices notices_ {log_};
};

TEST_F(CharacterMessagesTest, EachSampleHasItsEffect)
{
    ExpectEachSampleHasItsEffect(Samples());
}

TEST_F(CharacterMessagesTest, TruncatedSamplesDecodeCleanly)
{
    DispatchEveryCut(Samples());
}

// Covers the values that the log lines leave out, by reading the records after each dispatch.
TEST_F(CharacterMessagesTest, RecordsTakeWhatTheMessagesCarry)
{
    Dispatch(17, Body([](BuildPacket& p) { AddStatus(p, 7); }));
    EXPECT_EQ(player_.GetCredits(), 5000);
    Dispatch(57, Body([](BuildPacket& p) { p.AddU32(150); }));
    EXPECT_EQ(player_.GetWarpFuel(), 150.0f);
    Dispatch(34, Body([](BuildPacket& p) {
        p.AddU32(2);
        p.AddFloat(15000.0f);
        p.AddFloat(40.0f);
        p.AddU32(55);
        p.AddFloat(10.0f);
        p.AddFloat(-3.0f);
    }));
    EXPECT_EQ(player_.GetExperience(), 15000.0f);
    EXPECT_EQ(player_.GetReputation(), 40.0f);
    Dispatch(31, Body([](BuildPacket& p) { GameTest::WriteShipRecord(p, GameTest::ShipFields {}); }));
    EXPECT_EQ(ships_.ship.GetModel(), 3);
}

// Another character's status changes nothing for a player; a staff account reads it.
TEST_F(CharacterMessagesTest, StatusOfAnotherCharacterNeedsAStaffAccount)
{
    Dispatch(17, Body([](BuildPacket& p) { AddStatus(p, 8); }));
    EXPECT_EQ(player_.GetCredits(), ClientCharacter::kUnknownCredits);

    client_.staff = true;
    // With the shown id equal to the message's id, the same record also reaches ReadProfile, which
    // decodes it from its start into a separate character; the logged name proves that.
    screens_.shownId = 8;
    EXPECT_EQ(Dispatch(17, Body([](BuildPacket& p) { AddStatus(p, 8); })),
              (Log {"status read", "profile " + GameTest::CharacterFields {}.name}));
    // The staff account's own record takes the values too, even though the message names character
    // 8 and the player is 7.
    EXPECT_EQ(player_.GetCredits(), 5000);
}

TEST_F(CharacterMessagesTest, ShownCharacterTakesItsRecordAndAffiliation)
{
    // Any id from 0 up makes ShownCharacter() return a record instead of null, so the handlers
    // have somewhere to write.
    screens_.shownId = 9;
    EXPECT_EQ(Dispatch(18, Body([](BuildPacket& p) {
                  p.AddBool(false);
                  p.AddU32(9);
                  GameTest::WriteCharacterRecord(p, GameTest::CharacterFields {});
              })),
              (Log {"showing other", "redraw character"}));
    EXPECT_EQ(screens_.shown.GetId(), 9);
    EXPECT_EQ(screens_.shown.GetName(), GameTest::CharacterFields {}.name);

    // Only a redraw is expected: 9 is not the known captain, so no title, radar or label lines
    // appear.
    EXPECT_EQ(Dispatch(19, Body([](BuildPacket& p) {
                  for (uint32_t value : {9u, 500u, 20u})
                      p.AddU32(value);
                  p.AddBool(true);
                  for (uint32_t value : {33u, 4u, 1u})
                      p.AddU32(value);
              })),
              (Log {"redraw character"}));
    EXPECT_EQ(screens_.shown.GetExperience(), 500.0f);
    EXPECT_EQ(screens_.shown.GetCorporationId(), 33);
    EXPECT_EQ(screens_.shown.GetRankingPosition(), 4);
}

TEST_F(CharacterMessagesTest, CorporationResultsGoToTheOpenScreen)
{
    const std::vector<uint8_t> result = Body([](BuildPacket& p) {
        p.AddU8(1);
        p.AddU32(2);
    });
    // Closing the screens one by one walks down the fallback: register, then the player's
    // corporation screen, then a plain result that carries the code 1 but not the value 2.
    corporations_.registerOpen = false;
    EXPECT_EQ(Dispatch(23, result), (Log {"my corporation result 1 2"}));
    corporations_.myCorporationOpen = false;
    EXPECT_EQ(Dispatch(23, result), (Log {"corporation result 1"}));
    // With the register closed even an empty employers list is ignored, so not so much as "clear
    // corporations" is logged.
    EXPECT_EQ(Dispatch(24, Body([](BuildPacket& p) { p.AddU16(0); })), Log {});
}

TEST_F(CharacterMessagesTest, BlitzkriegLabelsTakeTheirTeamColour)
{
    world_.blitzkrieg = true;
    const Log log = Dispatch(19, Body([](BuildPacket& p) {
        for (uint32_t value : {77u, 10u, 1u})
            p.AddU32(value);
        p.AddBool(false);
        for (uint32_t value : {5u, 0u, 0u})
            p.AddU32(value);
    }));
    // Title, radar and label make three lines; the assertion also guards the log[2] access below.
    ASSERT_EQ(log.size(), 3u);
    // The recorder writes "team" when it is given no colour, so the last seven characters are "
    // team 5" instead of a hex colour and the 5.
    EXPECT_EQ(log[2].substr(log[2].size() - 7), " team 5");
}

TEST_F(CharacterMessagesTest, TwoHundredMembersAreAllAdded)
{
    const Log log = Dispatch(16, Body([](BuildPacket& p) {
        p.AddU32(0);
        p.AddU32(12);
        p.AddString("Guild");
        p.AddU8(0);
        // 200 does not fit a signed byte, where it would read as -56, so this pins the count as
        // unsigned.
        p.AddU8(200);
        for (int i = 0; i < 200; ++i)
            AddMember(p, "M", 1, false);
        p.AddFloat(1.0f);
        p.AddFloat(1.0f);
        p.AddU32(0);
        for (int i = 0; i < 3; ++i)
            p.AddU32(0);
        p.AddFloat(0.0f);
        p.AddLongText("");
        p.AddLongText("");
    }));
    // rfind with position 0 matches only at the start of a line, so just the entries of list 0 are
    // counted.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("member 0.", 0) == 0; }),
              200);
}

}  // namespace

namespace {

// Before the client and the session exist every sample is read and its calls are
// logged as not handled.
TEST(CharacterMessagesWithoutSubsystemsTest, SamplesAreReadWithNothingInstalled)
{
    // A plain TEST without the fixture, so none of the recorders above is registered while the
    // samples run.
    ProtocolTest::ExpectSamplesReadWithNothingInstalled(Samples());
}

}  // namespace

}  // namespace FileCharacterMessagesTest
