/*
 * Checks the figures and wording of the corporation screens without opening a window. The first
 * test splits unit counts into a 32-bit low part and a count of billions, then writes them back as
 * one grouped number. The second feeds such values to a register and reads its order back, which
 * depends on a sort choice shared by all registers, so a guard resets it. The third compares
 * finished texts for figures, password problems and resign questions.
 */
#include "screens/corporation/CorpRankValue.h"
#include "screens/corporation/CorpRegister.h"
#include "screens/corporation/CorpTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace FileCorpFiguresTest {
namespace {

std::vector<std::string> Names(const CorpRegister& corps)
{
    std::vector<std::string> names;
    for (const CorpRegister::Record& record : corps.Records())
        names.push_back(record.name);
    return names;
}

CorpRegister::Record Corp(int32_t id, const std::string& name, int64_t units)
{
    return CorpRegister::Record {.id = id, .name = name, .value = CorpRankValue::FromUnits(units)};
}

// Puts the sort choice back, since it outlives a screen.
struct SortChoiceGuard {
    // Runs at scope exit, after failed expectations too, and sets rank order rather than whatever
    // stood before. SortChoice() gives a reference to the shared choice, so assigning to it is
    // enough.
    ~SortChoiceGuard() { CorpRegister::SortChoice() = CorpRegister::kByRank; }
};

}  // namespace

TEST(CorpRankValueTest, SplitsIntoBillionsAndTheRestAndWritesTheWholeValue)
{
    // The low part stays whole up to 4,294,967,290; one unit more moves a billion out, leaving
    // 3,294,967,291. For 12,345,678,901 eight billions would leave 4,345,678,901, still too much,
    // so nine go. Negative units count as zero.
    const struct {
        int64_t units;
        uint32_t low;
        int32_t billions;
        const char* text;
    } cases[] {
        {5000000000, 4000000000u, 1, "5,000,000,000"},
        {750000, 750000u, 0, "750,000"},
        {1000000000, 1000000000u, 0, "1,000,000,000"},
        {4294967290, 4294967290u, 0, "4,294,967,290"},
        {4294967291, 3294967291u, 1, "4,294,967,291"},
        {12345678901, 3345678901u, 9, "12,345,678,901"},
        {0, 0u, 0, "0"},
        {-5, 0u, 0, "0"},
    };
    for (const auto& c : cases) {
        const CorpRankValue::Split split = CorpRankValue::FromUnits(c.units);
        EXPECT_EQ(split.low, c.low) << c.units;
        EXPECT_EQ(split.billions, c.billions) << c.units;
        EXPECT_EQ(CorpRankValue::Text(split), c.text) << c.units;
    }
    // The largest value the handler delivers (an infinite one saturates there) splits
    // at once, where a loop of subtractions would run for billions of turns.
    const CorpRankValue::Split huge = CorpRankValue::FromUnits(std::numeric_limits<int64_t>::max());
    // The maximum holds over nine thousand million billions, more than an int32_t can count, so
    // the count stops at its limit instead of wrapping negative.
    EXPECT_EQ(huge.billions, std::numeric_limits<int32_t>::max());
    EXPECT_LE(huge.low, CorpRankValue::kMostLow);
    EXPECT_TRUE(CorpRankValue::Greater(huge, CorpRankValue::FromUnits(5000000000)));
}

TEST(CorpRegisterTest, RankOrderKeepsArrivalOrderAndNamesSortWithoutCase)
{
    SortChoiceGuard guard;
    CorpRegister corps;
    corps.Add(Corp(1, "Corporation", 750000));
    corps.Add(Corp(2, "Beta", 5000000000));
    corps.Add(Corp(3, "alpha", 750000));
    corps.Add(Corp(4, "Corp", 750000));
    // Highest first; the three equal values in the order they came.
    EXPECT_EQ(Names(corps), (std::vector<std::string> {"Beta", "Corporation", "alpha", "Corp"}));

    // Setting the choice moves no record by itself; Resort() applies it to those already held.
    // "Corp" precedes "Corporation" because a prefix sorts first.
    CorpRegister::SortChoice() = CorpRegister::kByName;
    corps.Resort();
    EXPECT_EQ(Names(corps), (std::vector<std::string> {"alpha", "Beta", "Corp", "Corporation"}));
    // Add() places a record by the current choice. "ALPHA" equals "alpha" without case, so the
    // later arrival goes behind it.
    corps.Add(Corp(5, "ALPHA", 0));
    EXPECT_EQ(Names(corps), (std::vector<std::string> {"alpha", "ALPHA", "Beta", "Corp", "Corporation"}));

    // Any other choice leaves the order as it arrives.
    CorpRegister::SortChoice() = 7;
    corps.Resort();
    EXPECT_EQ(Names(corps).front(), "alpha");
}

TEST(CorpTextsTest, FiguresPasswordChecksAndResignQuestions)
{
    // Experience counts in millions, so 0.05 reads as 50.0 thousand. Followers count in thousands,
    // so 0.05 is a plain 50.0, and a NaN reads as zero.
    EXPECT_EQ(CorpTexts::ExperienceText(0.05f), "50.0 thousand");
    EXPECT_EQ(CorpTexts::ExperienceText(12.34f), "12.3 million");
    EXPECT_EQ(CorpTexts::WorthText(0.05f, true), "50.0");
    EXPECT_EQ(CorpTexts::WorthText(2.0f, false), "2.0 million");
    EXPECT_EQ(CorpTexts::FollowersText(0.05f), "50.0");
    EXPECT_EQ(CorpTexts::FollowersText(2.5f), "2.5 thousand");
    EXPECT_EQ(CorpTexts::FollowersText(std::numeric_limits<float>::quiet_NaN()), "0.0");

    const std::string nineteen(19, 'x');
    const std::string twenty(20, 'x');
    const struct {
        std::string password;
        std::string confirmation;
        const char* problem;
    } cases[] {
        {nineteen, nineteen, nullptr},
        {"a", "a", nullptr},
        {twenty, twenty, "Your password must be less than 20 characters long."},
        {"", "", "Your password must be at least 1 character long."},
        // A mismatch is reported before the lengths.
        {twenty, "", "Password NOT changed! Please type the same new password into the Confirm text line also."},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> problem = CorpTexts::PasswordProblem(c.password, c.confirmation);
        // A null problem marks a pair that must be accepted: lengths 1 to 19 pass.
        if (c.problem)
            EXPECT_EQ(problem.value_or(""), c.problem) << c.password;
        else
            EXPECT_FALSE(problem.has_value()) << c.password;
    }

    EXPECT_EQ(CorpTexts::ResignQuestion(true, 2, "Kestrel"),
              "You are the CEO of Kestrel. If you resign, CEO will pass to the 2nd player on the list! Would you like to resign from Kestrel?");
    EXPECT_EQ(CorpTexts::ResignQuestion(true, 1, "Kestrel"),
              "You are the only member of Kestrel. If you resign, this corporation will be disbanded! Would you like to resign from Kestrel?");
    // The name goes in literally, so a corporation called "%s" is not taken for a format.
    EXPECT_EQ(CorpTexts::ResignQuestion(false, 5, "%s"), "Are you sure you want to resign from %s?");
}

}  // namespace FileCorpFiguresTest
