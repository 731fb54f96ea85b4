#include "client/FlyingAreaCells.h"

#include "engine/core/CRand.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace FileFlyingAreaCellsTest {
namespace {

using Star = StarFieldBackground::Star;
constexpr uint32_t kArea = StarFieldBackground::kAreaBits;

float Between(Brisk::CRand& rand, float low, float high)
{
    return low + (high - low) * float(rand.Next()) / 32767.0f;
}

// Stars of every class scattered over a band of the screen, a cluster of them on the
// area's edge and on the inner zone's edge for the view with the ship at the middle
// and no zoom (a world distance of exactly the radius counts as inside), and a few
// at places that are not finite.
std::vector<Star> Scatter(uint32_t seed)
{
    Brisk::CRand rand(seed);
    std::vector<Star> stars;
    for (int i = 0; i < 6000; ++i)
        stars.push_back(Star{Between(rand, -2000.0f, 3000.0f), Between(rand, -1500.0f, 2500.0f), uint32_t(i) * 2654435761u,
                             int32_t(rand.Next() % StarFieldBackground::kClasses)});
    for (const float radius : {StarFieldBackground::kFlyingRadius, 300.0f})
        for (int i = 0; i < 200; ++i) {
            const float along = float(i) * 0.03f;
            float x = std::round(radius * std::cos(along)), y = std::round(radius * std::sin(along));
            if (i % 3 == 1)
                x = std::nextafter(x, 1e9f);
            if (i == 0)
                x = radius, y = 0.0f;  // exactly on the edge
            stars.push_back(Star{x, y, 0x0F123456u, 3 + i % 7});
        }
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    stars.push_back(Star{nan, 10.0f, 0x0F000001u, 5});
    stars.push_back(Star{10.0f, inf, 0x0F000002u, 6});
    return stars;
}

void ExpectBitsOf(const std::vector<Star>& stars, const FlyingAreaView& view, const std::vector<Star>& before, const char* what)
{
    for (size_t i = 0; i < stars.size(); ++i) {
        const Star& star = stars[i];
        const bool filed = star.starClass > StarFieldBackground::kLastAlwaysInsideClass
            && star.starClass < StarFieldBackground::kFirstNearClass && std::isfinite(star.x) && std::isfinite(star.y);
        const uint32_t expected = !filed ? before[i].colour : view.Holds(star.x, star.y) ? before[i].colour | kArea : before[i].colour & ~kArea;
        ASSERT_EQ(star.colour, expected) << what << ": star " << i << " at " << star.x << "," << star.y << " ship " << view.shipX << ","
                                         << view.shipY << " zoom " << view.inverseZoom;
        ASSERT_EQ(std::bit_cast<uint32_t>(star.x), std::bit_cast<uint32_t>(before[i].x)) << what << ": star " << i << " moved";
    }
}

// Over views whose area edge and inner zone sweep across the stars, the bits set cell
// by cell are each star's own verdict, and only stars the cells file are touched.
TEST(FlyingAreaCells, EachCellsVerdictIsEachOfItsStarsVerdict)
{
    std::vector<Star> stars = Scatter(5);
    FlyingAreaCells cells;
    cells.Build(stars);
    EXPECT_GT(cells.CellCount(), 100u);
    EXPECT_LT(cells.StarCount(), stars.size());

    FlyingAreaView view{.centreX = 0.0f, .centreY = 0.0f, .inverseZoom = 1.0f, .shipX = 0.0f, .shipY = 0.0f, .innerRadiusSquared = 90000.0f};
    // Start settled on the first view: every star's bits worked out one by one.
    for (Star& star : stars)
        if (star.starClass > StarFieldBackground::kLastAlwaysInsideClass && star.starClass < StarFieldBackground::kFirstNearClass)
            star.colour = view.Holds(star.x, star.y) ? star.colour | kArea : star.colour & ~kArea;
    cells.Settle(view);

    Brisk::CRand rand(17);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int step = 0; step < 400; ++step) {
        const std::vector<Star> before = stars;
        if (step % 50 == 49)
            view.inverseZoom = step % 100 == 49 ? 0.0f : nan;  // not usable: every star tested
        else if (step % 50 == 0)
            view.inverseZoom = 1.0f;
        else if (step % 10 == 0)
            view.inverseZoom = Between(rand, 0.2f, 6.0f);
        if (step % 7 == 0)
            view.innerRadiusSquared = step % 14 == 0 ? 0.0f : 90000.0f;
        // The ship wanders across the whole area and past its edge, and now and then
        // back to the middle, where the edge runs through the clusters.
        if (step % 25 == 0)
            view.shipX = view.shipY = 0.0f;
        else {
            view.shipX += Between(rand, -900.0f, 900.0f);
            view.shipY += Between(rand, -900.0f, 900.0f);
        }
        const bool changed = cells.Apply(stars, view);
        ExpectBitsOf(stars, view, before, "after a view change");
        if (HasFatalFailure())
            return;
        bool differs = false;
        for (size_t i = 0; i < stars.size(); ++i)
            differs = differs || stars[i].colour != before[i].colour;
        EXPECT_EQ(changed, differs) << step;
        // The same view again changes nothing.
        EXPECT_FALSE(cells.Apply(stars, view)) << step;
    }
}

// A lattice of places, sixteen stars on each, files one place to a cell, so a cell's
// bounds are its stars' own place. The ship is put so that one place lies on an edge of
// the area or of the inner zone, a float step inside it or outside it: each star still
// takes its own verdict.
TEST(FlyingAreaCells, StarsRightOnTheEdgesKeepTheirOwnVerdict)
{
    constexpr int kSide = 20;
    constexpr float kSpacing = 37.0f;
    std::vector<Star> stars;
    for (int copy = 0; copy < 16; ++copy)
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column)
                stars.push_back(Star{float(column) * kSpacing - 300.0f, float(row) * kSpacing - 200.0f, 0x0F000000u, 3 + copy % 7});
    FlyingAreaCells cells;
    cells.Build(stars);
    EXPECT_EQ(cells.CellCount(), size_t(kSide * kSide));
    FlyingAreaView view{.inverseZoom = 1.0f, .innerRadiusSquared = 300.0f * 300.0f};
    cells.Apply(stars, view);

    Brisk::CRand rand(23);
    int onTheEdge = 0;
    for (int step = 0; step < 600; ++step) {
        const std::vector<Star> before = stars;
        const Star& star = stars[size_t(rand.Next()) % size_t(kSide * kSide)];
        const bool outer = step % 2 == 0;
        const float radius = outer ? StarFieldBackground::kFlyingRadius : 300.0f;
        const float radiusSquared = outer ? FlyingAreaView::kRadiusSquared : view.innerRadiusSquared;
        // The star's world place at (radius, 0), then the ship moved a float step at a
        // time until the distance is the one wanted: on the edge, just short or just past.
        view.shipX = radius - star.x;
        view.shipY = -star.y;
        const int side = step % 3;  // 0 short of the edge, 1 on it, 2 past it
        for (int nudge = 0; nudge < 64; ++nudge) {
            const float worldX = view.WorldX(star.x), worldY = view.WorldY(star.y);
            const float distance = worldX * worldX + worldY * worldY;
            const bool wanted = side == 0 ? distance < radiusSquared : side == 1 ? distance == radiusSquared : distance > radiusSquared;
            if (wanted) {
                ++onTheEdge;
                break;
            }
            view.shipX = std::nextafter(view.shipX, side == 0 ? -1e9f : 1e9f);
        }
        cells.Apply(stars, view);
        ExpectBitsOf(stars, view, before, "on an edge");
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(onTheEdge, 500);
}

TEST(FlyingAreaCells, NoStarsToFileAndOneColumnOfThem)
{
    FlyingAreaCells cells;
    std::vector<Star> stars(3, Star{1.0f, 2.0f, 0, 1});
    cells.Build(stars);
    EXPECT_EQ(cells.CellCount(), 0u);
    EXPECT_FALSE(cells.Apply(stars, FlyingAreaView{}));

    // Every star at one x: the cells are rows of one column.
    for (int i = 0; i < 100; ++i)
        stars.push_back(Star{5000.0f, float(i * 10 - 500), 0x0F000000u, 4});
    const std::vector<Star> before = stars;
    cells.Build(stars);
    EXPECT_GT(cells.CellCount(), 1u);
    const FlyingAreaView view{.inverseZoom = 1.0f, .innerRadiusSquared = 0.0f};
    EXPECT_TRUE(cells.Apply(stars, view));
    ExpectBitsOf(stars, view, before, "one column");
}

}  // namespace
}  // namespace FileFlyingAreaCellsTest
