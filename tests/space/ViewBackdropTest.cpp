#include "space/arena/ViewBackdrop.h"

#include "engine/core/Geometry.h"
#include "platform/video/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace FileViewBackdropTest {
namespace {

constexpr uint32_t kOutside = 0xFF123456u;
constexpr uint32_t kObject = 0xFF30E060u;

// A view that starts off the picture's corner and is no whole number of copy cells
// wide, so that runs widened to whole cells meet its right edge.
const Brisk::Rect kView{13, 7, 13 + 61, 7 + 45};

uint32_t BackdropPixel(int x, int y)
{
    return 0xFF000000u | uint32_t(x * 7 + y * 131);
}

void DrawBackdrop(Platform::Surface& back)
{
    for (int y = kView.top; y < kView.bottom; ++y)
        for (int x = kView.left; x < kView.right; ++x)
            back.Row(y)[x] = BackdropPixel(x, y);
}

// Draws `drawn` cut to the view, as the view's clip cuts an object, and notes it.
void DrawObject(Platform::Surface& back, ViewBackdrop& backdrop, const Brisk::Rect& drawn)
{
    Brisk::Rect r = drawn;
    r.ClipTo(kView);
    back.Fill(r.left, r.top, r.Width(), r.Height(), kObject);
    backdrop.NoteDrawn(drawn);
}

// Every pixel: the backdrop inside the view, untouched outside it.
void ExpectBackdropOnly(const Platform::Surface& back)
{
    int wrong = 0;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x) {
            const uint32_t expected = kView.Contains(x, y) ? BackdropPixel(x, y) : kOutside;
            wrong += back.Pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

// The areas one frame drew over, copied back as runs of whole cells joined across
// small gaps, give back exactly the kept backdrop: areas that touch or overlap, lie a
// few pixels apart, cross the view's edges or end at its narrower last cell; and
// nothing outside the view is written. Something else writing into the picture
// between frames gets the whole view copied back.
TEST(ViewBackdropTest, TheAreasCopiedBackGiveTheKeptBackdropAndStayInTheView)
{
    Platform::Surface back(100, 60, kOutside);
    ViewBackdrop backdrop;
    const ViewBackdrop::Key key{.picture = 1, .surface = back.Serial(), .area = kView, .ambientLight = 1.0f};
    const std::vector<Brisk::Rect> objects = {
        {kView.right - 5, 10, kView.right + 10, 18},  // across the right edge
        {5, 20, 20, 30},                              // across the left edge
        {20, 20, 28, 26},                             // touching the one before
        {31, 21, 35, 24},                             // three pixels further on
        {30, 40, 45, 70},                             // across the bottom
        {40, 0, 44, 9},                               // across the top
        {22, 22, 26, 25},                             // inside another
    };
    auto frame = [&](bool objectsDrawn) {
        backdrop.BeginFrame();
        if (!backdrop.Restore(key, back)) {
            DrawBackdrop(back);
            backdrop.Offer(key, back);
        }
        if (objectsDrawn)
            for (const Brisk::Rect& r : objects)
                DrawObject(back, backdrop, r);
        backdrop.EndFrame(back);
    };
    frame(false);
    frame(true);
    ASSERT_EQ(backdrop.RestoredFrames(), 0);
    frame(false);
    EXPECT_EQ(backdrop.PartlyRestoredFrames(), 1);
    ExpectBackdropOnly(back);

    frame(true);
    back.Fill(kView.left, kView.top, 8, 8, kObject);
    frame(false);
    EXPECT_EQ(backdrop.RestoredFrames(), 3);
    EXPECT_EQ(backdrop.PartlyRestoredFrames(), 2);
    ExpectBackdropOnly(back);
}

// A backdrop as the star field leaves one: each row one colour (black, or another
// where the ambient light tints the clear) with a few stars (the view is narrow: a
// row with more than three is copied, fewer are filled), and rows dense with
// colours, as a nebula leaves them.
struct StarryBackdrop {
    const char* what;
    uint32_t clear;
    // One pixel in `spacing` a star (pseudo-random places); rows from `denseTop` to
    // `denseBottom` (the view's) are all colours.
    int spacing;
    int denseTop, denseBottom;

    uint32_t Pixel(int x, int y) const
    {
        if (y >= denseTop && y < denseBottom)
            return 0xFF000000u | uint32_t(x * 7 + y * 131);
        const uint32_t hash = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
        return (hash >> 7) % uint32_t(spacing) == 0 ? 0xFF000000u | (hash & 0xFFFFFFu) : clear;
    }
};

// Frames of objects drawn over a kept backdrop that is mostly one colour with stars:
// each frame at rest puts back what the frame before drew over (runs filled and the
// stars written after them, or copied for the rows of many colours), and the view
// then holds exactly the backdrop and this frame's objects, pixel for pixel, and
// nothing outside the view changes. The objects cross the view's edges, cover stars,
// leave stars in the gaps between runs joined into one, move from frame to frame, and
// stay where they were for a few frames; a frame may repeat the last one's areas and
// then part from them, add to them or stop short of them.
TEST(ViewBackdropTest, RowsPutBackAsFillsAndStarsGiveTheKeptBackdrop)
{
    const StarryBackdrop backdrops[] = {
        {"black with stars", 0u, 37, 0, 0},
        {"tinted with stars", 0xFF102030u, 29, 0, 0},
        {"black with stars and a nebula across some rows", 0u, 41, 20, 31},
        {"stars on every third pixel: every row copied", 0u, 3, 0, 0},
        {"no stars", 0u, 1 << 30, 0, 0},
    };
    // Some frames repeat the one before, as frames at rest do: their runs and stars
    // are the ones found for it.
    const std::vector<Brisk::Rect> crossing{{kView.right - 5, 10, kView.right + 10, 18}, {5, 20, 20, 30}, {20, 20, 28, 26}, {31, 21, 35, 24}};
    const std::vector<Brisk::Rect> scattered{{30, 40, 45, 70}, {40, 0, 44, 9}, {22, 22, 26, 25}, {50, 12, 53, 40}};
    const std::vector<Brisk::Rect> two{{60, 30, 90, 33}, {10, 44, 16, 60}};
    // After frames that repeat, one whose areas part from the last frame's after the
    // first, one that adds an area after them all, and one that stops short.
    const std::vector<Brisk::Rect> secondMoved{two[0], {12, 41, 18, 57}};
    const std::vector<Brisk::Rect> oneMore{two[0], secondMoved[1], {40, 14, 44, 18}};
    const std::vector<Brisk::Rect> firstOnly{two[0]};
    const std::vector<std::vector<Brisk::Rect>> frames = {
        crossing, crossing, scattered, scattered, scattered, {}, {{14, 8, 70, 50}}, two, two,
        secondMoved, secondMoved, oneMore, oneMore, firstOnly, firstOnly, two, {},
    };
    for (const StarryBackdrop& starry : backdrops) {
        SCOPED_TRACE(starry.what);
        Platform::Surface back(100, 60, kOutside);
        ViewBackdrop backdrop;
        const ViewBackdrop::Key key{.picture = 1, .surface = back.Serial(), .area = kView, .ambientLight = 1.0f};
        const auto drawBackdrop = [&] {
            for (int y = kView.top; y < kView.bottom; ++y)
                for (int x = kView.left; x < kView.right; ++x)
                    back.Row(y)[x] = starry.Pixel(x, y);
        };
        const auto frame = [&](const std::vector<Brisk::Rect>& objects) {
            backdrop.BeginFrame();
            if (!backdrop.Restore(key, back)) {
                drawBackdrop();
                backdrop.Offer(key, back);
            }
            for (const Brisk::Rect& r : objects)
                DrawObject(back, backdrop, r);
            backdrop.EndFrame(back);
        };
        frame({});
        frame({});
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            frame(frames[i]);
            Platform::Surface expected(100, 60, kOutside);
            for (int y = kView.top; y < kView.bottom; ++y)
                for (int x = kView.left; x < kView.right; ++x)
                    expected.Row(y)[x] = starry.Pixel(x, y);
            for (Brisk::Rect r : frames[i]) {
                r.ClipTo(kView);
                expected.Fill(r.left, r.top, r.Width(), r.Height(), kObject);
            }
            int wrong = 0;
            for (int y = 0; y < back.Height(); ++y)
                for (int x = 0; x < back.Width(); ++x)
                    wrong += back.Pixel(x, y) != expected.Pixel(x, y);
            EXPECT_EQ(wrong, 0);
        }
        // Every frame after the first was put back from the trail of the one before.
        EXPECT_EQ(backdrop.PartlyRestoredFrames(), int64_t(frames.size()));
    }
}

}  // namespace
}  // namespace FileViewBackdropTest
