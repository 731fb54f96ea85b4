/*
 * Pins down the exact wording of the profile tooltips and the swapping of male pronouns for female
 * ones. The first test covers the swap and tooltips that name a person by pronoun; the second
 * covers the limits, plurals and optional parts of the others.
 */
#include "screens/player/ProfileTexts.h"

#include <gtest/gtest.h>
#include <string>

namespace FileProfileTextsTest {

// Whole words are swapped from the last one back; a match inside a longer word stops it.
TEST(ProfileTextsTest, PronounsAreSwappedFromTheLastWholeWord)
{
    // Matching ignores case but the replacement is lower case, so "HIS" becomes "her". In the
    // Thistle row the "his" inside the name keeps even the whole word "him" from changing.
    const struct {
        const char* text;
        const char* swapped;
    } cases[] = {
        {"Ask him about his ship.", "Ask her about her ship."},
        {"Yes sir, his orders.", "Yes mam, her orders."},
        {"HIS and Him", "her and her"},
        {"Thistle's lightning bolt gives him +2 dexterity.", "Thistle's lightning bolt gives him +2 dexterity."},
        {"nothing to swap", "nothing to swap"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileTexts::FeminizePronouns(c.text), c.swapped) << c.text;
    EXPECT_EQ(ProfileTexts::FeminizePronouns("sir"), "mam");
    // Asks for the female form but keeps "him", the same result as the Thistle row above; Vexa has
    // no such match and gets "her".
    EXPECT_EQ(ProfileTexts::LightningBoltTooltip("Thistle", true), "Thistle's lightning bolt gives him +2 dexterity.");
    EXPECT_EQ(ProfileTexts::LightningBoltTooltip("Vexa", true), "Vexa's lightning bolt gives her +2 dexterity.");
    EXPECT_EQ(ProfileTexts::TeacherTooltip("Orin", false),
              "Orin is a designated teacher for new players. You may /tell him a question.");
    // At most 1000 swaps.
    std::string many, expected;
    // Swapping starts at the end, so of 1,100 words the last 1,000 change and the first 100 stay.
    for (int i = 0; i < 1100; ++i) {
        many += "his ";
        expected += i < 100 ? "his " : "her ";
    }
    EXPECT_EQ(ProfileTexts::FeminizePronouns(many), expected);
}

// Days from 0 to 365 are spelled out; 366 and -1 both give the one-year text.
TEST(ProfileTextsTest, ErasureAndFollowersTooltips)
{
    const std::string year = "This character will not be erased for at least one year of no log-ins.";
    EXPECT_EQ(ProfileTexts::ErasureTooltip(1, false), "This character can be erased in 1 day if his owner never logs in.");
    EXPECT_EQ(ProfileTexts::ErasureTooltip(365, true), "This character can be erased in 365 days if her owner never logs in.");
    EXPECT_EQ(ProfileTexts::ErasureTooltip(0, false), "This character can be erased in 0 days if his owner never logs in.");
    EXPECT_EQ(ProfileTexts::ErasureTooltip(366, false), year);
    EXPECT_EQ(ProfileTexts::ErasureTooltip(-1, false), year);

    // Only a count of 1 is singular, and the paradise line is left out when there are none.
    EXPECT_EQ(ProfileTexts::FollowersTooltip(1200, 1, 0), " Personally controlled: \n\t1,200 on 1 colony.");
    EXPECT_EQ(ProfileTexts::FollowersTooltip(0, 0, 0), " Personally controlled: \n\t0 on 0 colonies.");
    EXPECT_EQ(ProfileTexts::FollowersTooltip(5, 2, 1), " Personally controlled: \n\t5 on 2 colonies.\n Paradises owned: 1");

    EXPECT_EQ(ProfileTexts::ModeratorTooltip("Orin", "Sample Reach", false), "Orin is an official moderator for Sample Reach.");
    EXPECT_EQ(ProfileTexts::ModeratorTooltip("Orin", "Sample Reach", true),
              "Orin is an official moderator for Sample Reach. Right-click for options.");
}

}  // namespace FileProfileTextsTest
