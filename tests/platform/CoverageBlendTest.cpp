// Text's blend without a division per channel, and its rows four pixels at a time,
// held to the plain per-channel form: every target, colour and coverage of a channel,
// and rows of every length with clear, partial and full coverage.
#include "platform/text/CoverageBlend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace FileCoverageBlendTest {
namespace {

using Platform::BlendCoverage;
using Platform::BlendCoveragePlain;

TEST(CoverageBlendTest, EveryChannelTargetColourAndCoverageBlendsAsThePlainForm)
{
    // The three channels take the same value, each once in a different place.
    int differing = 0;
    for (uint32_t t = 0; t < 256; ++t)
        for (uint32_t c = 0; c < 256; ++c)
            for (unsigned coverage = 0; coverage < 256; ++coverage) {
                const uint32_t target = 0x5A000000u | t << 16 | (255 - t) << 8 | t;
                const uint32_t colour = c << 16 | c << 8 | (255 - c);
                differing += BlendCoverage(target, colour, coverage) != BlendCoveragePlain(target, colour, coverage);
            }
    EXPECT_EQ(differing, 0);
}

TEST(CoverageBlendTest, RowsOfEveryLengthBlendAsThePlainFormPixelByPixel)
{
    std::mt19937 random(63);
    for (int count = 0; count <= 40; ++count) {
        for (int round = 0; round < 200; ++round) {
            const uint32_t colour = random() & 0xFFFFFFu;
            std::vector<uint32_t> pixels(static_cast<size_t>(count) + 2), expected;
            std::vector<uint8_t> coverage(static_cast<size_t>(count) + 2);
            for (size_t i = 0; i < pixels.size(); ++i) {
                pixels[i] = random();
                const uint32_t kind = random() % 4;
                coverage[i] = static_cast<uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : random() % 256);
            }
            expected = pixels;
            // The row starts one pixel in: the pixels on either side stay as they are.
            for (int i = 1; i <= count; ++i)
                if (coverage[static_cast<size_t>(i)] != 0)
                    expected[static_cast<size_t>(i)] = BlendCoveragePlain(expected[static_cast<size_t>(i)], colour, coverage[static_cast<size_t>(i)]);
            Platform::BlendCoverageRow(pixels.data() + 1, coverage.data() + 1, count, colour);
            ASSERT_EQ(pixels, expected) << "count " << count << " round " << round;
        }
    }
}

}  // namespace
}  // namespace FileCoverageBlendTest
