/*
 * Decodes mission records built by the shared fixture and checks both the stored fields and the
 * texts made from them for the offer, brief and completion windows. Each record goes through a
 * packet body and a reader, so the tests also prove that the reader consumes exactly the bytes the
 * fixture wrote. The progress test repeats this for the wrapping record and then for bodies cut
 * short.
 */
#include "game/records/Mission.h"

#include "game/records/MissionProgress.h"
#include "tests/game/MissionFixtures.h"
#include "tests/game/PacketFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GameTest::MissionFields;

// Sends the fields through a packet and back. The checks are EXPECT because gtest's ASSERT macros
// return without a value and cannot be used in a function that returns one.
Mission ReadMission(const MissionFields& fields)
{
    const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& packet) { GameTest::WriteMission(packet, fields); });
    PacketReader reader(body.data(), body.size());
    Mission mission;
    mission.ReadFromPacket(reader);
    EXPECT_FALSE(reader.Failed());
    // Leftover bytes would mean that reader and fixture disagree about a field, even if no read
    // had failed.
    EXPECT_EQ(reader.Remaining(), 0u);
    return mission;
}

TEST(MissionTest, DecodesAMission)
{
    const MissionFields fields;
    const Mission mission = ReadMission(fields);
    EXPECT_EQ(mission.GetKind(), 4);
    EXPECT_EQ(mission.GetFirstValue(), -1);
    EXPECT_EQ(mission.GetName(), "Cargo run");
    EXPECT_EQ(mission.GetBriefText(), "Carry ore.");
    EXPECT_EQ(mission.GetOfferText(), fields.offer);
    EXPECT_EQ(mission.GetCompletionText(), "Well done.");
    // ASSERT stops the test here, because the next line indexes the second goal.
    ASSERT_EQ(mission.GetGoals().size(), 2u);
    const MissionGoal& goal = mission.GetGoals()[1];
    EXPECT_EQ(goal.kind, 2);
    EXPECT_EQ(goal.values[11], 111);
    EXPECT_EQ(goal.target, 100);
    EXPECT_EQ(goal.extra, 200);
    EXPECT_EQ(goal.last, 300);
    ASSERT_EQ(mission.GetRewards().size(), 3u);
    ASSERT_EQ(mission.GetPairs().size(), 1u);
    EXPECT_EQ(mission.GetPairs()[0].value, -9);
}

TEST(MissionTest, RewardLines)
{
    EXPECT_EQ((MissionReward {0, 5000.0f}).Text(), "5000.0 Credits");
    EXPECT_EQ((MissionReward {1, 250.0f}).Text(), "250.0 Experience");
    // -1.25 is exact in binary and lies halfway between two results; it shows as -1.2, not -1.3.
    EXPECT_EQ((MissionReward {2, -1.25f}).Text(), "-1.2 Reputation");
    // A kind without a name of its own shows the bare amount.
    EXPECT_EQ((MissionReward {7, 3.0f}).Text(), "3.0");
    // This amount has 39 digits before the point, so it tests that a very long number still gives
    // some text.
    EXPECT_FALSE((MissionReward {0, 3.0e38f}).Text().empty());
}

TEST(MissionTest, WindowTexts)
{
    MissionFields fields;
    fields.offer = "Go.";
    const Mission mission = ReadMission(fields);
    // The old content must vanish: OfferText and BriefText replace the string, while
    // CompletionText appends to it, as the doubled result below shows.
    std::string text = "old";
    mission.OfferText(text);
    EXPECT_EQ(text, "~{green}~Mission: ~{white}~Cargo run\nGo.\n~{yellow}~Rewards:~{white}~\n5000.0 Credits\n250.0 Experience\n3.0\n");
    mission.BriefText(text);
    EXPECT_EQ(text, "~{green}~Brief description:~{white}~\nCarry ore.");

    const std::string once = "~{yellow}~Mission Complete!~{white}~\n\nMission: Cargo run\nWell done.\n"
                             "~{green}~You receive:~{white}~\n5000.0 Credits\n250.0 Experience\n3.0\n";
    text.clear();
    mission.CompletionText(text);
    mission.CompletionText(text);
    EXPECT_EQ(text, once + once);

    // With no rewards the heading goes too, not just the lines under it.
    fields.rewards.clear();
    const Mission plain = ReadMission(fields);
    plain.OfferText(text);
    EXPECT_EQ(text, "~{green}~Mission: ~{white}~Cargo run\nGo.\n");
}

TEST(MissionTest, ProgressAndEveryCut)
{
    const std::vector<uint8_t> body
        = GameTest::Body([](BuildPacket& packet) { GameTest::WriteMissionProgress(packet, MissionFields {}); });
    MissionProgress progress;
    PacketReader reader(body.data(), body.size());
    progress.ReadFromPacket(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(progress.first, 11u);
    EXPECT_EQ(progress.second, 22u);
    EXPECT_TRUE(progress.firstFlag);
    EXPECT_FALSE(progress.secondFlag);
    // The record carries no status field; with the flags 1 and 0 the read leaves it at 1.
    EXPECT_EQ(progress.status, 1);
    EXPECT_EQ(progress.mission.GetName(), "Cargo run");

    // A truncated body must leave the reader failed, and the half-filled mission may not hold more
    // goals than the two the record announces.
    GameTest::ForEachPrefix(body, [](PacketReader& cut) {
        MissionProgress partial;
        partial.ReadFromPacket(cut);
        EXPECT_TRUE(cut.Failed());
        EXPECT_LE(partial.mission.GetGoals().size(), 2u);
    });
}

}  // namespace
