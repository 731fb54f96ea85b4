/*
 * Runs character records and status updates through ClientCharacter and checks both the decoded
 * values and the effects on the client, session and sounds. The recording objects are not passed
 * to the character, yet they see its calls, so they must exist before the call under test. Reading
 * helpers insist that a message is used up exactly, which ties the reader's layout to the
 * writer's. Later tests call the setters directly to pin down thresholds, sounds and refreshes.
 */
#include "game/records/ClientCharacter.h"

#include "game/tables/RankTitles.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using GameTest::CharacterFields;
using GameTest::StatusFields;

std::vector<uint8_t> Record(const CharacterFields& fields)
{
    return GameTest::Body([&](BuildPacket& packet) { GameTest::WriteCharacterRecord(packet, fields); });
}

// Both checks at the end are needed: a reader that expects too much fails, and one that skips a
// field leaves bytes over. Messages that are meant to break off are therefore read without this
// helper.
void Read(ClientCharacter& character, const std::vector<uint8_t>& body, bool status = false)
{
    PacketReader reader(body.data(), body.size());
    if (status)
        character.ReadStatusUpdate(reader);
    else
        character.ReadFromPacket(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ClientCharacterTest, DecodesTheCharacterRecord)
{
    GameTest::RecordingClient client;
    ClientCharacter character;
    // Id 7 is the player's own character here, which decides where the rank title comes from. The
    // next test uses 99 for somebody else.
    character.SetId(7);
    const CharacterFields fields;
    Read(character, Record(fields));

    EXPECT_EQ(character.GetName(), fields.name);
    EXPECT_EQ(character.GetQuote(), fields.quote);
    EXPECT_EQ(character.GetPortrait(), 4);
    EXPECT_TRUE(character.IsFemale());
    EXPECT_EQ(character.GetHonorific(true), "Madam");
    EXPECT_EQ(character.GetExperience(), 12000.0f);
    EXPECT_EQ(character.GetReputation(), -250.0f);
    // The player's own title follows experience and reputation, not the title sent.
    EXPECT_EQ(character.GetRankTitle(), RankTitle(12000, -250, true, 12, 1));
    EXPECT_EQ(character.GetTitledName(), character.GetRankTitle() + " " + fields.name);
    EXPECT_EQ(character.GetAugment(0), 3);
    EXPECT_EQ(character.GetAugment(1), 0);
    EXPECT_EQ(character.GetAugment(2), 8);
    // One past the three augment slots: the getter answers 0, the same as for an empty slot.
    EXPECT_EQ(character.GetAugment(3), 0);
    // The record carries 3, 0 and 8, and the zero is an empty slot that is not counted.
    EXPECT_EQ(character.CountActiveAugments(), 2);
    EXPECT_EQ(character.SuperconductorBonus(), 14.0f);
    EXPECT_EQ(character.GetCorporationId(), 31);
    EXPECT_EQ(character.GetCorporationName(), "Stellar Haulers");
    EXPECT_TRUE(character.HasUNCommission());
    EXPECT_EQ(character.GetRebangFirstPlaces(), 2);
    EXPECT_EQ(character.GetRebangSecondPlaces(), 1);
    EXPECT_EQ(character.GetRebangTopTenFinishes(), 3);
    EXPECT_EQ(character.GetAchievementPoints(), 77);
    // One call gives two values: the holdings come back as the result, from the fourth counter,
    // and the colonies through the argument, from the fifth.
    int32_t colonies = 0;
    EXPECT_EQ(character.GetPersonalHoldings(colonies), 4);
    EXPECT_EQ(colonies, 5);
    EXPECT_EQ(character.GetParadisesOwned(), 6);
    EXPECT_EQ(character.GetProfileValue(), 2.5f);
    EXPECT_EQ(character.LastSeenText(), "Online now");
    EXPECT_EQ(character.GetExtraText(), "extra");
    EXPECT_EQ(character.GetAwards(), fields.awards);
    EXPECT_EQ(character.GetContractCorporationNames(), (std::vector<std::string> {"Allies", "Friends"}));
    EXPECT_TRUE(character.IsAlliedCorporation(41));
    // 31 is the character's own corporation and not one of the contracts, so friendly covers more
    // than the contract list. Id 0 stays unfriendly.
    EXPECT_TRUE(character.IsFriendlyCorporation(31));
    EXPECT_FALSE(character.IsFriendlyCorporation(0));
    EXPECT_EQ(character.GetBadges(), 8);
    EXPECT_EQ(character.GetDaysUntilErasable(), 30);
    // The record was written without its team battle part, so the rating stays at its starting
    // value and the 1234.5 of the fields is not sent.
    EXPECT_EQ(character.GetTeamBattleRating(), 1000.0f);

    // Awards 1 (first), 8 (second) and 40 (first); re-bang 2, 1 and 3.
    int first = 0, second = 0, topTen = 0;
    character.CountAwardPlaces(first, second, topTen);
    EXPECT_EQ(std::make_tuple(first, second, topTen), std::make_tuple(2, 1, 0));
    // Award places weigh 500 and 250, re-bang places 100, 50 and 25. That makes 1000 + 250 + 200 +
    // 50 + 75 = 1575.
    EXPECT_EQ(character.Score(), 2 * 500 + 250 + 2 * 100 + 50 + 3 * 25);
}

TEST(ClientCharacterTest, TeamBattleFieldsAndOtherCharacters)
{
    GameTest::RecordingClient client;
    // Set before the read, because the reader takes the presence of the team battle part from
    // here. Without it those bytes would be read as the badges and what follows.
    client.blitzkrieg = true;
    CharacterFields fields;
    fields.teamBattle = true;
    fields.hidden = true;
    fields.rankTitle = "Admiral";
    ClientCharacter other;
    other.SetId(99);
    Read(other, Record(fields));
    EXPECT_EQ(other.GetTeamBattleRating(), 1234.5f);
    EXPECT_EQ(other.GetTeamBattleCounters()[3], 4);
    EXPECT_TRUE(other.IsRatingProvisional());
    EXPECT_TRUE(other.HasHiddenStats());
    // A hidden record leaves out the awards and achievement points, so they stay empty and zero
    // although the fields hold values.
    EXPECT_TRUE(other.GetAwards().empty());
    EXPECT_EQ(other.GetAchievementPoints(), 0);
    // Another captain keeps the title the server sent.
    EXPECT_EQ(other.GetRankTitle(), "Admiral");
    EXPECT_FALSE(other.IsUnaffiliated());
}

TEST(ClientCharacterTest, OutsizedListsStopOrAreSteppedOver)
{
    GameTest::RecordingClient client;
    CharacterFields fields;
    // An oversized contract list is dropped as a whole, but its entries must still be read so that
    // the values behind it land in the right fields.
    fields.contracts.assign(300, {5, "c"});
    ClientCharacter character;
    Read(character, Record(fields));
    // More contracts than any corporation has: read past, not kept.
    EXPECT_TRUE(character.GetContractCorporations().empty());
    EXPECT_EQ(character.GetDaysUntilErasable(), 30);

    fields.contracts.clear();
    // Awards are treated differently from contracts: the first 256 are kept and the other 44 are
    // stepped over, which the correct badge value behind them shows.
    fields.awards.assign(300, 3);
    ClientCharacter many;
    Read(many, Record(fields));
    EXPECT_EQ(many.GetAwards().size(), 256u);
    EXPECT_EQ(many.GetBadges(), 8);

    // An award count larger than the message stops the reading there.
    std::vector<uint8_t> body = GameTest::Body([](BuildPacket& packet) {
        CharacterFields cut;
        cut.awards.clear();
        cut.contracts.clear();
        GameTest::WriteCharacterRecord(packet, cut);
    });
    // The award count stands before the contract count and the last three values.
    const size_t countAt = body.size() - 4 * 4 - 4;
    // Raises the count far beyond what the message can hold. Even the smaller reading of this
    // byte, 64 awards, would need 256 bytes, and 16 are left.
    body[countAt + 3] = 0x40;
    ClientCharacter bad;
    PacketReader reader(body.data(), body.size());
    bad.ReadFromPacket(reader);
    // What stood before the count is kept and what comes after stays at its initial value, so a
    // broken message leaves a partly filled character.
    EXPECT_EQ(bad.GetExtraText(), "extra");
    EXPECT_EQ(bad.GetBadges(), 0);
    EXPECT_EQ(bad.GetExperience(), 12000.0f);
}

TEST(ClientCharacterTest, EveryCutOfTheMessagesReadsCleanly)
{
    GameTest::RecordingClient client;
    GameTest::RecordingSession session;
    CharacterFields fields;
    // With the team battle part included, the cuts fall inside those fields as well.
    fields.teamBattle = true;
    client.blitzkrieg = true;
    const std::vector<uint8_t> status
        = GameTest::Body([&](BuildPacket& packet) { GameTest::WriteStatusUpdate(packet, StatusFields {}, fields); });
    // A fresh character for each prefix keeps values of a longer or shorter cut from hiding a
    // problem. Each cut must be reported by the reader, not passed off as a complete message.
    GameTest::ForEachPrefix(status, [](PacketReader& reader) {
        ClientCharacter character;
        character.ReadStatusUpdate(reader);
        EXPECT_TRUE(reader.Failed());
    });
}

// New credits are offered to the open screens only once the bank balance that came
// with them is kept: the bank screen redraws both figures at that call.
TEST(ClientCharacterTest, TheBalanceIsKeptBeforeTheNewCreditsAreOffered)
{
    struct Watching : GameTest::RecordingClient {
        // Notes the balance at the moment of the call, which a look at the character after the
        // read could not show. The -1 marks a call made with no character set.
        void OfferCredits() override { balances.push_back(character ? character->GetBankBalance() : -1); }
        std::vector<int32_t> balances;
    } client;
    ClientCharacter character;
    client.character = &character;
    StatusFields first;
    first.credits = 25000;
    first.bank = 100000;
    Read(character, GameTest::Body([&](BuildPacket& packet) { GameTest::WriteStatusUpdate(packet, first, CharacterFields {}); }), true);
    StatusFields deposited = first;
    deposited.credits = 20000;
    deposited.bank = 105000;
    Read(character, GameTest::Body([&](BuildPacket& packet) { GameTest::WriteStatusUpdate(packet, deposited, CharacterFields {}); }), true);
    // If the credits were offered before the balance was stored, the second entry would still be
    // 100000. The exact list also shows that an update makes one offer.
    EXPECT_EQ(client.balances, (std::vector<int32_t>{100000, 105000}));
}

TEST(ClientCharacterTest, StatusUpdateFeedsTheClient)
{
    GameTest::RecordingClient client;
    GameTest::RecordingSession session;
    // The same colour as in the status message. The match is what completes the pending change:
    // the client's request is cleared and the chat line appears.
    client.pendingColor = std::array<uint8_t, 3> {10, 20, 30};
    ClientCharacter character;
    const std::vector<uint8_t> body
        = GameTest::Body([](BuildPacket& packet) { GameTest::WriteStatusUpdate(packet, StatusFields {}, CharacterFields {}); });
    Read(character, body, true);
    EXPECT_TRUE(character.WasReceived());
    EXPECT_EQ(character.GetId(), 7);
    EXPECT_EQ(character.GetWarpFuel(), 150.0f);
    EXPECT_EQ(character.GetCredits(), 5000);
    EXPECT_EQ(character.GetBankBalance(), 900);
    EXPECT_EQ(character.GetStatusText(), "status");
    EXPECT_EQ(client.statusFlags, std::vector<uint8_t> {1});
    EXPECT_EQ(client.colonyBytes, (std::vector<uint8_t> {1, 2, 3}));
    EXPECT_EQ(client.extraText, "extra");
    EXPECT_FALSE(client.pendingColor);
    EXPECT_EQ(session.chatLines, std::vector<std::string> {"Name color successfully changed."});
    EXPECT_EQ(character.GetCustomFlagColors(), (std::vector<uint32_t> {4, 8}));
    EXPECT_EQ(session.markRefreshes, 1);
    uint8_t r = 0, g = 0, b = 0;
    character.GetNameColor(r, g, b);
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(10, 20, 30));

    // Servers before build 1224 send no custom flag colours.
    client.serverBuild = 1200;
    StatusFields old;
    // Has to go with the older build set above. If the reader still looked for the list, it would
    // take the bytes behind it for colours and Read would report the mismatch.
    old.withFlagColors = false;
    ClientCharacter older;
    Read(older,
         GameTest::Body([&](BuildPacket& packet) { GameTest::WriteStatusUpdate(packet, old, CharacterFields {}); }), true);
    EXPECT_EQ(older.GetName(), CharacterFields {}.name);
}

TEST(ClientCharacterTest, CreditSoundsAndDisplays)
{
    GameTest::RecordingClient client;
    struct Case {
        int32_t from;
        int32_t to;
        bool session;
        bool suppressed;
        bool blitzkrieg;
        std::vector<std::pair<int, int>> sounds;
        // Counts the display updates of both SetCredits calls together, so 2 means one for the
        // starting amount and one for the change.
        size_t shown;
    };
    // Gains are heard and losses are not: 500000 more plays at 130 and 2000000 more at 160. A
    // start from unknown credits is no gain. The last row rises by 4000000000, which does not fit
    // in 32 signed bits, so the difference must be taken in a wider type.
    const Case cases[] = {
        {ClientCharacter::kUnknownCredits, 100, true, false, false, {}, 2},
        {1000, 2001000, true, false, false, {{49, 160}}, 2},
        {1000, 501000, true, false, false, {{49, 130}}, 2},
        {1000, 500, true, false, false, {}, 2},
        {1000, 501000, true, true, false, {}, 0},
        {1000, 501000, true, false, true, {}, 2},
        {1000, 501000, false, false, false, {}, 0},
        {-2000000000, 2000000000, true, false, false, {{49, 160}}, 2},
    };
    for (const Case& c : cases) {
        client.blitzkrieg = c.blitzkrieg;
        // New for each row, so the lists start empty. The client is shared between the rows, which
        // is why its offers are compared with an earlier count.
        GameTest::RecordingSounds sounds;
        // Left empty in the row without a session, where the credits must still be stored and
        // offered with nothing to display them.
        std::optional<GameTest::RecordingSession> session;
        if (c.session) {
            session.emplace();
            session->hudSuppressed = c.suppressed;
        }
        ClientCharacter character;
        character.SetCredits(c.from);
        const int offers = client.creditOffers;
        character.SetCredits(c.to);
        EXPECT_EQ(sounds.played, c.sounds) << c.from << " -> " << c.to;
        EXPECT_EQ(session ? session->shownCredits.size() : 0u, c.shown) << c.from << " -> " << c.to;
        // The offer does not depend on a session, a suppressed display or blitzkrieg, unlike the
        // sound and the shown credits.
        EXPECT_EQ(client.creditOffers, offers + 1);
    }
}

TEST(ClientCharacterTest, FuelWarnings)
{
    struct Case {
        float from;
        float to;
        size_t warnings;
    };
    // The warnings belong to crossing 100 and 50 downwards. From 120 to 40 crosses both, from 120
    // to 60 the upper one, and from 40 to 20 neither. A start at exactly 100 counts as already
    // past the upper mark.
    for (const Case& c : {Case {120, 40, 2}, Case {100, 40, 1}, Case {120, 60, 1}, Case {40, 20, 0}}) {
        GameTest::RecordingSounds sounds;
        GameTest::RecordingSession session;
        ClientCharacter character;
        character.SetWarpFuel(c.from);
        // Messages from setting the starting level are dropped here. The sounds are not cleared,
        // so the later check also shows that the first call was silent.
        session.statusMessages.clear();
        character.SetWarpFuel(c.to);
        EXPECT_EQ(session.statusMessages.size(), c.warnings) << c.from << " -> " << c.to;
        EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>>(c.warnings, {87, 210})));
        EXPECT_EQ(session.shownFuel.back(), c.to);
    }
    GameTest::RecordingSession session;
    ClientCharacter character;
    character.SetWarpFuel(120);
    character.SetWarpFuel(40);
    EXPECT_EQ(session.statusMessages,
              (std::vector<std::string> {"Captain, we have less than 100 gallons of warp fuel remaining.",
                                         "Fuel tank down to 50. Perhaps we should find a safe place to dock for the night."}));
}

TEST(ClientCharacterTest, AbilitiesAugmentsAndCorporation)
{
    GameTest::RecordingClient client;
    GameTest::RecordingSounds sounds;
    GameTest::RecordingSession session;
    ClientCharacter character;
    character.SetId(7);
    // The three add up to 16, one more than the 5, 5, 5 used further down.
    character.SetStats(6, 5, 5);
    bool bonus = false;
    // No character is made with 16 points: the bonus values are not trusted.
    EXPECT_EQ(character.GetCharisma(bonus, true), 1);
    EXPECT_EQ(character.GetWisdom(bonus, true), 1);
    EXPECT_EQ(character.GetCharisma(bonus, false), 6);
    // Dexterity keeps its value with the same stats, so the fallback to 1 is not shared by all
    // three abilities.
    EXPECT_EQ(character.GetDexterity(bonus, true), 5);

    character.SetStats(5, 5, 5);
    character.SetAugment(0, ClientCharacter::AugmentWisdom);
    EXPECT_TRUE(sounds.played.empty());  // augments are not active before a record arrived
    Read(character, Record(CharacterFields {}));
    // Reading the record may play sounds of its own, and the next check is about the augment
    // alone.
    sounds.played.clear();
    character.SetAugment(1, ClientCharacter::AugmentWisdom);
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>> {{55, 157}}));
    // The record has replaced the stats with its own 5, 6 and 4, so they are set again before the
    // bonus values are checked.
    character.SetStats(5, 5, 5);
    character.SetBadges(2);
    // The getters report through this flag that a bonus was applied. Clearing it makes the result
    // below come from the wisdom call.
    bonus = false;
    EXPECT_EQ(character.GetWisdom(bonus, true), 7);
    EXPECT_TRUE(bonus);
    EXPECT_EQ(character.GetDexterity(bonus, true), 7);

    session.statusMessages.clear();
    character.SetCorporation(44);
    EXPECT_EQ(session.teams.back(), 44);
    EXPECT_EQ(session.statusMessages, std::vector<std::string> {"Corporate affiliation changed."});

    // Code 200 is not accepted and is replaced by 114, the same value that Reset leaves, while 121
    // is kept as given.
    character.SetLastPurchase(200);
    EXPECT_EQ(character.GetLastPurchase(), 114);
    character.SetLastPurchase(121);
    EXPECT_EQ(character.GetLastPurchase(), 121);

    const int expRep = session.expRepUpdates;
    // Setting the same value again must not refresh anything. A real change updates the display
    // once, and also the captain's title and the radar entry of this id.
    character.SetExperience(character.GetExperience());
    EXPECT_EQ(session.expRepUpdates, expRep);
    character.SetExperience(999999);
    EXPECT_EQ(session.expRepUpdates, expRep + 1);
    EXPECT_EQ(session.captainTitles.back(), character.GetRankTitle());
    EXPECT_EQ(session.radarRefreshes.back(), 7);
}

TEST(ClientCharacterTest, ClearKeepsTheLists)
{
    GameTest::RecordingClient client;
    ClientCharacter character;
    Read(character, Record(CharacterFields {}));
    // Single values go back to their defaults, but the award list of the last record survives.
    // Code that reuses a character after a reset must not take a filled list as a sign of a new
    // record.
    character.Reset();
    EXPECT_EQ(character.GetName(), "--");
    EXPECT_EQ(character.GetCredits(), ClientCharacter::kUnknownCredits);
    EXPECT_EQ(character.GetAugment(0), 0);
    EXPECT_EQ(character.GetLastPurchase(), 114);
    EXPECT_EQ(character.GetAwards().size(), 3u);
    EXPECT_TRUE(character.IsUnaffiliated());
}

}  // namespace
