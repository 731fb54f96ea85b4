/*
 * Checks how award codes become titles and how a character's awards become one sentence. The
 * fixture loads a message catalog with the two sentence patterns, sends a character record through
 * the packet reader and hands the decoded character to AwardsText. Titled awards are quoted one by
 * one, while the other kinds and the re-bang placings are counted into phrases.
 */
#include "game/records/CharacterAwards.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "game/tables/MessageCatalog.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CharacterAwardsTest, AwardTitles)
{
    EXPECT_EQ(AwardTitle(1), "~{normal}~2006 Wharfhold Champion~{normal}~");
    EXPECT_EQ(AwardTitle(6), "~{normal}~2006 Pax Championships Top-Ten~{normal}~");
    EXPECT_EQ(AwardTitle(11), "~{normal}~2007 Championships Runner-Up~{normal}~");
    EXPECT_EQ(AwardTitle(33), "~{normal}~2010 Pax Championships Top-Ten~{normal}~");
    // From code 40 on, the higher bytes carry details. Here the second byte, 3, gives 2010 + 3 =
    // 2013 and the third byte, 1, adds the Wharfhold part.
    EXPECT_EQ(AwardTitle(40 | 3 << 8 | 1 << 16), "~{normal}~2013 Wharfhold Pax Champion~{normal}~");
    EXPECT_EQ(AwardTitle(42 | 1 << 8), "~{normal}~2011 Championships Top-Ten~{normal}~");
    for (int code : {0, 7, 9, 34, 39, 43, 44, 255})
        EXPECT_EQ(AwardTitle(code), "") << code;
}

class AwardsTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The patterns are found by position, so the list has to reach past 153, and the filler
        // entries hold the places before and after them.
        std::vector<MessageCatalogEntry> entries(160, MessageCatalogEntry {"unused", 0, 0x1000000});
        entries[152].text = "%s has won: %s";
        entries[153].text = "%s has no awards.";
        const std::string text = MessageCatalog::FormatText(entries);
        catalog_.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

    std::string AwardsOf(std::vector<int32_t> awards, int32_t rebangs)
    {
        GameTest::CharacterFields fields;
        fields.name = "Ann~";
        fields.awards = std::move(awards);
        fields.rebangPlacings = rebangs;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& packet) { GameTest::WriteCharacterRecord(packet, fields); });
        ClientCharacter character;
        PacketReader reader(body.data(), body.size());
        character.ReadFromPacket(reader);
        return AwardsText(character)->Text();
    }

    // Declared before installed_, which refers to it: members are destroyed in reverse order, so
    // the catalog outlives its registration.
    MessageCatalog catalog_;
    Brisk::ScopedService<const MessageCatalog> installed_ {catalog_};
};

TEST_F(AwardsTextTest, JoinsThePhrases)
{
    EXPECT_EQ(AwardsOf({}, 0), "Ann~~ has no awards.");
    // Codes 44 and 43 have neither a title nor a counted phrase, so a list that is not empty can
    // still read as no awards.
    EXPECT_EQ(AwardsOf({44, 43}, 0), "Ann~~ has no awards.");
    EXPECT_EQ(AwardsOf({8}, 0), "Ann~~ has won: 1 second place finish in extended galaxies.");
    EXPECT_EQ(AwardsOf({1, 35, 35}, 0),
              "Ann~~ has won: ~{normal}~2006 Wharfhold Champion~{normal}~ and 2 second place finishes in Blitzkrieg seasons.");
    EXPECT_EQ(AwardsOf({1, 4, 37}, 0x00020000),
              "Ann~~ has won: ~{normal}~2006 Wharfhold Champion~{normal}~, ~{normal}~2006 Wharfhold Pax Champion~{normal}~, "
              "1 first place finish in permas, and 2 first place finishes in Re-bangs.");
}

}  // namespace
