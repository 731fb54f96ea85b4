// The text-alpha rule's kept answers: every pixel a run can leave (its colour's
// blends over a clear pixel and over the shadow, and any other pixel), for more colours
// than the tables keep, asked in turns, gives the answer the rule works out.
#include "platform/text/CoverageBlend.h"
#include "ui/text/TextAlpha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace FileTextAlphaTest {
namespace {

TEST(TextAlphaTest, KeptAnswersAreTheRulesForManyColoursInTurn)
{
    std::mt19937 random(7);
    std::vector<uint32_t> colours = {0xC7C7C7, 0xFF8000, 0x14D0D0, 0x000001, 0xFFFFFF, 0x010203};
    while (colours.size() < 20)
        colours.push_back(random() & 0xFFFFFF);
    constexpr uint32_t kShadowAlpha = 204;
    int differing = 0;
    for (int round = 0; round < 3; ++round) {
        for (uint32_t rgb : colours) {
            TextAlpha alpha(rgb);
            const float runLength = TextAlpha::UnitLength(rgb);
            std::vector<uint32_t> pixels;
            for (unsigned coverage = 1; coverage < 256; ++coverage) {
                pixels.push_back(Platform::BlendCoveragePlain(0, rgb, coverage));
                pixels.push_back(Platform::BlendCoveragePlain(TextAlpha::kShadowPixel, rgb, coverage));
            }
            for (int i = 0; i < 300; ++i)
                pixels.push_back(random() & 0xFFFFFF);
            std::shuffle(pixels.begin(), pixels.end(), random);
            for (uint32_t pixel : pixels) {
                if (pixel == 0)
                    continue;
                const uint32_t expected = pixel == TextAlpha::kShadowPixel ? pixel | kShadowAlpha << 24 : TextAlpha::Plain(pixel, rgb, runLength);
                differing += alpha.Of(pixel, kShadowAlpha) != expected;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace FileTextAlphaTest
