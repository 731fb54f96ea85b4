/*
 * Checks the text that CorpResultText gives for a result code: a table pins chosen codes word for
 * word, and a sweep over 0 to 34 covers the codes the table leaves out.
 */
#include "protocol/messages/CorpResults.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using CorpResults::CorpResultText;

constexpr const char* kTryAgain = "Could not perform action at this time. Please try again.";

TEST(CorpResultsTest, EachCodeHasItsTextAndUnknownCodesTheTryAgainText)
{
    struct Case {
        int32_t code;
        std::string text;
    };
    // Codes 33 and 35 sit on either side of 34, which has its own text; -1 and INT32_MIN check
    // that negative codes get the fallback text too.
    const Case cases[] = {
        { 0, "Corporation formed." },
        { 3, "You join the corporation." },
        { 10, "Corporation disbanded." },
        { 14, "You are already a member of a corporation!" },
        { 15, "" },
        { 16, "You cannot leave a corporation if you are in a Corporate Flagship." },
        { 18, "You do not have permission to change this corp.'s password." },
        { 29, "Corporation successfully reformed." },
        { 30, "Not enough tokens! You need at least 1,500 admiral tokens to perform this corporation re-create." },
        { 32, "Successfully removed the contractor." },
        { 33, kTryAgain },
        { 34, "Corporate motto changed." },
        { 35, kTryAgain },
        { -1, kTryAgain },
        { 255, kTryAgain },
        { INT32_MIN, kTryAgain },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorpResultText(c.code), c.text) << c.code;
}

TEST(CorpResultsTest, EveryCodeUpToThirtyFourButFifteenHasAText)
{
    // Code 33 passes here because the fallback text is not empty either.
    for (int32_t code = 0; code <= 34; ++code)
        EXPECT_EQ(CorpResultText(code).empty(), code == 15) << code;
}

} // namespace
