#include "engine/core/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Brisk;

constexpr float kPi = 3.14159265f;

Vector2 FromHeading(float heading)
{
    return Vector2(std::sin(heading), std::cos(heading));
}

TEST(GeometryTest, VectorBasics)
{
    Vector2 v(3, 4);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    EXPECT_FLOAT_EQ(v.ManhattanLength(), 7.0f);
    EXPECT_FLOAT_EQ(v.Dot(Vector2(2, 1)), 10.0f);
    EXPECT_FLOAT_EQ(v.Cross(Vector2(2, 1)), 4 * 2 - 1 * 3);
    EXPECT_FLOAT_EQ(v.Perpendicular().x, -4.0f);
    EXPECT_FLOAT_EQ(Vector2(0, 1).Heading(), 0.0f);
    EXPECT_FLOAT_EQ(Vector2(1, 0).Heading(), kPi / 2);

    Vector2 unit = v;
    unit.Normalize();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    Vector2 zero;
    zero.Normalize();
    EXPECT_EQ(zero.x, 1.0f);
    EXPECT_EQ(zero.y, 0.0f);
    v.SetLength(10);
    EXPECT_FLOAT_EQ(v.x, 6.0f);

    Vector2 r(1, 0);
    r.Rotate(kPi / 2);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_TRUE(Vector2(1e-9f, -1e-9f).IsZero());
    EXPECT_FALSE(Vector2(1e-6f, 0).IsZero());
}

TEST(GeometryTest, AnglesWrapOnce)
{
    EXPECT_NEAR(FromHeading(3.0f).AngleTo(FromHeading(-3.0f)), 0.283185f, 1e-4f);
    EXPECT_NEAR(FromHeading(-3.0f).AngleTo(FromHeading(3.0f)), -0.283185f, 1e-4f);
    EXPECT_NEAR(Vector2(0, 1).AngleSimilarity(Vector2(0, 5)), 1.0f, 1e-6f);
    EXPECT_NEAR(Vector2(0, 1).AngleSimilarity(Vector2(0, -5)), -1.0f, 1e-5f);
    EXPECT_NEAR(Vector2(0, 1).AngleSimilarity(Vector2(1, 0)), 0.0f, 1e-6f);
}

TEST(GeometryTest, BoxesAndHeadroom)
{
    Vector2 a(10, 10);
    Vector2 b(0, 0);
    EXPECT_TRUE(Vector2(0, 0).IsInBox(a, b));
    EXPECT_FALSE(Vector2(10, 5).IsInBox(a, b));
    EXPECT_TRUE(Vector2(5, 9.9f).IsInBox(b, a));
    EXPECT_FLOAT_EQ(Vector2().HeadroomFactor(100), 1.0f);
    EXPECT_FLOAT_EQ(Vector2(0, 200).HeadroomFactor(100), 0.0f);
    EXPECT_FLOAT_EQ(Vector2(0, 60).HeadroomFactor(100), 0.8f);
}

TEST(GeometryTest, DistancesToSegments)
{
    Vector2 a(0, 0);
    Vector2 b(10, 0);
    EXPECT_FLOAT_EQ(PointSegmentDistance(a, b, Vector2(5, 3), true), 3.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistance(a, b, Vector2(13, 4), true), 5.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistance(a, b, Vector2(13, 4), false), 4.0f);
    // A segment without length measures to its point rather than answering NaN.
    EXPECT_FLOAT_EQ(PointSegmentDistance(a, a, Vector2(3, 4), false), 5.0f);
    EXPECT_FLOAT_EQ(PointDistance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
}

TEST(GeometryTest, SegmentCircleHits)
{
    Vector2 centre(0, 0);
    Vector2 hit;
    float distance = 0;
    // Passing 0.5 from the centre of a unit circle: enters at x = -sqrt(0.75).
    ASSERT_TRUE(SegmentCircleHit(Vector2(-5, 0.5f), Vector2(5, 0.5f), centre, 1.0f, &hit, &distance));
    EXPECT_NEAR(hit.x, -std::sqrt(0.75f), 1e-5f);
    EXPECT_NEAR(hit.y, 0.5f, 1e-6f);
    EXPECT_NEAR(distance, 5.0f - std::sqrt(0.75f), 1e-5f);
    // Wholly outside.
    EXPECT_FALSE(SegmentCircleHit(Vector2(-5, 2), Vector2(5, 2), centre, 1.0f, &hit, &distance));
    EXPECT_FALSE(SegmentCircleHit(Vector2(3, 0), Vector2(5, 0), centre, 1.0f, nullptr, nullptr));
    // Starting inside and leaving: the exit point.
    ASSERT_TRUE(SegmentCircleHit(Vector2(0, 0.5f), Vector2(0, 5), centre, 1.0f, &hit, &distance));
    EXPECT_NEAR(hit.y, 1.0f, 1e-6f);
    EXPECT_NEAR(distance, 0.5f, 1e-6f);
    // Ending inside after coming from outside.
    ASSERT_TRUE(SegmentCircleHit(Vector2(0, -5), Vector2(0, -0.5f), centre, 1.0f, &hit, nullptr));
    EXPECT_NEAR(hit.y, -1.0f, 1e-6f);
    // A point inside hits, one outside does not; neither answers a NaN position.
    Vector2 untouched(7, 7);
    EXPECT_TRUE(SegmentCircleHit(Vector2(0.1f, 0), Vector2(0.1f, 0), centre, 1.0f, &untouched, nullptr));
    EXPECT_EQ(untouched.x, 7.0f);
    EXPECT_FALSE(SegmentCircleHit(Vector2(3, 0), Vector2(3, 0), centre, 1.0f, &untouched, nullptr));
}

TEST(GeometryTest, SegmentCircleEntryFraction)
{
    Vector2 point;
    // Coming from +y straight down onto a ring of radii 1 and 2: meets the outer ring at (0, 2).
    float fraction = SegmentCircleEntry(Vector2(0, 10), Vector2(0, 1.5f), Vector2(0, 0), 1.0f, 2.0f, &point);
    EXPECT_NEAR(point.y, 2.0f, 1e-5f);
    EXPECT_NEAR(fraction, 0.5f, 1e-6f);
    // Coming from +x: heading pi/2, a quarter turn less.
    fraction = SegmentCircleEntry(Vector2(10, 0), Vector2(1.5f, 0), Vector2(0, 0), 1.0f, 2.0f, &point);
    EXPECT_NEAR(fraction, 0.25f, 1e-6f);
    EXPECT_EQ(SegmentCircleEntry(Vector2(10, 10), Vector2(20, 10), Vector2(0, 0), 1.0f, 2.0f, &point), -1.0f);
    EXPECT_EQ(SegmentCircleEntry(Vector2(0.1f, 0), Vector2(0, 0.2f), Vector2(0, 0), 1.0f, 2.0f, &point), -1.0f);
}

TEST(GeometryTest, ReflectionAndPulls)
{
    // Moving right at 10 units per step into a wall at x = 5 (a huge circle centred left).
    Vector2 centre(-1000, 0);
    Vector2 previous(0, 0);
    Vector2 position(10, 0);
    Vector2 velocity(10, 0);
    ReflectOffCircle(centre, previous, position, velocity, 1.0f, 5.0f);
    EXPECT_NEAR(velocity.x, -10.0f, 1e-4f);
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    // With restitution 0.6 the bounce loses speed.
    position = Vector2(10, 0);
    velocity = Vector2(10, 0);
    ReflectOffCircle(centre, previous, position, velocity, 0.6f, 5.0f);
    EXPECT_NEAR(velocity.x, -6.0f, 1e-4f);
    EXPECT_NEAR(position.x, 2.0f, 1e-4f);

    Vector2 along = ProjectAlong(Vector2(0, 2), Vector2(3, 4));
    EXPECT_FLOAT_EQ(along.y, 4.0f);
    along = ProjectAlong(Vector2(0, 2), Vector2(3, -4));
    EXPECT_FLOAT_EQ(along.y, 0.001f);
    Vector2 pull = InversePull(Vector2(0, 4), Vector2(0, 0), 32.0f);
    EXPECT_FLOAT_EQ(pull.y, 2.0f);
    pull = InversePull(Vector2(0, 0.01f), Vector2(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(pull.y, 100.0f);
}

TEST(GeometryTest, RectangleTests)
{
    Rect a{0, 0, 10, 10};
    Rect touching{10, 0, 20, 10};
    EXPECT_FALSE(RectsOverlap(a, touching));
    EXPECT_TRUE(RectsOverlap(a, Rect{9, 9, 20, 20}));
    Rect out;
    EXPECT_FALSE(IntersectRect(a, touching, out));
    ASSERT_TRUE(IntersectRect(a, Rect{5, -5, 20, 5}, out));
    EXPECT_TRUE(RectsEqual(out, Rect{5, 0, 10, 5}));
    EXPECT_TRUE(RectContainsPoint(a, 0, 9));
    EXPECT_FALSE(a.Contains(10, 5));
    OffsetRect(a, 3, -2);
    EXPECT_TRUE(RectsEqual(a, Rect{3, -2, 13, 8}));
    EXPECT_EQ(a.Width(), 10);
}

TEST(GeometryTest, Clipping)
{
    int32_t x = -10, y = 5, w = 30, h = 10;
    ClipXYWHToRect(x, y, w, h, Rect{0, 0, 100, 100});
    EXPECT_EQ(std::make_tuple(x, y, w, h), std::make_tuple(0, 5, 20, 10));
    x = 95, y = 90, w = 10, h = 20;
    ClipXYWHToRect(x, y, w, h, Rect{0, 0, 100, 100});
    EXPECT_EQ(std::make_tuple(x, y, w, h), std::make_tuple(95, 90, 5, 10));
    x = 200, w = 10;
    ClipXYWHToRect(x, y, w, h, Rect{0, 0, 100, 100});
    EXPECT_EQ(w, 0);

    Rect r{-5, -5, 50, 50};
    r.ClipTo(Rect{0, 0, 20, 30});
    EXPECT_TRUE(RectsEqual(r, Rect{0, 0, 20, 30}));

    // A blit at (-3, 4) of a 10 x 10 source: the source loses its first three columns.
    int32_t dx = -3, dy = 4;
    Rect source{100, 200, 110, 210};
    ClipBlit(dx, dy, source, Rect{0, 0, 640, 480});
    EXPECT_EQ(std::make_tuple(dx, dy), std::make_tuple(0, 4));
    EXPECT_TRUE(RectsEqual(source, Rect{103, 200, 110, 210}));
    dx = 700;
    source = Rect{100, 200, 110, 210};
    ClipBlit(dx, dy, source, Rect{0, 0, 640, 480});
    EXPECT_EQ(source.Width(), 0);
}

TEST(GeometryTest, LineClipping)
{
    const Rect rect{0, 0, 99, 99};  // right and bottom inclusive: 100 x 100 pixels
    int32_t x1, y1, x2, y2;
    // Clips the line and keeps its clipped end points in x1, y1, x2, y2.
    auto clip = [&](const LineSegment& line) {
        LineSegment clipped;
        const bool crosses = ClipLineToRect(line, rect, &clipped);
        x1 = clipped.x1, y1 = clipped.y1, x2 = clipped.x2, y2 = clipped.y2;
        return crosses;
    };
    // Wholly inside: unchanged.
    ASSERT_TRUE(clip({10, 10, 50, 60}));
    EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(10, 10, 50, 60));
    // Horizontal through: ends move to the left and right crossings.
    ASSERT_TRUE(clip({-50, 20, 150, 20}));
    EXPECT_EQ(std::make_tuple(x1, y1), std::make_tuple(0, 20));
    EXPECT_EQ(y2, 20);
    // Vertical from above into the rectangle.
    ASSERT_TRUE(clip({30, -40, 30, 50}));
    EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(30, 0, 30, 50));
    // A diagonal from outside the left edge to inside.
    ASSERT_TRUE(clip({-10, 0, 10, 20}));
    EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(0, 10, 10, 20));
    // Missing the rectangle.
    EXPECT_FALSE(ClipLineToRect({-10, -10, -1, 200}, rect));
    EXPECT_FALSE(ClipLineToRect({150, -10, 300, 40}, rect));
    EXPECT_FALSE(ClipLineToRect({0, 0, 5, 5}, Rect{10, 10, 10, 20}));
    // A corner-cutting line whose crossings miss the edges' ranges.
    EXPECT_FALSE(ClipLineToRect({-20, 10, 10, -20}, rect));
}

TEST(GeometryTest, Vector4Limits)
{
    Vector4 v(3, 0, 4, 0);
    EXPECT_DOUBLE_EQ(v.Length(), 5.0);
    Vector4 shrunk = v;
    shrunk.SetLength(10, true);
    EXPECT_DOUBLE_EQ(shrunk.Length(), 5.0);
    shrunk.SetLength(2.5, true);
    EXPECT_DOUBLE_EQ(shrunk.v[0], 1.5);
    Vector4 null;
    null.SetLength(7, false);
    EXPECT_DOUBLE_EQ(null.v[0], 7.0);

    Vector4 limited = v * 1000.0;
    limited.SoftLimit(2.0, true);
    EXPECT_LT(limited.Length(), 2.0);
    EXPECT_GT(limited.Length(), 1.99);
    Vector4 small(0.1, 0, 0, 0);
    small.SoftLimit(2.0, false);  // atan(0.1) / (pi / 2) * 2
    EXPECT_NEAR(small.Length(), std::atan(0.1) / 1.5707963705062866 * 2.0, 1e-12);
    EXPECT_DOUBLE_EQ((v + v - v).v[2], 4.0);
}

}  // namespace
