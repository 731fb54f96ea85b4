/*
 * Checks the chat, notice, news, scan and sound messages by the lines that their handlers leave in
 * a shared log. Samples() lists bodies with their expected lines, and three tests run the whole
 * table: for effect, cut short, and with nothing installed. The remaining tests set flags on the
 * recorders first, because the same message can lead to other lines depending on session state.
 * Expected chat lines show a catalog number, a colon and the arguments separated by bars.
 */
#include "engine/core/TimeText.h"
#include "game/records/ClientCharacter.h"
#include "game/tables/ItemNames.h"
#include "net/MessageDispatcher.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/HandlerFixture.h"
#include "tests/protocol/RecordingRoles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace FileChatNoticeSoundTest {
namespace {

using GameTest::Body;
using ProtocolTest::Log;

// Every subsystem the handlers tell, recorded into one log.
class ChatNoticeSoundTest : public ProtocolTest::HandlerFixture {
protected:
    // The name matters for the events: a loss suffered by "Vega" is the one told to the player as
    // "You lost".
    ChatNoticeSoundTest()
    {
        player_.SetName("Vega");
        player_.SetCorporation(12);
        client_.character = &player_;
    }

    // Has to be declared before the service that refers to it, so that the catalog exists when it
    // is registered and is still alive when it is withdrawn.
    MessageCatalog catalog_ = ProtocolTest::MakeCatalog();
    Brisk::ScopedService<const MessageCatalog> catalogInstalled_ {catalog_};
    ClientCharacter player_;
    GameTest::RecordingClient client_;
    GameTest::RecordingSession session_;
    ProtocolTest::RecordingChatBar chat_ {log_};
    ProtocolTest::RecordingSessionNotices notices_ {log_};
    ProtocolTest::RecordingNoticeClient noticeClient_ {log_};
    ProtocolTest::RecordingSounds sounds_ {log_};
    // Takes no log, so name lookups add no lines of their own to what the tests compare.
    ProtocolTest::RecordingNames names_;
    ProtocolTest::RecordingNews news_ {log_};
    ProtocolTest::RecordingStation station_ {log_};
};

// The zero after the kind is the time, which the expected lines format with FormatTimeText(0, {}).
// A negative change is an experience loss.
void AddEvent(BuildPacket& p, uint8_t kind, const std::string& captain, const std::string& target, uint32_t corporation,
              float change)
{
    p.AddU8(kind);
    p.AddU32(0);
    p.AddString(captain);
    p.AddString(target);
    for (int i = 0; i < 4; ++i)
        p.AddU32(static_cast<uint32_t>(i));
    p.AddU32(corporation);
    p.AddString("Guild");
    p.AddFloat(change);
}

using Sample = ProtocolTest::MessageSample;

// Entries for one message type differ in a single value where possible, so that each shows one
// branch or threshold.
std::vector<Sample> Samples()
{
    // Builds the body of message 58. Kind 0 carries one more word, the 7 that appears as "S7". For
    // kind 2 the word holds a key above its low three bits and is used only when bit 2 is set:
    // (0x1234 << 3) | 4 gives 4660, while 3 gives no rekey. Planet values lose their fraction, so
    // 2.5 is shown as 2 and 1.5 as 1, and 1.0e30 is clamped to 2000000000 because it does not fit
    // an integer.
    auto portData = [](uint8_t kind, float value, uint32_t word) {
        // Captures by copy because the returned builder runs after portData has returned, when
        // references to its parameters would dangle.
        return [=](BuildPacket& p) {
            p.AddU8(kind);
            p.AddFloat(value);
            p.AddU32(word);
            if (kind == 0)
                p.AddU32(7);
        };
    };
    // In the sound entries, a level of 0 selects a default (105 for sound 5) and that body ends
    // without a delay. A delay of 0 plays at once, 2.5 is queued and 5000 is dropped. Repeated
    // sounds are queued at multiples of one gap: 0.13 and 0.26 for 89, and 0.28 up to 1.12 for 95.
    return {
        {"communication", 9, [](BuildPacket& p) { p.AddU32(0x2000001); p.AddLongText("hello there"); },
         {"text 2000001 hello there"}},
        {"notice 22 resets travel", 50, [](BuildPacket& p) { p.AddU8(22); }, {"travel 0", "chat notice 22"}},
        {"notice 4 starts the timer", 50, [](BuildPacket& p) { p.AddU8(4); }, {"timer 20", "chat notice 4"}},
        {"notice 29 offered to Earth", 50, [](BuildPacket& p) { p.AddU8(29); }, {"recruit 29", "chat notice 29"}},
        {"augment notice", 52, [](BuildPacket& p) { p.AddU8(84); },
         {"chat 52:" + AugmentName(19, 0, 0), "state timer 0"}},
        {"other code only clears the timer", 52, [](BuildPacket& p) { p.AddU8(3); }, {"state timer 0"}},
        {"system notice near 1", 58, portData(0, 1.05f, 0), {"chat 53:S7"}},
        {"system notice", 58, portData(0, 1.2f, 0), {"chat 54:S7|1.2"}},
        {"planet notice", 58, portData(1, 2.5f, 0), {"chat 55:Jungle|Eden|2"}},
        {"small planet notice", 58, portData(1, 1.5f, 0), {"chat 56:Jungle|Eden|1"}},
        {"no planet notice at 0", 58, portData(1, 0.0f, 0), {}},
        {"station notice", 58, portData(5, 3.0f, 0), {"chat 57:Port Eden|3"}},
        {"kind 6", 58, portData(6, 4.0f, 0), {"chat 444:4"}},
        {"kind 8 many", 58, portData(8, 3.0f, 0), {"chat 60:3"}},
        {"kind 8 one", 58, portData(8, 1.0f, 0), {"chat 59:"}},
        {"kind 9 many", 58, portData(9, 6.0f, 0), {"chat 61:6"}},
        {"kind 9 few", 58, portData(9, 3.0f, 0), {"chat 62:3"}},
        {"kind 9 one", 58, portData(9, 1.0f, 0), {"chat 63:"}},
        {"huge value is clamped", 58, portData(6, 1.0e30f, 0), {"chat 444:2000000000"}},
        {"unknown location", 58, portData(3, 0.0f, 0), {"chat 65:", "play 54 100"}},
        {"kind 2 rekeys", 58, portData(2, 0.0f, (0x1234u << 3) | 4u), {"chat 65:", "play 54 100", "rekey 4660"}},
        {"kind 2 without the bit", 58, portData(2, 0.0f, 3), {"chat 65:", "play 54 100"}},
        {"kill event", 65,
         [](BuildPacket& p) {
             // A first byte of 1 means a single event shown as a chat line; 0 means the news
             // lists.
             p.AddU8(1);
             AddEvent(p, 1, "Rigel", "Vega", 3, 0.0f);
         },
         {"chat 66:" + Brisk::FormatTimeText(0, {}) + "|Rigel|Vega|Guild"}},
        {"robbery of the own station", 65,
         [](BuildPacket& p) {
             // Kind 9 is reported to the station and not to the chat, so the expected line starts
             // with "station".
             p.AddU8(1);
             AddEvent(p, 9, "Captain Vega", "x", 3, 0.0f);
         },
         {"station 77:" + Brisk::FormatTimeText(0, {}) + "|Captain Vega|x|Guild"}},
        {"news", 65,
         [](BuildPacket& p) {
             // After the text come two lists, personal then galactic, each with its own count. A
             // byte follows every event, and 0 lets the reading go on.
             p.AddU8(0);
             p.AddBool(true);
             p.AddLongText("patch");
             p.AddU32(1);
             AddEvent(p, 3, "A", "B", 1, 0.0f);
             p.AddU8(0);
             p.AddU32(1);
             AddEvent(p, 4, "C", "D", 1, 0.0f);
             p.AddU8(0);
         },
         {"news open", "news clear", "news developer patch", "news personal", "news item 3 A B Guild", "news galactic",
          "news item 4 C D Guild", "news redraw"}},
        {"news ended by a trailer", 65,
         [](BuildPacket& p) {
             // The count promises two events, but the 1 after the first ends the news there: no
             // galactic list and no redraw follow, though what was already read stays shown.
             p.AddU8(0);
             p.AddBool(false);
             p.AddLongText("");
             p.AddU32(2);
             AddEvent(p, 3, "A", "B", 1, 0.0f);
             p.AddU8(1);
         },
         {"news open", "news developer ", "news personal", "news item 3 A B Guild"}},
        {"empty scan list", 66, [](BuildPacket& p) { p.AddU8(2); p.AddU8(255); }, {"text 1000000 [||||||||]"}},
        {"scan list", 66,
         [](BuildPacket& p) {
             // Each entry begins with its kind. Kind 0 shows its value less 200, so 150 becomes
             // -50, as in the broadband sample where 250 becomes 50. Kind 3 names a planet by
             // three numbers and shows the 9 unchanged. The 255 that closes the empty list is
             // absent here, and the end of the message serves as well.
             p.AddU8(2);
             p.AddU8(0);
             p.AddU32(7);
             p.AddU32(150);
             p.AddU8(3);
             p.AddU32(7);
             p.AddU32(2);
             p.AddU32(1);
             p.AddU32(9);
         },
         {"text 1000000 [||||||||]\n[S7|-50|||||||]\n[P7.2.1|9|||||||]"}},
        {"broadband scan", 66, [](BuildPacket& p) { p.AddU8(1); p.AddU32(250); }, {"chat 83:Broadband", "chat 154:50"}},
        {"short-range scan", 66, [](BuildPacket& p) { p.AddU8(0); p.AddU32(0); }, {"chat 83:Short-Range", "chat 154:-200"}},
        {"sound now", 84, [](BuildPacket& p) { p.AddU16(5); p.AddU16(90); p.AddFloat(0.0f); }, {"play 5 90"}},
        {"sound at its default level", 84, [](BuildPacket& p) { p.AddU16(5); p.AddU16(0); }, {"play 5 105"}},
        {"sound later", 84, [](BuildPacket& p) { p.AddU16(5); p.AddU16(90); p.AddFloat(2.5f); }, {"queue 5 90 2.50"}},
        {"sound too late", 84, [](BuildPacket& p) { p.AddU16(5); p.AddU16(90); p.AddFloat(5000.0f); }, {}},
        {"queue 89", 97, [](BuildPacket& p) { p.AddU16(89); p.AddU16(0); },
         {"play 89 175", "queue 89 180 0.13", "queue 89 180 0.26"}},
        {"queue 95", 97, [](BuildPacket& p) { p.AddU16(95); p.AddU16(3); },
         {"play 95 245", "queue 95 254 0.28", "queue 95 254 0.56", "queue 95 254 0.84", "queue 95 254 1.12"}},
        {"no second sound", 97, [](BuildPacket& p) { p.AddU16(10); p.AddU16(0); }, {"play 10 162"}},
        {"notice text", 123, [](BuildPacket& p) { p.AddU32(1); p.AddLongText("maintenance"); }, {"notice text 1 maintenance"}},
    };
}

TEST_F(ChatNoticeSoundTest, EachSampleHasItsEffect)
{
    ExpectEachSampleHasItsEffect(Samples());
}

// Every cut of every sample is read without a read past its end; a cut message
// tells nobody anything it could not read whole.
TEST_F(ChatNoticeSoundTest, TruncatedSamplesDecodeCleanly)
{
    DispatchEveryCut(Samples());
}

TEST_F(ChatNoticeSoundTest, RepeatedNoticeShowsOnceWithinItsInterval)
{
    const std::vector<uint8_t> body = Body([](BuildPacket& p) { p.AddU8(2); });
    Dispatch(52, body);
    // The second notice is held back from the chat, yet the state timer is still cleared.
    EXPECT_EQ(Dispatch(52, body), (Log {"state timer 0"}));
}

// The flags stay set from one step to the next, so each step uses a message that the earlier flags
// do not affect.
TEST_F(ChatNoticeSoundTest, NoticeHandlersFollowTheSessionState)
{
    notices_.enterMode = true;
    EXPECT_EQ(Dispatch(50, Body([](BuildPacket& p) { p.AddU8(15); })), (Log {"enter off", "chat notice 15"}));
    EXPECT_EQ(session_.barResets, 1);

    // The table expects a chat notice after "recruit 29"; once the recruit call is taken, that
    // notice must not follow.
    notices_.earthTakes = true;
    EXPECT_EQ(Dispatch(50, Body([](BuildPacket& p) { p.AddU8(29); })), (Log {"recruit 29"}));

    // The same kind 9 with value 1 gives text 63 in the table and 64 on a second arrival.
    notices_.secondArrival = true;
    EXPECT_EQ(Dispatch(58, Body([](BuildPacket& p) { p.AddU8(9); p.AddFloat(1.0f); p.AddU32(0); })), (Log {"chat 64:"}));

    // The short alarm leaves two repeats, at 0.28 and 0.56.
    noticeClient_.shortAlarm = true;
    EXPECT_EQ(Dispatch(97, Body([](BuildPacket& p) { p.AddU16(95); p.AddU16(0); })),
              (Log {"play 95 245", "queue 95 254 0.28", "queue 95 254 0.56"}));
}

// Kind 3 normally gives a chat line and a sound; neither may appear here.
TEST_F(ChatNoticeSoundTest, BlitzkriegGalaxiesKeepTheLocationNoticeQuiet)
{
    client_.blitzkrieg = true;
    EXPECT_EQ(Dispatch(58, Body([](BuildPacket& p) { p.AddU8(3); p.AddFloat(0.0f); p.AddU32(0); })), Log {});
}

TEST_F(ChatNoticeSoundTest, KillEventsNameTheSubjectAndTheLoss)
{
    const Log lost = Dispatch(65, Body([](BuildPacket& p) {
        p.AddU8(1);
        AddEvent(p, 0, "Rigel", "Vega", 3, -250.0f);
    }));
    // Stops the test if the event gave no line or several, before lost[0] is read.
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_NE(lost[0].find("~{red}~Your"), std::string::npos);
    // The sign is dropped in the text: a change of -250 reads as a loss of 250.
    EXPECT_NE(lost[0].find("You lost ~{white}~250~{red}~ experience."), std::string::npos);

    // The same event in a blitzkrieg galaxy speaks of "The" instead of "Your" and leaves out the
    // personal loss.
    client_.blitzkrieg = true;
    const Log team = Dispatch(65, Body([](BuildPacket& p) {
        p.AddU8(1);
        AddEvent(p, 0, "Rigel", "Vega", 3, -250.0f);
    }));
    ASSERT_EQ(team.size(), 1u);
    EXPECT_NE(team[0].find("|The|"), std::string::npos);
    EXPECT_EQ(team[0].find("You lost"), std::string::npos);
}

// A news list whose count the message cannot hold is refused before anything is shown.
TEST_F(ChatNoticeSoundTest, ImpossibleNewsCountIsRefused)
{
    EXPECT_EQ(Dispatch(65, Body([](BuildPacket& p) {
                  p.AddU8(0);
                  p.AddBool(true);
                  p.AddLongText("x");
                  // The count is far beyond what the body could hold. The empty log shows that it
                  // is checked before "news open", so no half-filled window appears.
                  p.AddU32(0xFFFFFFFF);
              })),
              Log {});
}

}  // namespace

namespace {

// Before the client, the session and the sound manager exist, every sample is read
// and its calls are logged as not handled; nothing answers in their place.
TEST(ChatNoticeSoundWithoutSubsystemsTest, SamplesAreReadWithNothingInstalled)
{
    // Runs without the fixture, so neither the catalog nor any recorder is registered.
    ProtocolTest::ExpectSamplesReadWithNothingInstalled(Samples());
}

}  // namespace

}  // namespace FileChatNoticeSoundTest
