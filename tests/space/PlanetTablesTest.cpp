#include "space/PlanetTables.h"

#include "engine/gfx/Bitmap.h"
#include "tests/support/BlitFixtures.h"

#include <gtest/gtest.h>
#include <array>
#include <thread>
#include <vector>

namespace {

using Brisk::SphereTables;

TEST(PlanetTablesTest, DiscMaskRows)
{
    const auto tables = PlanetTables::Build();
    struct Case {
        int row, count, firstColumn, startIndex;
    };
    // Row 0: (c - 31.5)^2 < 31.6^2 - 31.5^2 = 6.31 holds for columns 29 to 34.
    for (const Case& c : { Case { 0, 6, 29, 0 }, Case { 1, 16, 24, 6 }, Case { 2, 22, 21, 22 }, Case { 31, 64, 0, 1508 },
             Case { 32, 64, 0, 1572 }, Case { 63, 6, 29, 3138 } }) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(tables->Row(c.row).count, c.count);
        EXPECT_EQ(tables->Row(c.row).firstColumn, c.firstColumn);
        EXPECT_EQ(tables->Row(c.row).startIndex, c.startIndex);
    }
    EXPECT_EQ(tables->TotalCount(), 3144);
    for (int row = 0; row < 64; ++row) {
        // Symmetric about the centre, and handed to the blits unchanged.
        EXPECT_EQ(tables->Row(row).count, tables->Row(63 - row).count);
        EXPECT_EQ(tables->Row(row).firstColumn + tables->Row(row).count, 64 - tables->Row(row).firstColumn);
        EXPECT_EQ(tables->Rotation().SpanStart(row), tables->Row(row).firstColumn);
        EXPECT_EQ(tables->Rotation().SpanWidth(row), tables->Row(row).count);
        EXPECT_EQ(tables->Rotation().RowOffset(row), tables->Row(row).startIndex);
    }
    EXPECT_EQ(tables->Rotation().PhaseStride(), 3144);
}

TEST(PlanetTablesTest, RotationEntriesComputedByHand)
{
    const auto tables = PlanetTables::Build();
    const SphereTables& rotation = tables->Rotation();
    struct Case {
        int angle, row, column;
        int sourceColumn, sourceRow;
    };
    // Source column int((c - 32) cos a - (r - 32) sin a + 31.5), row int((c - 32) sin a + (r - 32) cos a + 31.5).
    for (const Case& c : {
             Case { 0, 0, 29, 28, 0 }, // int(28.5), int(-0.5) (truncated towards zero)
             Case { 0, 31, 0, 0, 30 }, // int(-0.5), int(30.5)
             Case { 32, 0, 29, 63, 28 }, // a quarter turn: int(63.5), int(28.5)
             Case { 32, 31, 0, 32, 0 }, // int(32.5), int(-0.5)
             Case { 64, 0, 29, 34, 63 }, // a half turn: int(34.5), int(63.5)
             Case { 16, 0, 29, 52, 6 }, // an eighth: int(29 x 0.7071 + 31.5) = int(52.006), int(-35 x 0.7071 + 31.5) = int(6.751)
         }) {
        SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " row " << c.row << " column " << c.column);
        EXPECT_EQ(rotation.Index(c.angle, c.row, c.column - rotation.SpanStart(c.row)), c.sourceColumn + 64 * c.sourceRow);
    }
    // Every entry of every angle addresses the 64 x 64 texture.
    for (int angle = 0; angle < 128; ++angle)
        for (int row = 0; row < 64; ++row)
            for (int i = 0; i < rotation.SpanWidth(row); ++i)
                ASSERT_LT(rotation.Index(angle, row, i), 64 * 64);
}

TEST(PlanetTablesTest, SphereNormalMap)
{
    const auto tables = PlanetTables::Build();
    const Brisk::LightMapView map = tables->SphereNormalMap();
    ASSERT_EQ(map.width, 64);
    ASSERT_EQ(map.height, 64);
    struct Case {
        int column, row;
        uint32_t word;
    };
    for (const Case& c : {
             Case { 32, 32, 0xFF7F7FFFu }, // x = y = 0, z = 1: int(127.5), int(127.5), 255
             Case { 0, 0, 0xFF00FFFFu }, // x = -1, y = 1, z = sqrt(|1 + 1 - 1|) = 1
             Case { 63, 32, 0xFFFB7F9Fu }, // x = 31/32: int(251.02); z = sqrt(1 - 0.9385) = 0.248: int(159.1)
         }) {
        SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
        EXPECT_EQ(map.words[c.row * 64 + c.column], c.word);
    }
    // A planet bitmap gets the same words as its own light map; another size gets none.
    auto planet = KvTest::MakeBitmap(64, 64, [](int, int) { return 0xFF336699u; });
    ASSERT_TRUE(MakeSphereNormalBitmap(*planet));
    const Brisk::LightMapView own = planet->GetLightMap();
    ASSERT_NE(own.words, nullptr);
    EXPECT_TRUE(std::equal(own.words, own.words + 64 * 64, map.words));
    auto small = KvTest::MakeBitmap(32, 32, [](int, int) { return 0xFF336699u; });
    EXPECT_FALSE(MakeSphereNormalBitmap(*small));
    EXPECT_EQ(small->GetLightMap().words, nullptr);
}

TEST(PlanetTablesTest, InstalledForTheLifeOfTheTables)
{
    EXPECT_EQ(Brisk::ServiceSlot<Brisk::LazySphereTables>::Get(), nullptr);
    {
        const auto tables = PlanetTables::Build();
        EXPECT_EQ(Brisk::InstalledSphereTables("PlanetTablesTest"), &tables->Rotation());
    }
    EXPECT_EQ(Brisk::ServiceSlot<Brisk::LazySphereTables>::Get(), nullptr);
}

// The rotation table made by its first readers, several threads asking at once, is one
// table for all of them and the one the eager computation gives, entry for entry.
TEST(PlanetTablesTest, RotationMadeOnFirstUseIsTheEagerTable)
{
    const auto tables = PlanetTables::Build();
    std::array<const SphereTables*, 4> seen {};
    {
        std::vector<std::jthread> readers;
        for (size_t i = 0; i < seen.size(); ++i)
            readers.emplace_back([&seen, i] { seen[i] = Brisk::InstalledSphereTables("PlanetTablesTest"); });
    }
    const SphereTables& lazy = tables->Rotation();
    for (const SphereTables* one : seen)
        EXPECT_EQ(one, &lazy);
    const SphereTables eager = tables->MakeRotationTable();
    ASSERT_FALSE(lazy.Empty());
    ASSERT_EQ(lazy.PhaseStride(), eager.PhaseStride());
    int differing = 0;
    for (int row = 0; row < SphereTables::kRows; ++row) {
        ASSERT_EQ(lazy.SpanStart(row), eager.SpanStart(row));
        ASSERT_EQ(lazy.SpanWidth(row), eager.SpanWidth(row));
        ASSERT_EQ(lazy.RowOffset(row), eager.RowOffset(row));
        for (int phase = 0; phase < SphereTables::kPhases; ++phase)
            for (int i = 0; i < lazy.SpanWidth(row); ++i)
                differing += lazy.Index(phase, row, i) != eager.Index(phase, row, i);
    }
    EXPECT_EQ(differing, 0);
}

TEST(SphereTablesTest, InconsistentTablesAreRefusedWhole)
{
    std::array<SphereTables::Span, 64> spans {};
    spans[0] = SphereTables::Span { 10, 2 };
    const std::vector<uint16_t> good(2 * 128, 7);
    EXPECT_FALSE(SphereTables(spans, good).Empty());
    struct Case {
        const char* what;
        SphereTables::Span span;
        std::vector<uint16_t> indices;
    };
    std::vector<uint16_t> outside = good;
    outside[255] = 4096;
    for (const Case& c : { Case { "span past the texture", { 63, 2 }, good }, Case { "negative start", { -1, 2 }, good },
             Case { "one phase short", { 10, 2 }, std::vector<uint16_t>(2 * 127, 7) },
             Case { "index outside the texture", { 10, 2 }, outside } }) {
        SCOPED_TRACE(c.what);
        spans[0] = c.span;
        const SphereTables tables(spans, c.indices);
        EXPECT_TRUE(tables.Empty());
        EXPECT_EQ(tables.SpanWidth(0), 0);
    }
}

}  // namespace
