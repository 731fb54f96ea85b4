/*
 * Pins the results of the text, colour and prize checks and of the name-matching score. Tables
 * pair inputs with expected results, and a loop runs each row and streams its input into the
 * message, so a failing row can be told apart. Limits are probed from both sides, as with names of
 * 15 and 16 characters. The tests share no state and can run in any order.
 */
#include "game/galaxy/NameMatch.h"
#include "game/text/InputChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The cases accept 2 to 15 characters drawn from ASCII letters, digits, hyphen, apostrophe and
// full stop. No letter is required, so ".." is valid.
TEST(InputChecksTest, PersonNames)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Al", true}, {"A", false}, {"", false}, {"Ka'la-Tor.", true}, {"Ka Tor", false}, {"R2-D2", true},
        {std::string(15, 'a'), true}, {std::string(16, 'a'), false}, {"Jos\xE9", false}, {"a_b", false},
        {"a@b", false}, {"..", true},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsValidPersonName(name), valid) << name;
}

TEST(InputChecksTest, EmailAddresses)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a@b.com", true},
        {"a@b.c", true},            // the full stop second to last
        {"a@bcdef", false},         // no full stop
        {"a@b..com", false},        // two full stops in a row
        {"@ab.com", false},         // begins with the at sign
        {"a@.com", false},
        {"a@;b.com", false},
        {"ab.com", false},          // no at sign
        {"a@b.", false},            // ends with a full stop
        {"a@b.co_", false},
        {"a@b.co?", false},
        {"a@b.co&", false},
        {"a@b.co+", false},
        {"a@b.co@", false},
        {"a@b", false},             // too short
        {"a@b.c0", true},
        {"a@bc.museum", true},      // the full stop seven places from the end
        {"a@bc.museums", false},    // eight places: too far
        {"name@host.example.org", true},
        {std::string(40, 'a') + "@b.com", true},
        {std::string(45, 'a') + "@b.com", false},  // 51 characters
    };
    for (const auto& [address, valid] : cases)
        EXPECT_EQ(IsValidEmailAddress(address), valid) << address;
}

// Black passes as a special case. Otherwise red or green must reach 60 and neither may exceed 225.
// Blue counts for neither limit, so (59, 59, 255) fails and (225, 225, 255) passes.
TEST(InputChecksTest, NameColors)
{
    EXPECT_TRUE(IsAllowedNameColor(0, 0, 0));
    EXPECT_FALSE(IsAllowedNameColor(0, 0, 1));
    EXPECT_FALSE(IsAllowedNameColor(59, 59, 255));
    EXPECT_TRUE(IsAllowedNameColor(60, 0, 0));
    EXPECT_TRUE(IsAllowedNameColor(0, 60, 0));
    EXPECT_TRUE(IsAllowedNameColor(225, 225, 255));
    EXPECT_FALSE(IsAllowedNameColor(226, 100, 100));
    EXPECT_FALSE(IsAllowedNameColor(100, 226, 100));
}

TEST(InputChecksTest, PrizeShares)
{
    // With n places, place p counted from zero gets (n - p) / (1 + 2 + ... + n): 4/10 for the
    // first of four, 1/10 for the last.
    EXPECT_FLOAT_EQ(PlaceShare(0, 4), 0.4f);
    EXPECT_FLOAT_EQ(PlaceShare(3, 4), 0.1f);
    EXPECT_FLOAT_EQ(PlaceShare(-1, 4), 0.0f);
    EXPECT_FLOAT_EQ(PlaceShare(0, 1), 1.0f);
    // A place past the end is not clamped: (4 - 5) / 10 is negative, whereas place -1 gives 0.
    EXPECT_FLOAT_EQ(PlaceShare(5, 4), -0.1f);
    // No places: nothing to share, rather than a division by zero.
    EXPECT_EQ(PlaceShare(0, 0), 0.0f);
    EXPECT_EQ(PlaceShare(0, -1), 0.0f);
    // The sum 1 + ... + 100000 is 5000050000, more than a 32-bit int holds, yet the share must
    // still come out positive.
    EXPECT_GT(PlaceShare(0, 100000), 0.0f);

    EXPECT_EQ(HalfCapped(0), 0);
    EXPECT_EQ(HalfCapped(7), 3);
    EXPECT_EQ(HalfCapped(40), 20);
    EXPECT_EQ(HalfCapped(41), 20);
    EXPECT_EQ(HalfCapped(-7), -3);
    EXPECT_EQ(HalfCapped(INT_MAX), 20);
}

struct MatchCase {
    const char* candidate;
    const char* typed;
    // A nonzero limit can change the score: "abcde" against "xbcde" gives 460 with 0 and 2056 with
    // 100.
    int limit;
    int score;
};

TEST(NameMatchTest, Scores)
{
    // Zero is a perfect match. The order of the names matters: candidate "Vegas" with typed "Vega"
    // scores 1, the reverse 46.
    const std::vector<MatchCase> cases = {
        {"abcde", "abcde", 0, 0},
        // The first character differs, and not from the candidate's second: 2^11 + 7 before the factors.
        {"abcde", "xbcde", 0, 460},
        {"abcde", "xbcde", 100, 2056},
        {"abcde", "bbcde", 0, 116},
        {"abcdefgh", "abcdefgX", 0, 2},
        {"Vegas", "Vega", 0, 1},
        {"Vega", "Vegas", 0, 46},
        {"Sirius", "Sirus", 0, 17},
        {"Sirius", "Srius", 0, 76},
        {"Betelgeuse", "Beetlejuice", 0, 466},
        {"Procyon", "Canopus", 0, 16026},
        {"abcdefghijklmnop", "ab", 0, 14},
        {"ab", "abcdefghijklmnopqrstuvwxyz", 0, 196616},
        {"vega", "VEGA", 0, 20892},
        {"Arcturus", "arcturus", 0, 198},
        {"x", "", 0, 19},
        {"", "x", 0, 59},
    };
    for (const MatchCase& test : cases)
        EXPECT_EQ(NameMatchScore(test.candidate, test.typed, false, test.limit, 256), test.score) << test.candidate << " / " << test.typed;
    EXPECT_EQ(NameMatchScore("vega", "VEGA", true, 0, 256), 0);
    EXPECT_EQ(NameMatchScore("Arcturus", "arcturus", true, 0, 256), 0);
    // The length cap reads only the start of each name.
    EXPECT_EQ(NameMatchScore("Vega Prime", "Vega Minor", false, 0, 4), 0);
}

TEST(NameMatchTest, OverlongNamesNeverMatch)
{
    const std::string longest(255, 'a');
    const std::string tooLong(256, 'a');
    EXPECT_EQ(NameMatchScore(longest.c_str(), longest.c_str(), false, 0, 256), 0);
    EXPECT_EQ(NameMatchScore(tooLong.c_str(), tooLong.c_str(), false, 0, 256), NameMatchNoMatch);
    EXPECT_EQ(NameMatchScore("Vega", tooLong.c_str(), true, 0, 256), NameMatchNoMatch);
    // The ceiling of 255 characters holds even when the cap allows more.
    EXPECT_EQ(NameMatchScore(tooLong.c_str(), "Vega", true, 0, 1000), NameMatchNoMatch);
    // Capped at 255 characters, a longer name is read as its first 255 and can match.
    EXPECT_EQ(NameMatchScore(tooLong.c_str(), longest.c_str(), false, 0, 255), 0);
    EXPECT_EQ(NameMatchScore(nullptr, "Vega", false, 0, 256), NameMatchNoMatch);
    EXPECT_EQ(NameMatchScore("Vega", nullptr, false, 0, 256), NameMatchNoMatch);
}

TEST(NameMatchTest, MostDifferentLengths)
{
    // A gap of 254 characters is the largest two non-empty accepted names can have; it is tried in
    // both directions.
    const std::string longName(255, 'q');
    EXPECT_EQ(NameMatchScore(longName.c_str(), "a", false, 0, 256), 962462);
    EXPECT_EQ(NameMatchScore("a", longName.c_str(), false, 0, 256), 219208);
}

}  // namespace
