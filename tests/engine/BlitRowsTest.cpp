#include "engine/gfx/blitters/BlitRows.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/KeyedRow.h"
#include "platform/system/SimdLevel.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Platform::SimdLevel;

const SimdLevel kLevels[] = { SimdLevel::kPlain, SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512 };

// Runs `check` once with each level the processor has forced.
template <class Check>
void ForEachLevel(Check check)
{
    for (SimdLevel level : kLevels) {
        if (!Platform::ProcessorHas(level))
            continue;
        Platform::ForceSimdLevel(level);
        SCOPED_TRACE(testing::Message() << "level " << int(level));
        check();
    }
    Platform::ClearForcedSimdLevel();
}

// Every source channel, destination channel and alpha: the integer mix of every
// level gives the float form's bytes. Each row holds one alpha's 65536 pairs.
TEST(BlitRowsTest, AlphaMixMatchesTheFloatFormForEveryTriple)
{
    std::vector<uint32_t> source(65536), background(65536), expected, actual;
    for (uint32_t s = 0; s < 256; ++s)
        for (uint32_t d = 0; d < 256; ++d) {
            source[s * 256 + d] = s << 16 | (255 - s) << 8 | s;
            background[s * 256 + d] = (d ^ 0x5A) << 24 | d << 16 | d << 8 | (255 - d);
        }
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (uint32_t& pixel : source)
            pixel = (pixel & 0xFFFFFF) | alpha << 24;
        expected = background;
        Brisk::AlphaRowPlain(source.data(), expected.data(), int(source.size()), false);
        ForEachLevel([&] {
            actual = background;
            Brisk::AlphaRows(source.data(), 0, actual.data(), 0, int(source.size()), 1, false);
            ASSERT_EQ(actual, expected) << "alpha " << alpha;
        });
    }
}

// Random pixels of every alpha, with magenta (loaded key and other alphas) mixed in,
// in rectangles of odd widths starting anywhere, as clipped blits give them, up to
// rows long enough for several paired steps of the widest rows; the
// pixels between the rectangle's rows stay as they were.
TEST(BlitRowsTest, FastRowsGiveThePlainRowsPixels)
{
    constexpr ptrdiff_t kSourceStride = 300, kTargetStride = 311;
    constexpr int kHeight = 3;
    std::mt19937 random(1234);
    std::vector<uint32_t> source(kSourceStride * kHeight), background(kTargetStride * kHeight);
    for (size_t i = 0; i < source.size(); ++i) {
        source[i] = random();
        if (i % 7 == 0)
            source[i] = (source[i] & 0xFF000000u) | 0xFF00FF;
        if (i % 11 == 0)
            source[i] = 0x00FF00FF;
        if (i % 13 == 0)
            source[i] |= 0xFF000000u;
        if (i % 17 == 0)
            source[i] &= 0x00FFFFFFu;
    }
    for (uint32_t& pixel : background)
        pixel = random();
    // The plain forms, row by row.
    const auto plainRows = [&](std::vector<uint32_t>& target, int first, int width, auto row) {
        for (int y = 0; y < kHeight; ++y)
            row(source.data() + y * kSourceStride + first, target.data() + y * kTargetStride + first + 2, width);
    };
    ForEachLevel([&] {
        for (int first : { 0, 1, 3, 5 })
            for (int width : { 0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 48, 64, 80, 127, 255, 295 }) {
                const uint32_t* from = source.data() + first;
                for (bool colorKey : { false, true }) {
                    std::vector<uint32_t> expected = background, actual = background;
                    plainRows(expected, first, width, [&](const uint32_t* s, uint32_t* d, int n) { Brisk::AlphaRowPlain(s, d, n, colorKey); });
                    Brisk::AlphaRows(from, kSourceStride, actual.data() + first + 2, kTargetStride, width, kHeight, colorKey);
                    ASSERT_EQ(actual, expected) << "alpha, first " << first << " width " << width << " key " << colorKey;
                }
                // The loaded key on the whole pixel, and a surface's key on its colour.
                for (uint32_t mask : { 0xFFFFFFFFu, 0x00FFFFFFu }) {
                    std::vector<uint32_t> expected = background, actual = background;
                    plainRows(expected, first, width,
                              [&](const uint32_t* s, uint32_t* d, int n) { Platform::KeyedRowPlain(s, d, n, mask, Brisk::kMagenta); });
                    Platform::KeyedRows({ .source = from,
                        .sourceStride = kSourceStride,
                        .destination = actual.data() + first + 2,
                        .destinationStride = kTargetStride,
                        .width = width,
                        .height = kHeight,
                        .mask = mask,
                        .key = Brisk::kMagenta });
                    ASSERT_EQ(actual, expected) << "keyed, first " << first << " width " << width << " mask " << mask;
                }
            }
    });
}

}  // namespace
