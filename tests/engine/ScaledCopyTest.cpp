// A picture stretched whole is drawn from its scaled copy; these hold that copy to
// the stretched blit's own sampling, and show that it is made again whenever the
// picture's pixels, its surface, the source rectangle or the drawn size change.
#include "engine/gfx/Bitmap.h"
#include "tests/support/BlitFixtures.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace FileScaledCopyTest {
namespace {

using Brisk::Bitmap;
using Brisk::Rect;
using KvTest::MakeBitmap;
using KvTest::MakeSurface;

constexpr uint32_t kKey = 0x00FF00u;
constexpr int kTargetWidth = 48, kTargetHeight = 36;

// What the stretched blit writes: each pixel of `destination` takes the texel at
// i x source / destination of `from` in both directions, unless it is the key.
std::vector<uint32_t> Expected(const std::vector<uint32_t>& background, const Bitmap& picture, const Rect& from, const Rect& destination)
{
    std::vector<uint32_t> want = background;
    for (int y = destination.top; y < destination.bottom; ++y)
        for (int x = destination.left; x < destination.right; ++x) {
            const int column = from.left + (x - destination.left) * from.Width() / destination.Width();
            const int row = from.top + (y - destination.top) * from.Height() / destination.Height();
            const uint32_t texel = picture.GetSurface()->Pixel(column, row);
            if ((texel & 0xFFFFFF) != kKey)
                want[size_t(y * kTargetWidth + x)] = texel;
        }
    return want;
}

// Draws `picture` stretched to `destination` over random pixels and checks every
// pixel of the target against the stretched blit's sampling.
void DrawAndCheck(Bitmap& picture, const Rect* source, const Rect& destination, std::mt19937& random, const char* what,
                  bool once = false)
{
    auto target = MakeSurface(kTargetWidth, kTargetHeight, 0);
    std::vector<uint32_t> background(size_t(kTargetWidth * kTargetHeight));
    for (int y = 0; y < kTargetHeight; ++y)
        for (int x = 0; x < kTargetWidth; ++x)
            target->Row(y)[x] = background[size_t(y * kTargetWidth + x)] = uint32_t(random());
    const Rect from = source ? *source : Rect{0, 0, picture.Width(), picture.Height()};
    const std::vector<uint32_t> want = Expected(background, picture, from, destination);
    Rect placed = destination;
    if (once)
        ASSERT_EQ(picture.BlitStretchedOnce(placed, target.get(), source, true, kKey), 0) << what;
    else
        ASSERT_EQ(picture.BlitStretched(placed, target.get(), source, nullptr, true, kKey), 0) << what;
    for (int y = 0; y < kTargetHeight; ++y)
        for (int x = 0; x < kTargetWidth; ++x)
            ASSERT_EQ(target->Pixel(x, y), want[size_t(y * kTargetWidth + x)])
                << what << ": at " << x << "," << y << " of " << destination.Width() << "x" << destination.Height();
}

std::unique_ptr<Bitmap> RandomPicture(int width, int height, std::mt19937& random)
{
    return MakeBitmap(width, height, [&random](int x, int y) {
        return (x + 2 * y) % 3 == 0 ? (uint32_t(random()) & 0xFF000000u) | kKey : uint32_t(random());
    });
}

// The same sizes drawn again and again (from the copy after the first), sizes
// changing between draws, source rectangles of part of the picture: each draw
// writes exactly the stretched blit's pixels.
TEST(ScaledCopyTest, RepeatedAndChangingSizesDrawTheStretchedPixels)
{
    std::mt19937 random(21);
    auto picture = RandomPicture(13, 9, random);
    const Rect part{2, 1, 11, 8};
    struct Case {
        Rect destination;
        const Rect* source;
    };
    const Case cases[] = {
        {Rect{0, 0, 9, 6}, nullptr},     {Rect{0, 0, 9, 6}, nullptr},    {Rect{5, 3, 14, 9}, nullptr},  {Rect{1, 2, 27, 20}, nullptr},
        {Rect{1, 2, 27, 20}, nullptr},   {Rect{0, 0, 13, 9}, nullptr},   {Rect{3, 3, 12, 10}, &part},   {Rect{3, 3, 12, 10}, &part},
        {Rect{3, 3, 12, 10}, nullptr},   {Rect{0, 0, 48, 36}, nullptr},  {Rect{10, 4, 11, 5}, nullptr}, {Rect{10, 4, 11, 5}, nullptr},
    };
    for (const Case& c : cases)
        DrawAndCheck(*picture, c.source, c.destination, random, "sequence");
}

// A stretch whose caller keeps the result draws the same pixels and leaves the picture
// without a copy; the copy one drawing kept is neither used nor dropped by it.
TEST(ScaledCopyTest, AStretchDrawnOnceKeepsNoCopy)
{
    std::mt19937 random(34);
    auto picture = RandomPicture(13, 9, random);
    const Rect part{2, 1, 11, 8};
    for (const Rect& destination : {Rect{0, 0, 9, 6}, Rect{1, 2, 27, 20}, Rect{0, 0, 48, 36}, Rect{10, 4, 11, 5}}) {
        DrawAndCheck(*picture, nullptr, destination, random, "once", true);
        DrawAndCheck(*picture, &part, destination, random, "once, part", true);
        EXPECT_EQ(picture->ScaledCopyBytes(), 0u);
    }
    DrawAndCheck(*picture, nullptr, Rect{1, 2, 27, 20}, random, "kept");
    const size_t kept = picture->ScaledCopyBytes();
    EXPECT_GE(kept, size_t(26 * 18 * 4));
    DrawAndCheck(*picture, nullptr, Rect{0, 0, 9, 6}, random, "once after a kept copy", true);
    EXPECT_EQ(picture->ScaledCopyBytes(), kept);
    DrawAndCheck(*picture, nullptr, Rect{1, 2, 27, 20}, random, "kept again");
}

// A copy made before the picture changed is never drawn: every way of writing the
// picture's pixels shows in the next draw at the same size.
TEST(ScaledCopyTest, EveryWriteToThePictureShowsInTheNextDraw)
{
    std::mt19937 random(5);
    const Rect destination{4, 2, 14, 9};
    struct Write {
        const char* name;
        std::function<void(Bitmap&)> write;
    };
    const std::vector<Write> writes = {
        {"fill", [](Bitmap& b) { b.Fill(0xFF102030u); }},
        {"surface fill of a part", [](Bitmap& b) { b.GetSurface()->Fill(1, 1, 3, 2, 0xFF445566u); }},
        {"a writable row", [](Bitmap& b) { b.GetSurface()->Row(2)[3] = 0xFF0A0B0Cu; }},
        {"a lock",
         [](Bitmap& b) {
             Platform::Surface::Lock lock;
             ASSERT_TRUE(b.GetSurface()->LockPixels(lock));
             lock.pixels[0] = 0xFFABCDEFu;
             b.GetSurface()->UnlockPixels();
         }},
        {"a blit into it",
         [](Bitmap& b) {
             auto other = MakeSurface(4, 4, 0xFF778899u);
             ASSERT_TRUE(b.GetSurface()->Blit(0, 0, *other, Platform::PixelRect{0, 0, 4, 4}, false));
         }},
        {"the alpha set", [](Bitmap& b) { b.SetAlpha(0x40); }},
        {"a restore after the surface was lost",
         [](Bitmap& b) {
             b.GetSurface()->MarkLost();
             b.GetSurface()->Restore();
         }},
    };
    for (const Write& w : writes) {
        auto picture = RandomPicture(7, 5, random);
        DrawAndCheck(*picture, nullptr, destination, random, "before");
        w.write(*picture);
        DrawAndCheck(*picture, nullptr, destination, random, w.name);
    }
}

// A picture whose surface was made again (same size, other pixels) is sampled from
// the new surface, not from the copy of the old one.
TEST(ScaledCopyTest, ANewSurfaceOfTheSameSizeIsSampledAgain)
{
    std::mt19937 random(8);
    auto picture = RandomPicture(6, 6, random);
    const Rect destination{0, 0, 10, 10};
    DrawAndCheck(*picture, nullptr, destination, random, "first surface");
    ASSERT_TRUE(picture->CreateSurface(6, 6, Brisk::SurfaceOptions{.systemMemory = true}));
    picture->GetSurface()->FillAll(0xFF332211u);
    DrawAndCheck(*picture, nullptr, destination, random, "second surface");
}

// A lost picture draws nothing from its copy: the stretched blit reports the loss
// as it would without one, and restores the surface.
TEST(ScaledCopyTest, ALostPictureIsNotDrawnFromItsCopy)
{
    std::mt19937 random(3);
    auto picture = RandomPicture(8, 8, random);
    const Rect destination{0, 0, 5, 5};
    DrawAndCheck(*picture, nullptr, destination, random, "before the loss");
    picture->GetSurface()->MarkLost();
    auto target = MakeSurface(kTargetWidth, kTargetHeight, 0x11223344u);
    Rect placed = destination;
    picture->BlitStretched(placed, target.get(), nullptr, nullptr, true, kKey);
    EXPECT_EQ(target->Pixel(0, 0), 0x11223344u);
}

// A picture only read keeps its version, so the copy a whole drawing made stays:
// drawings cut by the clip (which sample the picture through the cut, as the
// stretched rows do) between whole ones leave the picture's version where it was and
// every whole drawing writes the stretched blit's pixels. A picture locked elsewhere
// is still refused, cut or whole.
TEST(ScaledCopyTest, DrawingsCutByTheClipLeaveThePictureAsItWas)
{
    std::mt19937 random(17);
    auto picture = RandomPicture(11, 10, random);
    const Rect destination{5, 4, 27, 24};
    DrawAndCheck(*picture, nullptr, destination, random, "whole, first");
    const uint64_t version = picture->GetSurface()->Version();
    for (const Rect& clip : {Rect{0, 0, 20, 36}, Rect{9, 10, 48, 36}, Rect{6, 5, 26, 23}, Rect{0, 0, 8, 7}}) {
        auto target = MakeSurface(kTargetWidth, kTargetHeight, 0xFF000000u);
        Rect placed = destination;
        ASSERT_EQ(picture->BlitStretched(placed, target.get(), nullptr, &clip, true, kKey), 0);
        // The cut moves the source's edges by the cut's length times the scale, rounded,
        // and the part left is sampled over the part of the destination left.
        Rect from{0, 0, picture->Width(), picture->Height()}, cut = destination;
        const float sx = float(from.Width()) / float(cut.Width()), sy = float(from.Height()) / float(cut.Height());
        const auto moved = [](int distance, float factor) { return int(std::nearbyint(float(distance) * factor)); };
        if (cut.left < clip.left)
            from.left += moved(clip.left - cut.left, sx), cut.left = clip.left;
        if (cut.top < clip.top)
            from.top += moved(clip.top - cut.top, sy), cut.top = clip.top;
        if (cut.right > clip.right)
            from.right -= moved(cut.right - clip.right, sx), cut.right = clip.right;
        if (cut.bottom > clip.bottom)
            from.bottom -= moved(cut.bottom - clip.bottom, sy), cut.bottom = clip.bottom;
        int drawn = 0;
        for (int y = 0; y < kTargetHeight; ++y)
            for (int x = 0; x < kTargetWidth; ++x) {
                uint32_t want = 0xFF000000u;
                if (cut.Contains(x, y)) {
                    const uint32_t texel = picture->GetSurface()->Pixel(from.left + (x - cut.left) * from.Width() / cut.Width(),
                                                                        from.top + (y - cut.top) * from.Height() / cut.Height());
                    if ((texel & 0xFFFFFF) != kKey)
                        want = texel;
                }
                ASSERT_EQ(target->Pixel(x, y), want) << x << "," << y << " cut to " << clip.left << "," << clip.top;
                drawn += target->Pixel(x, y) != 0xFF000000u;
            }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(picture->GetSurface()->Version(), version);
        DrawAndCheck(*picture, nullptr, destination, random, "whole, after a cut one");
    }
    Platform::Surface::Lock lock;
    ASSERT_TRUE(picture->GetSurface()->LockPixels(lock));
    for (const Rect& clip : {Rect{0, 0, 20, 36}, Rect{0, 0, kTargetWidth, kTargetHeight}}) {
        auto target = MakeSurface(kTargetWidth, kTargetHeight, 0xFF000000u);
        Rect placed = destination;
        EXPECT_NE(picture->BlitStretched(placed, target.get(), nullptr, &clip, true, kKey), 0);
        for (int y = 0; y < kTargetHeight; ++y)
            for (int x = 0; x < kTargetWidth; ++x)
                ASSERT_EQ(target->Pixel(x, y), 0xFF000000u) << x << "," << y;
    }
    picture->GetSurface()->UnlockPixels();
}

}  // namespace
}  // namespace FileScaledCopyTest
