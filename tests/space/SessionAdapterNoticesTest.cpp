// The stat-change notice (message 34) through the real handler to the real session:
// the chat line of each kind from the message catalogue, with the subject named by
// its label, "this thing" or "this captain", the amounts in digit groups and the
// direction word; the new totals reach the character record.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionAdapter.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/text/NumberFormat.h"
#include "net/BuildPacket.h"
#include "net/GameMessageType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/roles/ShipClient.h"
#include "protocol/roles/SpaceCombat.h"
#include "protocol/roles/SpaceObjects.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/protocol/RecordingRoles.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"

namespace FileSessionAdapterNoticesTest {
namespace {

// Tell writes these values in the message's own order: kind, experience, a fixed -40, subject,
// amount, change. The order here matters to the designated initialisers of the cases, which must
// follow it. A case that leaves subject out sends 0.
struct Notice {
    uint32_t kind = 0;
    uint32_t subject = 0;
    float amount = 0.0f;
    float change = 0.0f;
    float experience = 100.0f;
};

class SessionAdapterNoticesTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the view and the chat bar exist
    // before the first message. The world gets a pointer to the fixture's own character, which is
    // where the tests read the totals back.
    SessionAdapterNoticesTest()
    {
        ProtocolHandlers::AttachAll(dispatcher);
        player.SetExperience(100.0f);
        world.character = &player;
    }

    // Sends one notice through the dispatcher and returns a copy of what it logged. Clearing first
    // keeps out the lines of earlier notices, so a case can compare the whole log and an empty
    // result means that no line was shown. The -40 is the reputation total that the totals test
    // looks for.
    ProtocolTest::Log Tell(const Notice& n)
    {
        log.clear();
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) {
            p.AddU32(n.kind);
            p.AddFloat(n.experience);
            p.AddFloat(-40.0f);
            p.AddU32(n.subject);
            p.AddFloat(n.amount);
            p.AddFloat(n.change);
        });
        PacketReader reader(body.data(), body.size());
        EXPECT_TRUE(dispatcher.Dispatch(uint16_t(GameMessage::ReputationChange), reader));
        return log;
    }

    // Another ship whose captain is not known yet (its label is empty), a beacon and a
    // ship named by the server, as the object events make them.
    void AddSubjects()
    {
        SpaceObjectRecord ship{.kind = 2, .id = 101};
        view->Messages().CreateOrUpdate(ship);
        SpaceObjectRecord beacon{.kind = 7, .id = 501};
        view->Messages().CreateOrUpdate(beacon);
        view->Messages().SetLabel(501, "Relay Nine");
        SpaceObjectRecord named{.kind = 2, .id = 102};
        view->Messages().CreateOrUpdate(named);
        view->Messages().SetLabel(102, "Cadet Orin");
    }

    // Members are destroyed in reverse order, so the view goes first, while the catalogue, chat
    // bar, client and timers declared above it are still alive. Keep the view last when adding
    // members.
    MessageCatalog catalog = ProtocolTest::MakeCatalog();
    Brisk::ScopedService<const MessageCatalog> catalogInstalled{catalog};
    ProtocolTest::Log log;
    ProtocolTest::RecordingChatBar chat{log};
    ClientCharacter player;
    GameTest::RecordingClient world;
    MessageDispatcher dispatcher;
    ProtocolTest::RecordingChannel channel;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    // The view gets only a pointer to these timers, so they must outlive it. Being outside the
    // view, they also carry the time of the last destruction from one view to the next.
    SessionTimers timers;
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

}  // namespace

TEST_F(SessionAdapterNoticesTest, EachKindIsWordedFromItsEntry)
{
    // Ids 101, 102 and 501 exist from here on. The first case uses 999, which is never created:
    // that gives "this captain", while the existing but unlabelled 101 gives "this thing".
    AddSubjects();
    struct Case {
        const char* name;
        Notice notice;
        ProtocolTest::Log lines;
    };
    // An expected line is the catalogue number, then the arguments parted by bars. For most worded
    // changes the sign picks the word and the size is printed: -5 gives lowered and 5, while 0
    // counts as increased. Kind 38 goes by the sign of the amount instead. Kind 18 has three
    // entries: amount 2 with change 1 gives 124 and the 2, change 3 gives 125 and the 3, change -3
    // gives 126 and the 3. A quiet NaN prints as 0, and 1e30 is held at 2,000,000,000.
    const Case cases[] = {
        {"an unknown subject", {.kind = 0, .subject = 999, .amount = 12345.0f, .change = -5.0f},
         {"chat 109:this captain|12,345|~{red}~lowered|5"}},
        {"a subject without a name", {.kind = 2, .subject = 101, .amount = 7.0f, .change = 2.0f},
         {"chat 111:this thing|7|~{cyan}~increased|2"}},
        {"a named subject", {.kind = 0, .subject = 501, .amount = 1.0f, .change = 0.0f},
         {"chat 109:Relay Nine|1|~{cyan}~increased|0"}},
        {"a ship named by its captain", {.kind = 2, .subject = 102, .amount = 7.0f, .change = 2.0f},
         {"chat 111:Cadet Orin|7|~{cyan}~increased|2"}},
        {"absolute amounts", {.kind = 3, .amount = -2500.0f, .change = -9.0f}, {"chat 112:2,500|9"}},
        {"the settling word", {.kind = 17, .amount = 1.0f, .change = -3.0f}, {"chat 128:uprooting|~{red}~lowered|3"}},
        {"a loss", {.kind = 38, .amount = -20.0f}, {"chat 452:~{red}~lose|20"}},
        {"a gain", {.kind = 38, .amount = 20.0f}, {"chat 452:~{cyan}~gain|20"}},
        {"the negated amount", {.kind = 42, .amount = -75.0f}, {"chat 561:75"}},
        {"a planet's first gain only", {.kind = 18, .amount = 2.0f, .change = 1.0f}, {"chat 124:|2"}},
        {"a planet's change only", {.kind = 18, .amount = 1.0f, .change = 3.0f}, {"chat 125:|3"}},
        {"a planet's loss", {.kind = 18, .amount = 1.0f, .change = -3.0f}, {"chat 126:|3"}},
        {"a silent kind", {.kind = 12, .amount = 5.0f}, {}},
        {"a robbery's cost, for the merchant docks only", {.kind = 4, .amount = -1500.0f, .change = -250.0f}, {}},
        {"a kind without wording", {.kind = 99, .amount = 5.0f}, {"chat 137:"}},
        {"an amount that is no number", {.kind = 1, .amount = std::bit_cast<float>(0x7FC00000u)}, {"chat 110:0"}},
        {"an amount past the integers", {.kind = 1, .amount = 1e30f}, {"chat 110:2,000,000,000"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tell(c.notice), c.lines) << c.name;
}

TEST_F(SessionAdapterNoticesTest, TheTotalsReachTheCharacterRecordWithOrWithoutAChatBar)
{
    Tell({.kind = 1, .amount = 10.0f, .experience = 5000.0f});
    EXPECT_FLOAT_EQ(player.GetExperience(), 5000.0f);
    EXPECT_FLOAT_EQ(player.GetReputation(), -40.0f);

    Brisk::ServiceSlot<ChatDisplay>::Remove(&chat);
    // The experience differs from the first notice, so a leftover 5000 would show that the handler
    // gave up on finding no chat bar.
    Tell({.kind = 1, .amount = 10.0f, .experience = 6000.0f});
    EXPECT_FLOAT_EQ(player.GetExperience(), 6000.0f) << "the line is dropped, the totals are kept";
    Brisk::ServiceSlot<ChatDisplay>::Install(&chat);
}

TEST_F(SessionAdapterNoticesTest, MoneyNoticesNameTheOtherPartyAndKindTwentyOneStartsTheDuel)
{
    AddSubjects();
    struct Case {
        uint32_t kind, other;
        float amount;
        ProtocolTest::Log lines;
    };
    // Kinds 12 and 14 print the size of the amount, so -250 is expected as 250. Kinds 4 and 77
    // print nothing, yet the loop still expects their value to become the credits.
    const Case cases[] = {
        {12, 501, 1500.0f, {"chat 138:" + FormatNumber(1500, true, 0, true) + "|Relay Nine"}},
        {14, 999, -250.0f, {"chat 139:" + FormatNumber(250, false, 0, true) + "|this captain"}},
        {4, 501, 10.0f, {}},
        {77, 501, 10.0f, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        // The x field carries the amount as raw float bits, hence the bit_cast: 1500.0f travels as
        // 0x44BB8000, not as the integer 1500.
        view->Messages().HandleDuelMessage(DuelNotice{.kind = c.kind, .value = 4321.0f, .otherId = c.other, .x = std::bit_cast<uint32_t>(c.amount)});
        EXPECT_EQ(log, c.lines) << c.kind;
        EXPECT_EQ(player.GetCredits(), 4321);
    }
    // None of the kinds above may open a duel, so the state checked below comes from kind 21
    // alone.
    EXPECT_FALSE(view->Condition().IsDueling());
    log.clear();
    view->Messages().HandleDuelMessage(DuelNotice{.kind = 21, .value = 10.0f, .otherId = 101, .x = std::bit_cast<uint32_t>(5000.0f)});
    EXPECT_TRUE(view->Condition().IsDueling());
    EXPECT_EQ(view->Condition().GetDuelOpponent(), 101);
    // This check is fatal because the next lines index log[0].
    ASSERT_EQ(log.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The formatted amount after it is left unchecked.
    EXPECT_EQ(log[0].rfind("chat 142:", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("|this thing"), std::string::npos) << log[0];
}

TEST_F(SessionAdapterNoticesTest, AHitWithTheShieldsDownDestroysTheShipOnceInFourSeconds)
{
    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> shipsInstalled(ships);
    view->Step().SetGameConnected(true);
    view->World().SetPlayerShipId(1000);
    view->Messages().CreateOrUpdate(SpaceObjectRecord{.kind = 2, .id = 1000});
    ASSERT_NE(view->World().PlayerShip(), nullptr);
    // With the shields at zero, the next 100 points of damage destroy the ship.
    view->Condition().SetShields(0.0f, false);
    // The debris of a destruction: effects taken from the pool.
    const size_t freeBefore = view->World().Effects().GetFreeEffectCount();

    view->Condition().TakeDamage(100.0f, 7, 0);
    EXPECT_FALSE(view->Flight().IsEnterBlocked()) << "the escape pod ends the block";
    const int64_t destroyed = timers.lastShipDestroyed;
    EXPECT_GT(destroyed, 0);
    const size_t freeAfterFirst = view->World().Effects().GetFreeEffectCount();
    EXPECT_LT(freeAfterFirst, freeBefore) << "the debris shows";

    view->Condition().TakeDamage(100.0f, 7, 0);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), freeAfterFirst) << "a second destruction at once shows nothing";

    // A new session within the same seconds shows none either: the time outlives it.
    view.reset();
    // The old view is destroyed before this line. Assigning straight over it would build the new
    // view while the old one still existed.
    view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
    view->Step().SetGameConnected(true);
    view->World().SetPlayerShipId(1000);
    view->Messages().CreateOrUpdate(SpaceObjectRecord{.kind = 2, .id = 1000});
    view->Condition().SetShields(0.0f, false);
    // The baseline is taken again, since the count from the old view says nothing about the new
    // one.
    const size_t freeInNewSession = view->World().Effects().GetFreeEffectCount();
    view->Condition().TakeDamage(100.0f, 7, 0);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), freeInNewSession);
    // A suppressed destruction leaves the stamp alone, so repeated hits do not push the waiting
    // time on: it runs from the destruction that was shown.
    EXPECT_EQ(timers.lastShipDestroyed, destroyed);
}

}  // namespace FileSessionAdapterNoticesTest
