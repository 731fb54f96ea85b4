/*
 * Pins the random generator to a known sequence and checks the word filter that draws its masking
 * symbols from the shared instance. Tests that mask text seed that instance first, since its state
 * carries over between calls.
 */
#include "engine/core/CRand.h"

#include <gtest/gtest.h>

#include "engine/core/WordFilter.h"

namespace {

using namespace Brisk;

TEST(CRandTest, ReproducesTheCLibrarySequence)
{
    // The well-known first values of the C library's generator after srand(1).
    const int expected[10] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    // No Seed call comes first: a new generator must already stand where Seed(1) puts it.
    CRand generator;
    for (int value : expected)
        EXPECT_EQ(generator.Next(), value);
    generator.Seed(1);
    EXPECT_EQ(generator.Next(), 41);
    for (int i = 0; i < 100000; ++i) {
        int value = generator.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 0x7FFF);
    }
}

TEST(WordFilterTest, MasksWithSymbolsFromTheSharedGenerator)
{
    // After srand(1) the draws 41, 18467, 6334 and 26500 give the symbols # ! $ *.
    SharedCRand().Seed(1);
    std::string text = "What the FUCK";
    FilterBadWords(text);
    EXPECT_EQ(text, "What the #!$*");
}

TEST(WordFilterTest, MatchesSubstringsInAnyCase)
{
    SharedCRand().Seed(77);
    const std::string original = "ShitShit and a bastard, cockpit ok";
    std::string text = original;
    FilterBadWords(text);
    ASSERT_EQ(text.size(), original.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two matches back to back are both masked, and the text keeps its length, so these
        // offsets hold after filtering. The last words must come through unchanged.
        bool masked = i < 8 || (i >= 15 && i < 22);  // "ShitShit" and "bastard"
        if (masked)
            EXPECT_NE(std::string("#@!*$%").find(text[i]), std::string::npos) << i;
        else
            EXPECT_EQ(text[i], original[i]) << i;
    }
    EXPECT_FALSE(ContainsBadWord(text));

    std::string clean = "Welcome to Kappa Station";
    FilterBadWords(clean);
    EXPECT_EQ(clean, "Welcome to Kappa Station");
}

TEST(WordFilterTest, ContainsBadWordLooksAtTheFirst1023Characters)
{
    EXPECT_TRUE(ContainsBadWord("xXBitchXx"));
    EXPECT_FALSE(ContainsBadWord("Pilot Nova"));
    // 1019 + 4 = 1023, so the word just fits; one more dot pushes its last letter out of range.
    EXPECT_TRUE(ContainsBadWord(std::string(1019, '.') + "shit"));
    EXPECT_FALSE(ContainsBadWord(std::string(1020, '.') + "shit"));
}

}  // namespace
