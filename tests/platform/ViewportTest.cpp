#include "platform/video/Viewport.h"

#include <gtest/gtest.h>

namespace {

using Platform::Viewport;

// Where the picture lies for each window, and where window points land in the game:
// the picture's corners map to the game's, the pixel left of it to column -1, the
// pixel past it to the game's width.
TEST(ViewportTest, ThePictureFillsTheWindowWithItsAspectAndPointsMapBack)
{
    struct Point {
        int windowX, windowY, gameX, gameY;
    };
    struct Case {
        int gameW, gameH, windowW, windowH;
        int left, top, width, height;
        std::vector<Point> points;
    };
    const Case cases[] = {
        // The window's own size: pixel for pixel.
        {1024, 768, 1024, 768, 0, 0, 1024, 768, {{0, 0, 0, 0}, {1023, 767, 1023, 767}, {-5, 800, -5, 800}}},
        // A wide desktop: bars at the sides.
        {1024, 768, 1920, 1080, 240, 0, 1440, 1080,
         {{240, 0, 0, 0}, {239, 0, -1, 0}, {960, 540, 512, 384}, {1679, 1079, 1023, 767}, {1680, 1080, 1024, 768}, {0, 0, -171, 0}}},
        // A 4:3 desktop twice the size: no bars, every game pixel 2 x 2.
        {800, 600, 1600, 1200, 0, 0, 1600, 1200, {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 3, 1, 1}, {1599, 1199, 799, 599}}},
        // A tall window: bars above and below.
        {1024, 768, 1024, 1024, 0, 128, 1024, 768, {{0, 128, 0, 0}, {0, 127, 0, -1}, {1023, 895, 1023, 767}, {500, 896, 500, 768}}},
        // A window smaller than the game: scaled down.
        {1024, 768, 512, 300, 56, 0, 400, 300, {{56, 0, 0, 0}, {255, 150, 509, 384}, {455, 299, 1021, 765}, {456, 299, 1024, 765}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gameW << "x" << c.gameH << " in " << c.windowW << "x" << c.windowH);
        const Viewport v = Viewport::Fit(c.gameW, c.gameH, c.windowW, c.windowH);
        EXPECT_EQ(v.left, c.left);
        EXPECT_EQ(v.top, c.top);
        EXPECT_EQ(v.width, c.width);
        EXPECT_EQ(v.height, c.height);
        for (const Point& p : c.points) {
            EXPECT_EQ(v.ToGameX(p.windowX), p.gameX) << "window x " << p.windowX;
            EXPECT_EQ(v.ToGameY(p.windowY), p.gameY) << "window y " << p.windowY;
        }
    }
}

// The window columns said to show a range of game columns are exactly those whose
// sample falls in it, at scales up, down and uneven.
TEST(ViewportTest, WindowRangesHoldExactlyTheColumnsThatShowAGameRange)
{
    for (const Viewport& v : {Viewport::Fit(40, 30, 64, 48), Viewport::Fit(1024, 768, 1920, 1080), Viewport::Fit(1024, 768, 333, 250),
                              Viewport::Fit(64, 48, 64, 48)}) {
        for (int first = 0; first <= v.gameWidth; first += 7) {
            for (int end = first; end <= v.gameWidth; end += 5) {
                int x0 = 0, x1 = 0;
                v.WindowColumns(first, end, x0, x1);
                for (int x = v.left - 1; x <= v.left + v.width; ++x) {
                    const int game = v.ToGameX(x);
                    const bool inside = x >= x0 && x < x1;
                    ASSERT_EQ(inside, game >= first && game < end && x >= v.left && x < v.left + v.width)
                        << "column " << x << " of " << v.windowWidth << " for game " << first << ".." << end;
                }
            }
        }
    }
}

}  // namespace
