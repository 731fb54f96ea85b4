/*
 * Checks how text is measured, aligned, clipped and drawn, and how fonts are shared between equal
 * requests. The tests take a font from a helper, let the layout code measure a box or draw through
 * a pixel target onto a surface, and then read the surface back. Expected widths come from the
 * font's own measurement, so they hold for whatever glyph widths the installed face has. Line
 * heights are exact, 16 pixels for a font asked for at height 16.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/video/Surface.h"

namespace {

using namespace Platform;

// A failed load is recorded with its error text, but the null font is still returned, because
// EXPECT does not end the function. The tests that measure and align stop on it with ASSERT_TRUE.
std::shared_ptr<Font> Arial(int height)
{
    FontRequest request;
    request.face = "Arial";
    request.height = height;
    std::string error;
    auto font = Font::Shared(request, error);
    EXPECT_TRUE(font) << error;
    return font;
}

// The target points into the surface's own pixel rows, so the surface must outlive it.
PixelTarget TargetOf(Surface& surface)
{
    return PixelTarget{surface.Row(0), surface.Pitch(), surface.Width(), surface.Height()};
}

// Columns and rows that hold ink.
struct Ink {
    // The start values lie outside any surface here, so the first inked pixel replaces all four.
    // Without ink, left stays at 1 << 30 and right at -1.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Ink InkOf(const Surface& surface, uint32_t background)
{
    Ink ink;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != background) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(TextLayoutTest, MeasuringFollowsLinesWordBreakAndSingleLine)
{
    auto font = Arial(16);
    ASSERT_TRUE(font);
    // The width of the whole text on one line is the breaking point: a box exactly this wide keeps
    // one line, one pixel less moves the last word to a second.
    const int one = font->MeasureText("alpha beta gamma").width;
    struct Case {
        const char* text;
        uint32_t format;
        int boxWidth;
        int lines;
    } cases[] = {
        {"alpha beta gamma", TextFormat::kNoPrefix, 40, 1},
        {"alpha beta gamma", TextFormat::kWordBreak, one, 1},
        {"alpha beta gamma", TextFormat::kWordBreak, one - 1, 2},
        {"alpha beta gamma", TextFormat::kWordBreak, 10, 3},  // words wider than the box stay whole
        {"alpha\nbeta\r\ngamma", TextFormat::kNoPrefix, 500, 3},
        {"alpha\nbeta", TextFormat::kSingleLine | TextFormat::kWordBreak, 10, 1},
        {"alpha\n", TextFormat::kNoPrefix, 500, 1},
        {"\n\nx", TextFormat::kNoPrefix, 500, 3},
    };
    for (const Case& c : cases) {
        // The box starts away from zero, so a result that forgot the origin would differ. Three
        // lines give height 48 and bottom 7 + 48 = 55.
        TextBox box{5, 7, 5 + c.boxWidth, 300};
        int height = TextLayout::Measure(*font, c.text, box, c.format);
        EXPECT_EQ(height, c.lines * 16) << c.text << " in " << c.boxWidth;
        EXPECT_EQ(box.bottom, 7 + c.lines * 16) << c.text;
        EXPECT_EQ(box.left, 5);
    }
    // Empty text has no line at all: the box shrinks to its own left top corner.
    TextBox box{0, 0, 10, 10};
    EXPECT_EQ(TextLayout::Measure(*font, "", box, 0), 0);
    EXPECT_EQ(box.right, 0);
    EXPECT_EQ(box.bottom, 0);

    // The widest line sets the right edge, here the middle one, not the last.
    TextBox wide{3, 0, 1000, 100};
    TextLayout::Measure(*font, "ab\nabcdef\nabc", wide, 0);
    EXPECT_EQ(wide.right, 3 + font->MeasureText("abcdef").width);
}

TEST(TextLayoutTest, AlignmentPlacesEachLineAndDrawingStaysInTheBox)
{
    auto font = Arial(16);
    ASSERT_TRUE(font);
    const int textWidth = font->MeasureText("Cancel").width;
    struct Case {
        uint32_t format;
        // The box is 200 wide from 20 to 220. A text 50 wide would start at 20, 95 or 170.
        int expectedLeft;
    } cases[] = {{TextFormat::kLeft, 20}, {TextFormat::kCenter, 20 + (200 - textWidth) / 2}, {TextFormat::kRight, 220 - textWidth}};
    for (const Case& c : cases) {
        Surface surface(240, 40);
        surface.FillAll(0);
        TextBox box{20, 10, 220, 30};
        EXPECT_EQ(TextLayout::Draw(*font, TargetOf(surface), "Cancel", box, c.format, 0xFFFFFF), 16);
        Ink ink = InkOf(surface, 0);
        // Ink need not begin exactly at the pen position, since a glyph has its own side bearing;
        // hence the two pixels of slack.
        EXPECT_NEAR(ink.left, c.expectedLeft, 2) << c.format;
        EXPECT_LE(ink.right, c.expectedLeft + textWidth + 1);
        EXPECT_GE(ink.top, 10);
    }
    // Text longer than the box is cut at its edges.
    Surface surface(240, 60);
    surface.FillAll(0);
    // At 10 pixels high the box cuts even the first 16-pixel line, and the second would start at
    // 26, below its bottom.
    TextBox box{20, 10, 60, 20};
    TextLayout::Draw(*font, TargetOf(surface), "WWWWWWWWWW\nWWWW", box, TextFormat::kNoPrefix, 0xFFFFFF);
    Ink ink = InkOf(surface, 0);
    EXPECT_GE(ink.left, 20);
    EXPECT_LT(ink.right, 60);
    EXPECT_LT(ink.bottom, 20);
}

TEST(TextLayoutTest, SharedFontsAreKeptPerRequest)
{
    auto a = Arial(16);
    auto b = Arial(16);
    auto c = Arial(17);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    FontRequest bold;
    // The face name matches without regard to case: with normal weight this request yields the
    // same font as "Arial", with bold weight another one.
    bold.face = "ARIAL";
    bold.height = 16;
    bold.weight = FontRequest::kBold;
    std::string error;
    EXPECT_NE(Font::Shared(bold, error).get(), a.get());
    bold.weight = FontRequest::kNormal;
    EXPECT_EQ(Font::Shared(bold, error).get(), a.get());

    // A shared font, its glyphs long cached, draws exactly what a new font draws.
    auto fresh = Font::Create(bold, error);
    ASSERT_TRUE(fresh);
    Surface warm(200, 40), cached(200, 40), plain(200, 40);
    TextBox warmBox{0, 0, 200, 40};
    // This first drawing puts the glyphs to use in another colour and place. The comparison below
    // then shows that neither carries over into later drawings.
    TextLayout::Draw(*a, TargetOf(warm), "Cargo hold, 12 \x80", warmBox, TextFormat::kNoPrefix, 0xFFFFFF);
    // Both surfaces get the same background that is not black, so blended glyph edges are compared
    // as well.
    cached.FillAll(0xFF203040);
    plain.FillAll(0xFF203040);
    TextBox box{3, 4, 200, 40};
    TextLayout::Draw(*a, TargetOf(cached), "Cargo hold, 12 \x80", box, TextFormat::kNoPrefix, 0xFFEE00);
    TextLayout::Draw(*fresh, TargetOf(plain), "Cargo hold, 12 \x80", box, TextFormat::kNoPrefix, 0xFFEE00);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            differing += cached.Pixel(x, y) != plain.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
