/*
 * Renders text sprites into system-memory surfaces and checks the result by reading back getters
 * and pixels. One helper builds a sprite from a fixed 120 x 24 request with a few settings open,
 * and another scans its surface for pixels that differ from the key colour. Exact glyph shapes are
 * not pinned down: the tests compare two renderings, measure how far the drawn part reaches, or
 * paint the surface by hand before calling the colouring methods.
 */
#include "engine/draw/TextSprite.h"

#include "engine/gfx/Bitmap.h"
#include "platform/video/Surface.h"

#include <gtest/gtest.h>

namespace FileTextSpriteTest {
namespace {

using Brisk::TextSprite;

// Compared after masking a pixel to its low 24 bits, so whatever the top byte holds does not
// matter.
constexpr uint32_t kKey = 0xFF00FF;

// The font width is left out of the request, so its default applies; the first test relies on that
// to get 8 from a height of 16.
std::unique_ptr<TextSprite> MakeSprite(const std::string& text, int shadow = 0, bool password = false, int alignment = 0,
                                       uint32_t colour = 0xFFFFFF)
{
    return std::make_unique<TextSprite>(Brisk::TextSpriteParams { .x = 10,
        .y = 20,
        .width = 120,
        .height = 24,
        .text = text,
        .fontName = "Arial",
        .fontHeight = 16,
        .textColor = colour,
        .alignment = alignment,
        .shadowDepth = shadow,
        .password = password,
        .systemMemory = true,
        .dropFont = true });
}

// Pixels of the sprite's surface that are not the transparent key, by colour.
struct Ink {
    int count = 0;
    // Starts above any column, as right starts below any, so the first ink pixel sets both.
    // Without ink the two keep these values and their difference means nothing.
    int left = 1 << 30;
    int right = -1;
    // Scans the given surface afresh and uses none of the counts above; the comparison adds 0 or 1
    // per pixel.
    int withColour(const Platform::Surface& s, uint32_t colour) const
    {
        int n = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                n += (s.Pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    }
};
Ink InkOf(const TextSprite& sprite)
{
    const Platform::Surface& s = *sprite.GetBitmap()->GetSurface();
    Ink ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if ((s.Pixel(x, y) & 0xFFFFFF) != kKey) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

TEST(TextSpriteTest, ConstructionStoresTheRequestAndRendersOnce)
{
    auto sprite = MakeSprite("Cargo");
    EXPECT_EQ(sprite->GetX(), 10);
    EXPECT_EQ(sprite->GetY(), 20);
    EXPECT_EQ(sprite->GetWidth(), 120);
    EXPECT_EQ(sprite->GetHeight(), 24);
    EXPECT_EQ(sprite->GetFontWidth(), 8);  // -1 is half the height
    EXPECT_FALSE(sprite->IsDirty());
    EXPECT_GT(InkOf(*sprite).count, 20);
    EXPECT_GT(sprite->GetMeasuredWidth(), 20);
    // The height of one line of the 16-pixel font, not the sprite's 24.
    EXPECT_EQ(sprite->GetMeasuredHeight(), 16);

    auto courier = std::make_unique<TextSprite>(Brisk::TextSpriteParams { .width = 50,
        .height = 20,
        .text = "x",
        .fontName = "COURIER",
        .fontHeight = 14,
        .fontWidth = 0,
        .textColor = 0xFFFFFF,
        .systemMemory = true,
        .dropFont = true });
    // The short name is replaced whatever its case, both on construction and in the setter.
    EXPECT_EQ(courier->GetFontName(), "Courier New");
    courier->SetFontName("courier");
    EXPECT_EQ(courier->GetFontName(), "Courier New");
}

TEST(TextSpriteTest, SettersMarkDirtyOnlyOnChange)
{
    auto sprite = MakeSprite("Cargo");
    sprite->SetTextColor(0x00FF00);
    EXPECT_TRUE(sprite->IsDirty());
    sprite->Rerender();
    EXPECT_FALSE(sprite->IsDirty());
    // Colour, weight and alignment repeat the values in force, and this SetDropFont call must not
    // mark the sprite either, so no new rendering is due.
    sprite->SetTextColor(0x00FF00);
    sprite->SetWeight(0);
    sprite->SetAlignment(0);
    sprite->SetDropFont(false);
    EXPECT_FALSE(sprite->IsDirty());
    sprite->SetShadow(3);
    EXPECT_TRUE(sprite->IsDirty());

    // The shadow change above left the sprite dirty; after this call it no longer is.
    sprite->SetText("Hold", false);
    EXPECT_FALSE(sprite->IsDirty());
    EXPECT_EQ(sprite->CopyText(3), "Hol");
    sprite->ReplaceText("abcdef");
    EXPECT_EQ(sprite->CopyText(3), "abc");
    // A limit beyond the length yields the whole text.
    EXPECT_EQ(sprite->CopyText(30), "abcdef");
    sprite->SetSingleLine(true);
    EXPECT_TRUE(sprite->IsSingleLine());
}

TEST(TextSpriteTest, PasswordDrawsStarsAndKeepsItsText)
{
    auto secret = MakeSprite("abc", 0, true);
    auto stars = MakeSprite("***");
    EXPECT_EQ(secret->GetText(), "abc");
    const Platform::Surface& a = *secret->GetBitmap()->GetSurface();
    const Platform::Surface& b = *stars->GetBitmap()->GetSurface();
    // Three characters must give the same picture as three literal stars, while GetText still
    // returns the real text.
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            differing += a.Pixel(x, y) != b.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(TextSpriteTest, ShadowsAreDrawnFromDepthTwoInAQuarterOfTheColour)
{
    const uint32_t shadowColour = 0x3C3C3C;  // 0xF0 / 4 per channel
    struct Case {
        int depth;
        bool shadow;
        // How far the right edge of the ink moves against the same text without shadow: depth less
        // one, so 3 gives 2. The depth of 1001 draws no shadow at all.
        int shift;
    } cases[] = {{0, false, 0}, {1, false, 0}, {2, true, 1}, {3, true, 2}, {1001, false, 0}};
    for (const Case& c : cases) {
        auto sprite = MakeSprite("IIII", c.depth, false, 0, 0xF0F0F0);
        Ink ink = InkOf(*sprite);
        EXPECT_EQ(ink.withColour(*sprite->GetBitmap()->GetSurface(), shadowColour) > 0, c.shadow) << c.depth;
        auto plain = MakeSprite("IIII", 0, false, 0, 0xF0F0F0);
        EXPECT_EQ(ink.right - InkOf(*plain).right, c.shift) << c.depth;
    }
}

TEST(TextSpriteTest, AlignmentPlacesTheText)
{
    int left[3];
    for (int alignment = 0; alignment < 3; ++alignment)
        left[alignment] = InkOf(*MakeSprite("Hold", 0, false, alignment)).left;
    // The gaps of 30 need a text narrower than 60: centring shifts it by (120 - width) / 2, which
    // is 40 for a width of 40.
    EXPECT_LT(left[0], 4);
    EXPECT_GT(left[1], left[0] + 30);
    EXPECT_GT(left[2], left[1] + 30);
}

TEST(TextSpriteTest, ColorizeMakesInkOpaqueAndOutlineMarksEdges)
{
    auto sprite = MakeSprite("");
    Platform::Surface& s = *sprite->GetBitmap()->GetSurface();
    // Colorize takes a zero word as empty, so the surface is zeroed rather than filled with the
    // key.
    s.FillAll(0);
    // One row: a run of three ink pixels, then a lone one.
    s.Row(0)[2] = s.Row(0)[3] = s.Row(0)[4] = 0x00123456;
    s.Row(0)[7] = 0x00000001;
    sprite->Colorize();
    EXPECT_EQ(s.Pixel(2, 0), 0xFF123456u);
    EXPECT_EQ(s.Pixel(7, 0), 0xFF000001u);
    EXPECT_EQ(s.Pixel(5, 0), 0u);

    sprite->SetTextColor(0xAABBCC);
    // Inner pixels take the text colour and edges a fixed grey. Only neighbours along the row
    // count: pixel 3 is inside although the row below it is empty.
    sprite->ColorizeOutline();
    EXPECT_EQ(s.Pixel(2, 0), 0xFFC7C7C7u);  // edge: left neighbour empty
    EXPECT_EQ(s.Pixel(3, 0), 0xFFAABBCCu);  // inside
    EXPECT_EQ(s.Pixel(4, 0), 0xFFC7C7C7u);
    EXPECT_EQ(s.Pixel(7, 0), 0xFFC7C7C7u);
    EXPECT_EQ(s.Pixel(0, 1), 0u);
    // A row's last pixel is followed by the next row's first, through the pitch.
    s.FillAll(0);
    // Column 119 ends a row of 120, so these three words are adjacent in memory and the middle one
    // has ink on both sides. That holds only while rows have no padding between them.
    s.Row(0)[119] = s.Row(1)[0] = s.Row(1)[1] = 0x00FFFFFF;
    sprite->ColorizeOutline();
    EXPECT_EQ(s.Pixel(0, 1), 0xFFAABBCCu);
}

}  // namespace

}  // namespace FileTextSpriteTest
