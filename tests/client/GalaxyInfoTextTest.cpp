/*
 * Pins the info text that regular and blitz galaxies build from a record, including the colour
 * tags between its parts. Each test fills a record from the fixture, wraps it in a server object
 * together with a fixed current time, and compares either the whole text or the parts that matter.
 * Whole comparisons guard order and spacing, while the case tables vary one rule at a time.
 * GetInfoText can change the object it is called on, so the order of calls matters in the score
 * test.
 */
#include "client/frontend/BlitzServer.h"
#include "client/frontend/GalaxyTexts.h"
#include "client/frontend/RegularServer.h"
#include "tests/client/GalaxyFixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileGalaxyInfoTextTest {
namespace {

using ClientTest::Galaxy;

// Records carry an age and not a start time, so start and end are worked out from this moment.
// Keeping it fixed makes the results repeatable.
constexpr int64_t kNow = 1800000000;
constexpr int32_t kDay = 86400;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(GalaxyInfoTextTest, ARunningLongGalaxyTellsEverything)
{
    // The extra 5 seconds show that the age is rounded down to whole days: 12 days and 5 seconds
    // reads as 12 days.
    GalaxyRecord record = Galaxy("Andromeda", 3, "Up", 60 * kDay, 12 * kDay + 5);
    record.description = "A quiet galaxy";
    record.fuelTime = 120;
    record.corporationSizeMaximum = 6;
    record.npcCount = 40;
    record.colonyGrowth = 2;
    record.tourneyPointCost = 1;
    record.topPlayerName = "Vex";
    record.topPlayerScore = 1234567;
    record.topCorporationName = "Guild";
    record.topCorporationScore = 99;
    RegularServer galaxy(record, kNow);
    // The end is the start plus the length: 1800000000 - 1036805 + 5184000 = 1804147195. Passing
    // it through DateText keeps the expectation independent of how a date is written.
    const std::string end = GalaxyTexts::DateText(kNow - record.age + record.length);
    EXPECT_EQ(galaxy.GetInfoText(),
        "~{green}~A quiet galaxy\n~{yellow}~Game Age:~{normal}~ 12 days    ~{yellow}~End Time:~{normal}~ " + end
            + "\n~{yellow}~Fuel Rate:~{normal}~ Normal (0.50/min) ~{yellow}~Corp Size Max:~{normal}~ 6  ~{yellow}~NPCs:~{normal}~ 40\n"
              "~{yellow}~Cost: ~{normal}~1 Tourney Point    ~{yellow}~Colony Growth:~{normal}~ Medium \n"
              "~{yellow}~Top Player:~{normal}~ Vex ~{yellow}~(~{normal}~1,234,567~{yellow}~)\n"
              "~{yellow}~Top Corporation:~{normal}~ Guild ~{yellow}~(~{normal}~99~{yellow}~)");
}

TEST(GalaxyInfoTextTest, AgeEndAndRestartParts)
{
    struct Case {
        const char* what;
        int32_t length;
        int32_t age;
        int32_t banging;
        bool rebang;
        std::vector<std::string> parts;
    };
    // The restart times follow from the lengths. The six-hour galaxy restarts one hour after its
    // end, so 30 minutes past leaves 30 minutes. The 30-day one restarts after 48 hours, so 10
    // hours past leaves 38. Ten days past is beyond that, and the text falls back to the end date.
    // A banging flag of 1 replaces the age, while 2 leaves it alone.
    const std::vector<Case> cases = {
        {"one hour", 6 * 3600, 3600 + 59, 2, true, {"Game Age:~{normal}~ 1 hour    "}},
        {"one day", 30 * kDay, kDay, 2, true, {"Game Age:~{normal}~ 1 day    "}},
        {"a short galaxy 30 minutes past its end", 6 * 3600, 6 * 3600 + 1800, 2, true,
            {"~{red}~Game Over  ", "Time Until Re-Bang:~{normal}~ 30 minutes"}},
        {"a long galaxy 10 hours past its end", 30 * kDay, 30 * kDay + 36000, 2, true, {"Time Until Re-Bang:~{normal}~ 38 hours"}},
        {"no restart shown without the flag", 30 * kDay, 30 * kDay + 36000, 2, false, {"~{yellow}~Ended:~{normal}~ "}},
        {"long past the restart", 30 * kDay, 30 * kDay + 10 * kDay, 2, true, {"~{yellow}~Ended:~{normal}~ "}},
        {"unlimited", -1, 400 * kDay, 2, true, {"400 days", "End Time:~{normal}~ unlimited"}},
        {"banging", 30 * kDay, kDay, 1, true, {"Game Age:~{normal}~ ~{yellow}~Game is ~{red}~banging    "}},
    };
    for (const Case& c : cases) {
        GalaxyRecord record = Galaxy("Andromeda", 3, "Up", c.length, c.age);
        record.bangingFlag = c.banging;
        record.rebangFlag = c.rebang;
        const std::string text = RegularServer(record, kNow).GetInfoText();
        for (const std::string& part : c.parts)
            EXPECT_TRUE(Has(text, part)) << c.what << ": " << text;
    }
}

TEST(GalaxyInfoTextTest, FuelRateAndCost)
{
    struct Case {
        int32_t fuelTime;
        int32_t cost;
        std::string fuel;
        std::string cost_;
    };
    // The rate is 60 divided by the fuel time: 60 / 100 = 0.60 and 60 / 200 = 0.30. A fuel time of
    // zero has to give 0.00.
    const std::vector<Case> cases = {
        {100, 0, "Fast (0.60/min)", ""},
        {120, 2, "Normal (0.50/min)", "~{yellow}~Cost: ~{normal}~2 Tourney Points    "},
        {200, 1, "Slow (0.30/min)", "~{yellow}~Cost: ~{normal}~1 Tourney Point    "},
        {0, 0, "Slow (0.00/min)", ""},  // no division by zero
    };
    for (const Case& c : cases) {
        GalaxyRecord record = Galaxy("Andromeda", 3);
        record.fuelTime = c.fuelTime;
        record.tourneyPointCost = c.cost;
        const std::string text = RegularServer(record, kNow).GetInfoText();
        EXPECT_TRUE(Has(text, "Fuel Rate:~{normal}~ " + c.fuel + " ")) << text;
        // The cost is matched together with its neighbours, so an empty cost also proves that
        // nothing stands between the NPC count and the colony growth.
        EXPECT_TRUE(Has(text, "NPCs:~{normal}~ 0\n" + c.cost_ + "~{yellow}~Colony Growth")) << text;
    }
}

TEST(GalaxyInfoTextTest, AHugeCorporationScoreIsShownThroughTheBillionsCount)
{
    GalaxyRecord record = Galaxy("Andromeda", 3);
    // The value does not fit a signed 32-bit field and is stored as 3500000000 - 4294967296 =
    // -794967296. The text must still show the full score.
    record.topCorporationScore = static_cast<int32_t>(3500000000u);
    RegularServer galaxy(record, kNow);
    EXPECT_TRUE(Has(galaxy.GetInfoText(), "(~{normal}~3,500,000,000~{yellow}~)"));
    // Building the text took 2,000,000,000 off the stored score, so the call has a lasting effect
    // on the object.
    EXPECT_EQ(galaxy.topCorporationScore, 1500000000);
    // The reduced score stays below the limit: a second text shows what it holds now.
    EXPECT_TRUE(Has(galaxy.GetInfoText(), "(~{normal}~1,500,000,000~{yellow}~)"));
}

TEST(GalaxyInfoTextTest, BlitzGalaxiesTellTheirStateAndSeason)
{
    // A length of 3600 seconds and an age of 600 leave 3000 seconds, shown as 50 minutes.
    GalaxyRecord record = Galaxy("Arena", 9, "Up", 3600, 600);
    record.kind = GalaxyRecord::kBlitz;
    record.description = "Team battle";
    record.topPlayerName = "Vex";
    record.blitzState = 4;
    record.seasonStart = 1700000000;
    record.seasonLength = 30 * kDay;
    BlitzServer galaxy(record, kNow);
    EXPECT_EQ(galaxy.GetInfoText(),
        "~{green}~Team battle~{normal}~\n~{yellow}~Game State:~{normal}~ Game in Progress    ~{yellow}~Time Left:~{normal}~ 50 minutes\n"
        "~{yellow}~Top Rated Player:~{normal}~ Vex\n~{yellow}~Season Started:~{normal}~ "
            + GalaxyTexts::DateText(1700000000) + "    ~{yellow}~Season Ends:~{normal}~ " + GalaxyTexts::DateText(1700000000 + 30 * kDay));
    const std::vector<std::pair<int32_t, std::string>> states
        = {{0, "Waiting for Players    ~{yellow}~Time Left:~{normal}~ not started yet"}, {7, "Game Over Intermission"}, {8, "Unknown State!"},
            {-1, "Unknown State!"}};
    // The same object is reused with a new state each time, so the text must be built afresh on
    // each call. The values 8 and -1 lie just outside the known states.
    for (const auto& [state, part] : states) {
        galaxy.blitzState = state;
        EXPECT_TRUE(Has(galaxy.GetInfoText(), "Game State:~{normal}~ " + part)) << state;
    }
    // The state is still -1 from the last case, so this also shows that the banging flag takes
    // precedence over an unknown state.
    galaxy.bangingFlag = 1;
    EXPECT_TRUE(Has(galaxy.GetInfoText(), "Game State:~{normal}~ ~{red}~Banging~{prevcolor}~    "));
    // The blitz record keeps the defaults of the fields it does not carry.
    EXPECT_EQ(galaxy.fuelTime, 120);
    EXPECT_EQ(galaxy.corporationSizeMaximum, 4);
}

}  // namespace

}  // namespace FileGalaxyInfoTextTest
