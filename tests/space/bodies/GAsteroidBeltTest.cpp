#include "space/bodies/GAsteroidBelt.h"

#include "engine/core/CRand.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/SpaceView.h"
#include "engine/draw/SpriteRegistry.h"
#include "game/galaxy/AsteroidBeltRecord.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "space/bodies/StarSystemSpace.h"
#include "tests/engine/TestHost.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/BlitFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using Brisk::Vector2;

// A belt message body, written field by field in little-endian order.
struct BeltBytes {
    std::vector<uint8_t> bytes;

    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Float(float f) { U32(std::bit_cast<uint32_t>(f)); }

    static BeltBytes Of(uint32_t count, const std::vector<uint8_t>& cells, float radius, float width, float x, float y, uint32_t id)
    {
        BeltBytes b;
        b.U32(count);
        b.bytes.insert(b.bytes.end(), cells.begin(), cells.end());
        b.Float(radius);
        b.Float(width);
        b.Float(x);
        b.Float(y);
        b.U32(id);
        return b;
    }
};

// A ring of `count` cells, occupied where `occupied` says, around (cx, cy).
void MakeRing(GAsteroidBelt& belt, const std::vector<uint8_t>& cells, float radius, float width, Vector2 centre = {})
{
    ASSERT_TRUE(belt.SetCells(cells.data(), cells.size()));
    belt.Configure(radius, width, centre);
}

TEST(GAsteroidBeltTest, ANewBeltIsAnEmptyRingOfKind16)
{
    GAsteroidBelt belt;
    EXPECT_EQ(belt.State().objectType, 16);
    EXPECT_EQ(belt.GetZ(), 1013);
    EXPECT_EQ(belt.GetCellCount(), 0);
    EXPECT_EQ(belt.GetSizeClass(), -1);
    EXPECT_EQ(belt.GetBeltId(), -1);
    EXPECT_EQ(belt.GetSeedOffset(), -1);
    EXPECT_EQ(belt.GetNextBelt(), nullptr);
    EXPECT_TRUE(belt.Is(ObjectKind::AsteroidBelt));
    EXPECT_TRUE(belt.UsesRadiusHitBox());
    EXPECT_TRUE(belt.IsFixedBody(false));
    // An empty ring answers without dividing by its count.
    EXPECT_FALSE(belt.HitTest(0.0f, 0.0f, 10.0f, nullptr, nullptr, nullptr));
    EXPECT_FLOAT_EQ(belt.FindGap(100.0f, 100.0f).x, 0.0f);
    EXPECT_EQ(belt.GetCell(0, false), 0);
}

TEST(GAsteroidBeltTest, TheAsteroidCountFollowsTheRingAreaUpToTheCap)
{
    struct Case {
        float radius, width;
        int32_t count, sizeClass;
        const char* sprite;
    };
    const Case cases[] = {
        // 0.002 x pi x (1000^2 - 600^2) = 4021, capped; large asteroids beyond radius 700.
        {800.0f, 400.0f, 1024, 1, GAsteroidBelt::kLargeSprite},
        // int(0.002 x pi x (550^2 - 450^2)) = 628 small asteroids, half again as many.
        {500.0f, 100.0f, 942, 0, GAsteroidBelt::kSmallSprite},
        {700.0f, 100.0f, 879 * 3 / 2, 0, GAsteroidBelt::kSmallSprite},
        {701.0f, 100.0f, 880, 1, GAsteroidBelt::kLargeSprite},
        // No area, or a negative one: no asteroids.
        {500.0f, 0.0f, 0, 0, GAsteroidBelt::kSmallSprite},
        {500.0f, -100.0f, 0, 0, GAsteroidBelt::kSmallSprite},
        // A ring so wide its area leaves the int range is still capped; one whose
        // area is past the float range counts as none.
        {1.0e6f, 1.0e6f, 1024, 1, GAsteroidBelt::kLargeSprite},
        {1.0e30f, 1.0e30f, 0, 1, GAsteroidBelt::kLargeSprite},
    };
    KvTest::TestHost host;
    Brisk::SpriteRegistry registry;
    Brisk::ScopedService<Brisk::SpriteRegistry> installedRegistry(registry);
    registry.Resize(2);
    int slot = 0;
    for (const char* name : {GAsteroidBelt::kLargeSprite, GAsteroidBelt::kSmallSprite}) {
        registry.At(slot)->SetName(name);
        registry.At(slot)->AddFrame(KvTest::MakeBitmap(8, 8, [](int, int) { return 0xFF808080u; }).release(), false);
        registry.IndexName(name, slot++);
    }
    const std::vector<uint8_t> cells(64, 1);
    for (const Case& c : cases) {
        GAsteroidBelt belt;
        MakeRing(belt, cells, c.radius, c.width, Vector2(10.0f, -20.0f));
        EXPECT_EQ(belt.GetAsteroidCount(), c.count) << c.radius << " " << c.width;
        EXPECT_EQ(belt.GetSizeClass(), c.sizeClass) << c.radius;
        EXPECT_EQ(belt.GetName(), c.sprite) << c.radius;
        EXPECT_FLOAT_EQ(belt.GetRadius(), c.radius + c.width * 0.5f);
        EXPECT_FLOAT_EQ(belt.GetInnerRadius(), c.radius - c.width * 0.5f);
        EXPECT_FLOAT_EQ(belt.GetX(), 10.0f);
        EXPECT_FLOAT_EQ(belt.GetY(), -20.0f);
        EXPECT_FLOAT_EQ(belt.GetCellAngle(), 2.0f * std::numbers::pi_v<float> / 64.0f);
    }

    // A size class chosen beforehand is kept.
    GAsteroidBelt small;
    small.SetSizeClass(0);
    MakeRing(small, cells, 800.0f, 400.0f);
    EXPECT_EQ(small.GetAsteroidCount(), 1536);
    EXPECT_EQ(small.GetName(), GAsteroidBelt::kSmallSprite);
}

TEST(GAsteroidBeltTest, TheReaderTakesOnlyRingsOfOneTo1024CellsWithFiniteGeometry)
{
    const std::vector<uint8_t> four = {1, 0, 7, 1};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        BeltBytes bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"four cells", BeltBytes::Of(4, four, 2000.0f, 300.0f, 5.0f, 6.0f, 77), true},
        {"one cell", BeltBytes::Of(1, {1}, 2000.0f, 300.0f, 5.0f, 6.0f, 77), true},
        {"1024 cells", BeltBytes::Of(1024, std::vector<uint8_t>(1024, 1), 2000.0f, 300.0f, 5.0f, 6.0f, 77), true},
        {"no cells", BeltBytes::Of(0, {}, 2000.0f, 300.0f, 5.0f, 6.0f, 77), false},
        {"1025 cells", BeltBytes::Of(1025, std::vector<uint8_t>(1025, 1), 2000.0f, 300.0f, 5.0f, 6.0f, 77), false},
        {"a count of all ones", BeltBytes::Of(0xFFFFFFFFu, four, 2000.0f, 300.0f, 5.0f, 6.0f, 77), false},
        {"more cells than bytes", BeltBytes::Of(40, four, 2000.0f, 300.0f, 5.0f, 6.0f, 77), false},
        {"NaN radius", BeltBytes::Of(4, four, nan, 300.0f, 5.0f, 6.0f, 77), false},
        {"infinite width", BeltBytes::Of(4, four, 2000.0f, inf, 5.0f, 6.0f, 77), false},
        {"NaN centre", BeltBytes::Of(4, four, 2000.0f, 300.0f, 5.0f, nan, 77), false},
        {"infinite centre", BeltBytes::Of(4, four, 2000.0f, 300.0f, -inf, 6.0f, 77), false},
    };
    for (const Case& c : cases) {
        GAsteroidBelt belt;
        PacketReader reader(c.bytes.bytes.data(), c.bytes.bytes.size());
        EXPECT_EQ(belt.ReadFromPacket(reader), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_TRUE(reader.Failed()) << c.what;
            EXPECT_EQ(belt.GetCellCount(), 0) << c.what;
            EXPECT_FLOAT_EQ(belt.GetBeltRadius(), 0.0f) << c.what;
            continue;
        }
        EXPECT_EQ(belt.GetBeltId(), 77) << c.what;
        EXPECT_FLOAT_EQ(belt.GetBeltRadius(), 2000.0f);
        EXPECT_FLOAT_EQ(belt.GetRingWidth(), 300.0f);
        EXPECT_FLOAT_EQ(belt.GetX(), 5.0f);
        EXPECT_FLOAT_EQ(belt.GetY(), 6.0f);
    }

    // Any non-zero byte is an occupied cell.
    GAsteroidBelt belt;
    const BeltBytes bytes = BeltBytes::Of(4, four, 2000.0f, 300.0f, 0.0f, 0.0f, 9);
    PacketReader reader(bytes.bytes.data(), bytes.bytes.size());
    ASSERT_TRUE(belt.ReadFromPacket(reader));
    EXPECT_EQ(belt.GetCellCount(), 4);
    EXPECT_EQ(belt.GetCell(2, false), 1);
    EXPECT_EQ(belt.GetCell(1, false), 0);
    EXPECT_EQ(belt.GetCell(4, false), 0);
    EXPECT_EQ(belt.GetCell(-1, false), 0);
}

TEST(GAsteroidBeltTest, TheModelsBeltRecordHasTheSameBounds)
{
    struct Case {
        uint32_t count;
        size_t cellBytes;
        bool accepted;
    };
    const Case cases[] = {{1, 1, true}, {1024, 1024, true}, {0, 0, false}, {1025, 1025, false}, {0xFFFFFFFFu, 4, false}};
    for (const Case& c : cases) {
        const BeltBytes bytes = BeltBytes::Of(c.count, std::vector<uint8_t>(c.cellBytes, 1), 900.0f, 50.0f, 0.0f, 0.0f, 3);
        PacketReader reader(bytes.bytes.data(), bytes.bytes.size());
        AsteroidBeltRecord record;
        EXPECT_EQ(record.Read(reader), c.accepted) << c.count;
        GAsteroidBelt belt;
        EXPECT_EQ(belt.ConfigureFromRecord(record), c.accepted) << c.count;
        if (c.accepted) {
            EXPECT_EQ(belt.GetCellCount(), static_cast<int32_t>(c.count));
        }
    }

    // A record made in the model with a bad size or geometry is refused by the belt.
    AsteroidBeltRecord nanRecord;
    nanRecord.cells = {1, 1};
    nanRecord.radius = std::numeric_limits<float>::quiet_NaN();
    GAsteroidBelt belt;
    EXPECT_FALSE(belt.ConfigureFromRecord(nanRecord));
    AsteroidBeltRecord longRecord;
    longRecord.cells.assign(2000, 1);
    EXPECT_FALSE(belt.ConfigureFromRecord(longRecord));
    EXPECT_EQ(belt.GetCellCount(), 0);
}

TEST(GAsteroidBeltTest, EdgeCellsAreThoseNextToADifferentCellRoundTheRing)
{
    GAsteroidBelt belt;
    //                          0  1  2  3  4  5  6  7
    MakeRing(belt, std::vector<uint8_t>{1, 1, 1, 0, 0, 1, 0, 1}, 1000.0f, 100.0f);
    struct Case {
        int index;
        bool edge;
        int shown, hidden;
    };
    // Cell 0 sits between 7 and 1, both occupied: an inner cell across the wrap.
    const Case cases[] = {
        {0, false, 1, 1}, {1, false, 1, 1}, {2, true, 1, 0}, {3, true, 0, 0},
        {4, true, 0, 0},  {5, true, 1, 0},  {6, true, 0, 0}, {7, true, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(belt.IsEdgeCell(c.index), c.edge) << c.index;
        EXPECT_EQ(belt.GetCell(c.index, false), c.shown) << c.index;
        EXPECT_EQ(belt.GetCell(c.index, true), c.hidden) << c.index;
    }
    EXPECT_FALSE(belt.IsEdgeCell(8));

    // Cell centres go round clockwise from straight up (world -y).
    const Vector2 first = belt.CellCentre(0);
    const float a = 0.5f / 8.0f * 2.0f * std::numbers::pi_v<float>;
    EXPECT_NEAR(first.x, std::sin(a) * 1000.0f, 1e-3f);
    EXPECT_NEAR(first.y, -std::cos(a) * 1000.0f, 1e-3f);
}

class BeltHitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 16 cells of radius 1000 and width 200 around (100, 50): cells 2 to 7 hold
        // asteroids, the rest is open.
        std::vector<uint8_t> cells(16, 0);
        for (int i = 2; i <= 7; ++i)
            cells[static_cast<size_t>(i)] = 1;
        MakeRing(belt, cells, 1000.0f, 200.0f, centre);
    }

    Vector2 centre{100.0f, 50.0f};
    GAsteroidBelt belt;
};

TEST_F(BeltHitTest, AnInnerCellReportsTheBeltsCentreAndAnEdgeCellItsOwn)
{
    struct Case {
        const char* what;
        Vector2 point;
        float r;
        bool hit;
        Vector2 contact;
    };
    const Vector2 inner = belt.CellCentre(4);
    const Vector2 edge = belt.CellCentre(2);
    const Vector2 open = belt.CellCentre(12);
    const Case cases[] = {
        {"inner cell", inner, 5.0f, true, centre},
        {"edge cell", edge, 5.0f, true, edge},
        {"open cell", open, 5.0f, false, {}},
        {"inside the hole", centre, 5.0f, false, {}},
        {"beyond the ring", centre + Vector2(0.0f, 1500.0f), 5.0f, false, {}},
        // A circle wider than its distance to the centre reaches round the ring; the
        // nearest hit to the point decides.
        {"covers the centre", centre + Vector2(1.0f, 0.0f), 1200.0f, true, belt.CellCentre(4)},
    };
    for (const Case& c : cases) {
        float x = -1.0f, y = -1.0f;
        ASSERT_EQ(belt.HitTest(c.point.x, c.point.y, c.r, &x, &y, nullptr), c.hit) << c.what;
        EXPECT_EQ(belt.HitTest(c.point.x, c.point.y, c.r, nullptr, nullptr, nullptr), c.hit) << c.what;
        if (!c.hit) {
            EXPECT_FLOAT_EQ(x, -1.0f) << c.what;
            continue;
        }
        if (std::string(c.what) == "covers the centre") {
            // Any occupied cell may be nearest; the contact is a cell or the centre.
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << c.what;
            continue;
        }
        EXPECT_NEAR(x, c.contact.x, 1e-3f) << c.what;
        EXPECT_NEAR(y, c.contact.y, 1e-3f) << c.what;
    }
}

TEST_F(BeltHitTest, TheCellNearestTheReferenceDecides)
{
    // A wide circle between the edge cell 7 and the inner cell 6: seen from cell 7's
    // side the edge cell is nearer and its centre is the contact.
    const Vector2 between = (belt.CellCentre(6) + belt.CellCentre(7)) * 0.5f;
    const Vector2 fromEdge = belt.CellCentre(7);
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(belt.HitTest(between.x, between.y, 150.0f, &x, &y, &fromEdge));
    EXPECT_NEAR(x, fromEdge.x, 1e-3f);
    EXPECT_NEAR(y, fromEdge.y, 1e-3f);
    const Vector2 fromInner = belt.CellCentre(5);
    ASSERT_TRUE(belt.HitTest(between.x, between.y, 150.0f, &x, &y, &fromInner));
    EXPECT_NEAR(x, centre.x, 1e-3f);
    EXPECT_NEAR(y, centre.y, 1e-3f);
}

TEST_F(BeltHitTest, PointsThatAreNotNumbersNeverHit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector2 inner = belt.CellCentre(4);
    EXPECT_FALSE(belt.HitTest(nan, inner.y, 5.0f, nullptr, nullptr, nullptr));
    EXPECT_FALSE(belt.HitTest(inner.x, inf, 5.0f, nullptr, nullptr, nullptr));
    EXPECT_FALSE(belt.HitTest(inner.x, inner.y, nan, nullptr, nullptr, nullptr));
    // An infinite circle reaches every cell; its angle span stays bounded.
    EXPECT_TRUE(belt.HitTest(inner.x, inner.y, inf, nullptr, nullptr, nullptr));
    float depth = 5.0f;
    EXPECT_FALSE(belt.CircleOverlaps(nan, nan, 5.0f, &depth));
    EXPECT_FLOAT_EQ(depth, 5.0f);
    EXPECT_TRUE(belt.CircleOverlaps(inner.x, inner.y, 5.0f, &depth));
    EXPECT_FLOAT_EQ(depth, -0.01f);
}

TEST(GAsteroidBeltGapTest, TheGapWalkPicksTheMiddleOfALongGapOrARandomCell)
{
    // 32 cells: a gap of 10 (cells 4-13) and one of 3 (cells 20-22).
    std::vector<uint8_t> cells(32, 1);
    for (int i = 4; i <= 13; ++i)
        cells[static_cast<size_t>(i)] = 0;
    for (int i = 20; i <= 22; ++i)
        cells[static_cast<size_t>(i)] = 0;
    GAsteroidBelt belt;
    MakeRing(belt, cells, 1000.0f, 100.0f);
    for (uint32_t seed : {1u, 7u, 12345u, 99999u}) {
        Brisk::SharedCRand().Seed(seed);
        Brisk::CRand copy(seed);
        const int start = copy.Next() % 32;
        const Vector2 gap = belt.FindGap(0.0f, 0.0f);
        // The walk from `start` closes the long gap at cell 14, unless it starts
        // inside it, where the gap it sees is cut short.
        const bool startsInGap = start >= 5 && start <= 13;
        if (!startsInGap) {
            const Vector2 middle = belt.CellCentre(14 - 10 / 2);
            EXPECT_NEAR(gap.x, middle.x, 1e-3f) << seed;
            EXPECT_NEAR(gap.y, middle.y, 1e-3f) << seed;
        }
    }

    // Without a gap of more than five cells the walk's first cell is the answer.
    std::vector<uint8_t> dense(32, 1);
    dense[3] = dense[4] = dense[5] = dense[6] = dense[7] = 0;
    GAsteroidBelt closed;
    MakeRing(closed, dense, 1000.0f, 100.0f);
    Brisk::SharedCRand().Seed(42);
    Brisk::CRand copy(42);
    const Vector2 expected = closed.CellCentre(copy.Next() % 32);
    const Vector2 gap = closed.FindGap(5000.0f, 5000.0f);
    EXPECT_NEAR(gap.x, expected.x, 1e-3f);
    EXPECT_NEAR(gap.y, expected.y, 1e-3f);

    // A point that is not a number costs only the nearness bonus.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector2 any = belt.FindGap(nan, nan);
    EXPECT_TRUE(std::isfinite(any.x) && std::isfinite(any.y));
}

TEST(GAsteroidBeltChainTest, TheRadiusGoesAlongTheChainAndStopsAtALoop)
{
    GAsteroidBelt a, b, c;
    a.SetNextBelt(&b);
    b.SetNextBelt(&c);
    a.SetRadiusAlongChain(1234.0f);
    EXPECT_FLOAT_EQ(a.GetBeltRadius(), 1234.0f);
    EXPECT_FLOAT_EQ(c.GetBeltRadius(), 1234.0f);
    c.SetNextBelt(&a);
    b.SetRadiusAlongChain(99.0f);
    EXPECT_FLOAT_EQ(a.GetBeltRadius(), 99.0f);
    EXPECT_FLOAT_EQ(c.GetBeltRadius(), 99.0f);
}

TEST(GAsteroidBeltTest, FindingABeltAndAFreePlaceInTheSystem)
{
    std::vector<uint8_t> cells(16, 1);
    GAsteroidBelt ring;
    MakeRing(ring, cells, 2000.0f, 200.0f);
    std::vector<GAsteroidBelt*> belts = {nullptr, &ring};
    const Vector2 onRing = ring.CellCentre(3);
    EXPECT_EQ(StarSystemSpace::FindAsteroidBeltAt(belts, onRing.x, onRing.y, 10.0f), &ring);
    EXPECT_EQ(StarSystemSpace::FindAsteroidBeltAt(belts, 0.0f, 1000.0f, 10.0f), nullptr);

    KvTest::KindObject tunnel(KvTest::KindObject::WarpTunnel);
    KvTest::KindObject ship(KvTest::KindObject::Ship);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float x, y, r;
        const GObj* picked;
        bool free;
    };
    const Case cases[] = {
        {"open space", 0.0f, 1000.0f, 30.0f, nullptr, true},
        {"on the ring", onRing.x, onRing.y, 30.0f, nullptr, false},
        {"a ship there", 0.0f, 1000.0f, 30.0f, &ship, false},
        {"a tunnel there", 0.0f, 1000.0f, 30.0f, &tunnel, true},
        // The star's radius is 300: the circle must clear it.
        {"touching the star", 0.0f, 320.0f, 30.0f, nullptr, false},
        {"clear of the star", 0.0f, 330.0f, 30.0f, nullptr, true},
        // The system's disc has radius 5000.
        {"at the edge", 0.0f, -4970.0f, 30.0f, nullptr, true},
        {"past the edge", 0.0f, -4971.0f, 30.0f, nullptr, false},
        {"not a number", nan, 1000.0f, 30.0f, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarSystemSpace::IsFreeLocation(300.0f, belts, c.picked, c.x, c.y, c.r), c.free) << c.what;
}

// A belt drawn for a session in a star system, seen through a fixed viewpoint over a
// view of 200 x 200 pixels (a test may widen it).
class GAsteroidBeltDrawTest : public ::testing::Test {
protected:
    GAsteroidBeltDrawTest()
    {
        place.system = &system;
        viewpoint.viewRect = Brisk::Rect{0, 0, 200, 200};
    }

    KvTest::RecordingPlace place;
    KvTest::FixedViewpoint viewpoint;
    ObjectRoles session{.lighting = &place, .surroundings = &place, .viewpoint = &viewpoint};
    Brisk::ScopedService<const ObjectRoles> installed{session};
    ClientStarSystem system{nullptr, 12};
};

TEST_F(GAsteroidBeltDrawTest, TheScatterIsTheSameEveryFrameAndSkipsEmptyCells)
{
    GAsteroidBelt belt;
    belt.SetFramesShared(false);
    for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u})
        belt.AddFrame(KvTest::MakeBitmap(4, 4, [colour](int, int) { return colour; }).release(), false);
    // The right half of the ring holds asteroids, the left half is open (an asteroid
    // near the top or bottom may reach a few pixels past the middle).
    std::vector<uint8_t> cells(8, 0);
    cells[0] = cells[1] = cells[2] = cells[3] = 1;
    MakeRing(belt, cells, 60.0f, 20.0f, Vector2(0.0f, 0.0f));
    belt.SetClipRect(Brisk::Rect{0, 0, 200, 200});
    belt.SetSeedOffset(3);
    belt.MoveTo(30, 30, false);
    belt.DrawListElement::SetWidth(140);
    belt.DrawListElement::SetHeight(140);

    auto first = KvTest::MakeSurface(200, 200, 0xFF000000u);
    auto second = KvTest::MakeSurface(200, 200, 0xFF000000u);
    belt.DrawTo(first.get());
    belt.DrawTo(second.get());
    int drawnRight = 0, drawnLeft = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(first->Pixel(x, y), second->Pixel(x, y)) << x << "," << y;
            if (first->Pixel(x, y) != 0xFF000000u)
                ++(x >= 88 ? drawnRight : drawnLeft);
        }
    EXPECT_GT(drawnRight, 0);
    EXPECT_EQ(drawnLeft, 0);
    // The element is back where it was placed.
    EXPECT_EQ(belt.DrawListElement::GetX(), 30);

    // A view inside the ring's hole draws nothing.
    belt.SetClipRect(Brisk::Rect{95, 95, 105, 105});
    auto hole = KvTest::MakeSurface(200, 200, 0xFF000000u);
    belt.DrawTo(hole.get());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(hole->Pixel(x, y), 0xFF000000u);
}

// The scatter a belt keeps from frame to frame is the one its layout draws: a belt
// that drew one layout and then takes another draws what a new belt of that layout
// draws, through a new seed, new cells, a new radius and width, and new frames.
TEST_F(GAsteroidBeltDrawTest, AKeptScatterFollowsEveryChangeOfTheLayout)
{
    struct Layout {
        const char* what;
        int32_t seedOffset;
        std::vector<uint8_t> cells;
        float radius, width;
        int frameSize;
    };
    const std::vector<uint8_t> half = {1, 1, 1, 1, 0, 0, 0, 0};
    const std::vector<Layout> layouts = {
        {"the first layout", 3, half, 60.0f, 20.0f, 4},
        {"a new seed", 4, half, 60.0f, 20.0f, 4},
        {"new cells", 4, {0, 1, 0, 1, 1, 0, 1, 1, 1, 0}, 60.0f, 20.0f, 4},
        {"a new radius and width", 4, {0, 1, 0, 1, 1, 0, 1, 1, 1, 0}, 64.0f, 30.0f, 4},
        {"larger frames", 4, {0, 1, 0, 1, 1, 0, 1, 1, 1, 0}, 64.0f, 30.0f, 6},
    };
    auto setUp = [](GAsteroidBelt& belt, const Layout& layout) {
        belt.ClearFrames();
        belt.SetFramesShared(false);
        for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu})
            belt.AddFrame(KvTest::MakeBitmap(layout.frameSize, layout.frameSize, [colour](int, int) { return colour; }).release(), false);
        MakeRing(belt, layout.cells, layout.radius, layout.width, Vector2(0.0f, 0.0f));
        belt.SetClipRect(Brisk::Rect{0, 0, 200, 200});
        belt.SetSeedOffset(layout.seedOffset);
        belt.MoveTo(30, 30, false);
        belt.DrawListElement::SetWidth(140);
        belt.DrawListElement::SetHeight(140);
    };
    auto pixels = [](GAsteroidBelt& belt) {
        auto surface = KvTest::MakeSurface(200, 200, 0xFF000000u);
        belt.DrawTo(surface.get());
        std::vector<uint32_t> out;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                out.push_back(surface->Pixel(x, y));
        return out;
    };
    GAsteroidBelt kept;
    std::vector<uint32_t> before;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        setUp(kept, layout);
        const std::vector<uint32_t> drawn = pixels(kept);
        GAsteroidBelt fresh;
        setUp(fresh, layout);
        EXPECT_TRUE(drawn == pixels(fresh));
        EXPECT_FALSE(drawn == before);
        before = drawn;
    }
}

// The session's view at a zoom of the test's choosing.
class BeltTestZoom : public Brisk::SpaceView {
public:
    explicit BeltTestZoom(float zoom)
        : zoom_(zoom)
    {
    }
    float GetZoom() const override { return zoom_; }
    bool IsDrawingWorld() const override { return true; }
    bool IsZoomFixed() const override { return false; }
    bool IsOnSurface() const override { return false; }

private:
    float zoom_;
};

// The drawing leaves out the places its clip does not reach before moving there; it
// draws the pixels, tells the areas and ends on the frame and place of the drawing
// that moves to every place in turn, at every zoom, wherever the clip cuts the ring,
// with frames of several sizes and with a shadow widening each place.
TEST_F(GAsteroidBeltDrawTest, LeavingOutThePlacesOutsideTheClipDrawsWhatEveryPlaceDraws)
{
    viewpoint.viewRect = Brisk::Rect{0, 0, 240, 200};
    struct Case {
        const char* what;
        float zoom;
        Brisk::Rect clip;
        bool shadow;
    };
    const Case cases[] = {
        {"the whole view at 1", 1.0f, {0, 0, 240, 200}, false},
        {"the default zoom", 0.6875f, {0, 0, 240, 200}, false},
        {"zoomed out", 0.375f, {0, 0, 240, 200}, false},
        {"zoomed in past the view", 1.75f, {0, 0, 240, 200}, false},
        {"a clip through the ring", 1.0f, {100, 20, 170, 90}, false},
        {"a thin strip", 0.6875f, {131, 0, 134, 200}, false},
        {"a clip past the surface's corner", 1.25f, {-30, -30, 90, 60}, false},
        {"an empty clip", 1.0f, {50, 50, 50, 120}, false},
        {"with a shadow", 1.0f, {100, 20, 170, 90}, true},
        {"with a shadow, zoomed out", 0.6875f, {0, 0, 240, 200}, true},
    };
    const std::vector<uint8_t> cells = {1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1};
    auto setUp = [&cells](GAsteroidBelt& belt, const Case& c) {
        belt.SetFramesShared(false);
        const int sizes[][2] = {{4, 4}, {9, 7}, {6, 11}};
        for (const auto& size : sizes)
            belt.AddFrame(KvTest::MakeBitmap(size[0], size[1], [&size](int x, int y) {
                              return (x + y) % 5 == 0 ? 0xFFFF00FFu : 0xFF000000u | uint32_t(size[0] * 0x1F0000 + x * 0x1300 + y * 0x17);
                          }).release(),
                          false);
        MakeRing(belt, cells, 70.0f, 24.0f, Vector2(0.0f, 0.0f));
        belt.SetClipRect(c.clip);
        belt.SetSeedOffset(5);
        belt.SetCastsShadow(c.shadow);
        belt.SetShadowOffset(-7, -9);
        belt.MoveTo(30, 20, false);
        belt.DrawListElement::SetWidth(180);
        belt.DrawListElement::SetHeight(180);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeltTestZoom zoom(c.zoom);
        Brisk::ScopedService<Brisk::SpaceView> zoomed(zoom);
        GAsteroidBelt fast, plain;
        setUp(fast, c);
        setUp(plain, c);
        auto fastPixels = KvTest::MakeSurface(240, 200, 0xFF101010u);
        auto plainPixels = KvTest::MakeSurface(240, 200, 0xFF101010u);
        // Twice: the second drawing finds the scatter and the frames' sizes kept.
        for (int round = 0; round < 2; ++round) {
            fast.DrawTo(fastPixels.get());
            plain.DrawToPlain(plainPixels.get());
            int drawn = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 240; ++x) {
                    ASSERT_EQ(fastPixels->Pixel(x, y), plainPixels->Pixel(x, y)) << x << "," << y;
                    drawn += fastPixels->Pixel(x, y) != 0xFF101010u;
                }
            if (c.clip.Width() > 10)
                EXPECT_GT(drawn, 50);
            std::vector<Brisk::Rect> fastAreas, plainAreas;
            ASSERT_TRUE(fast.AddDrawnAreas(fastAreas, false));
            ASSERT_TRUE(plain.AddDrawnAreas(plainAreas, false));
            ASSERT_EQ(fastAreas.size(), plainAreas.size());
            for (size_t i = 0; i < fastAreas.size(); ++i) {
                EXPECT_EQ(fastAreas[i].left, plainAreas[i].left);
                EXPECT_EQ(fastAreas[i].top, plainAreas[i].top);
                EXPECT_EQ(fastAreas[i].right, plainAreas[i].right);
                EXPECT_EQ(fastAreas[i].bottom, plainAreas[i].bottom);
            }
            EXPECT_EQ(fast.GetCurrentFrame(), plain.GetCurrentFrame());
            EXPECT_EQ(fast.DrawListElement::GetX(), 30);
            EXPECT_EQ(fast.DrawListElement::GetY(), 20);
        }
    }
}

}  // namespace
