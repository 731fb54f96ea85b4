/*
 * Checks the function that turns DirectDraw, D3DX and system result codes into English sentences.
 * One test compares chosen codes with their exact text, one pins the length at which long texts
 * are cut, and one goes through the DirectDraw numbers to see that each is known and has a
 * sentence of its own.
 */
#include "engine/gfx/DDResultText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

using namespace Brisk;

TEST(DDResultTextTest, TellingRows)
{
    struct Case {
        uint32_t code;
        const char* text;
    };
    // DirectDraw codes are a number added to 0x88760000, so 380 is 0x8876017C. Trailing blanks are
    // part of the expected texts. The last three rows are codes without an entry, one of them,
    // 0xC8770BC6, lying between two known neighbours.
    const Case cases[] = {
        {DD_OK, "The request completed successfully."},
        {0x80004001u, "The operation is not supported. "},
        {0x80004005u, "There is an undefined error condition."},
        {DDERR_OUTOFMEMORY, "DirectDraw does not have enough system RAM to perform the operation. "},
        {0x88760000u + 380, "DirectDraw does not have enough VIDEO memory to perform the operation. "},
        {0x88760000u + 450,
         "Access to the surface is refused because the surface memory is gone. Call the IDirectDrawSurface7::Restore method on this "
         "surface to restore the memory associated with it. "},
        {0x88760000u + 587, "This surface cannot be restored because it was created in a different mode. "},
        {0x88760000u + 540, "The previous blit operation that is transferring information to or from this surface is incomplete. "},
        {0x88760000u + 255, "The requested item was not found."},
        {0xC8770BC4u, "D3DXERR_INVALIDPARAMETER"},
        {0xC8770BC5u, "INITFAILED"},
        {0xC8770BC7u, "D3DX is not started yet."},
        {0x88760000u + 1, "unknown error code"},
        {0xC8770BC6u, "unknown error code"},
        {12345u, "unknown error code"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DDErrorText(c.code), c.text) << std::hex << c.code;
}

TEST(DDResultTextTest, LongTextsAreCutAt249)
{
    EXPECT_EQ(DDErrorText(DDERR_CANTCREATEDC).size(), 249u);
    // The cut falls just after a word, and the blank left at the end is not trimmed.
    EXPECT_EQ(DDErrorText(DDERR_CANTCREATEDC).back(), ' ');
    std::string finished = DDErrorText(DDERR_TESTFINISHED);
    EXPECT_EQ(finished.size(), 249u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(finished.rfind("New for DirectX 7.0. When returned by the IDirectDraw7::StartModeTest method", 0), 0u);
    EXPECT_EQ(DDErrorText(DDERR_NEWMODE).size(), 249u);
}

TEST(DDResultTextTest, EveryCodeHasItsOwnSentence)
{
    // All codes of the table are known and no two share a sentence by mistake.
    const uint32_t numbers[] = {5,   10,  20,  40,  55,  90,  95,  100, 110, 120, 130, 145, 150, 160, 170, 180, 181, 182, 205, 210, 212,
                                215, 220, 222, 225, 230, 240, 250, 255, 260, 270, 280, 290, 310, 316, 317, 320, 330, 335, 340, 350, 360,
                                380, 382, 384, 387, 400, 410, 420, 430, 435, 440, 450, 460, 470, 480, 490, 510, 520, 521, 537, 540, 542,
                                560, 561, 562, 563, 564, 565, 566, 567, 568, 569, 570, 571, 572, 573, 574, 575, 576, 577, 578, 579, 580,
                                581, 582, 583, 584, 585, 586, 587, 588, 589, 590, 591, 592, 600, 601, 602, 620, 630, 640, 660, 680, 690,
                                691, 692, 693, 695, 696, 697, 699};
    // A set keeps equal strings once, so two codes sharing a sentence would make it smaller than
    // the list of 112 numbers.
    std::set<std::string> texts;
    for (uint32_t number : numbers) {
        std::string text = DDErrorText(kDirectDrawBase + number);
        // Checked for each number because a single unknown code would still add a distinct string
        // and leave the sizes equal.
        EXPECT_NE(text, "unknown error code") << number;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(numbers));
    EXPECT_EQ(std::size(numbers) + 6 + 3, 121u);  // with DD_OK, five system codes and three D3DX codes
}

}  // namespace
