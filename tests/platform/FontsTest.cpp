#include "platform/Fonts.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "platform/Surface.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Platform;

std::unique_ptr<Font> Open(const std::string& face, int height, int weight = FontRequest::kNormal, int width = 0)
{
    FontRequest request;
    request.face = face;
    request.height = height;
    request.weight = weight;
    request.width = width;
    std::string error;
    std::unique_ptr<Font> font = Font::Create(request, error);
    EXPECT_TRUE(font) << error;
    return font;
}

struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    int pixels = 0;
};

// Where the surface differs from its background colour.
Box InkBox(const Surface& surface, uint32_t background)
{
    Box box;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.Pixel(x, y) == background)
                continue;
            ++box.pixels;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

TEST(FontsTest, FacesAreFoundByNameIgnoringCaseAndCourierIsCourierNew)
{
    auto arial = Open("Arial", 16);
    auto upper = Open("ARIAL", 16);
    ASSERT_TRUE(arial && upper);
    EXPECT_EQ(arial->FamilyName(), upper->FamilyName());
    EXPECT_EQ(arial->FamilyName(), "Liberation Sans");

    auto courier = Open("courier", 16);
    auto courierNew = Open("Courier New", 16);
    ASSERT_TRUE(courier && courierNew);
    EXPECT_EQ(courier->FamilyName(), courierNew->FamilyName());
    EXPECT_EQ(courier->FamilyName(), "Liberation Mono");

    auto sans = Open("sans-serif", 16);
    ASSERT_TRUE(sans);
    EXPECT_FALSE(sans->FamilyName().empty());
}

TEST(FontsTest, PositiveHeightIsTheCellAndNegativeTheCharacterHeight)
{
    for (int height : {8, 13, 16, 24, 40}) {
        auto font = Open("Arial", height);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->Height(), height);
        EXPECT_EQ(font->Ascent() + font->Descent(), height);
        EXPECT_GT(font->Ascent(), font->Descent());
    }
    // An em of 11 pixels has a taller cell, as Windows reports for "-11".
    auto em = Open("Arial", -11);
    ASSERT_TRUE(em);
    EXPECT_GT(em->Height(), 11);
    EXPECT_LE(em->Height(), 14);
}

TEST(FontsTest, ExtentsAddUpAndFollowTheWidthRequest)
{
    auto font = Open("Arial", 16);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->MeasureText("").width, 0);
    EXPECT_EQ(font->MeasureText("Cancel").height, 16);
    EXPECT_EQ(font->MeasureText("Can").width + font->MeasureText("cel").width, font->MeasureText("Cancel").width);
    EXPECT_GT(font->MeasureText("WWWW").width, font->MeasureText("iiii").width);

    auto mono = Open("Courier New", 16);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->MeasureText("WWWW").width, mono->MeasureText("iiii").width);

    // Asking for twice the average width draws the same text about twice as wide.
    auto wide = Open("Arial", 16, FontRequest::kNormal, font->AverageCharWidth() * 2);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->AverageCharWidth(), font->AverageCharWidth() * 2);
    double ratio = static_cast<double>(wide->MeasureText("Looking for game updates").width) / font->MeasureText("Looking for game updates").width;
    EXPECT_NEAR(ratio, 2.0, 0.15);
}

TEST(FontsTest, TextIsDrawnInItsColourWithinItsCell)
{
    auto font = Open("Arial", 20);
    ASSERT_TRUE(font);
    Surface surface(200, 60);
    const uint32_t background = 0xFF102030;
    surface.FillAll(background);
    ASSERT_TRUE(font->DrawText(surface, 10, 15, "Hello", 0xFFFF00));

    Box box = InkBox(surface, background);
    ASSERT_GT(box.pixels, 50);
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 10 + font->MeasureText("Hello").width + 1);
    EXPECT_GE(box.top, 15);
    EXPECT_LT(box.bottom, 15 + font->Height());

    // Fully covered pixels take the colour itself; the alpha byte stays the target's.
    int solid = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            solid += surface.Pixel(x, y) == 0xFFFFFF00u;
    EXPECT_GT(solid, 20);
}

TEST(FontsTest, ClippingAndBusySurfacesAreRespected)
{
    auto font = Open("Arial", 20);
    ASSERT_TRUE(font);
    Surface surface(100, 40);
    surface.FillAll(0);
    ClipRect clip{0, 0, 12, 40};
    ASSERT_TRUE(font->DrawText(surface, 2, 5, "WWWWWW", 0xFFFFFF, &clip));
    Box box = InkBox(surface, 0);
    EXPECT_GT(box.pixels, 0);
    EXPECT_LT(box.right, 12);

    // Text hanging over every edge of the surface is cut, not written outside it.
    ASSERT_TRUE(font->DrawText(surface, -8, -6, "Wg", 0xFFFFFF));
    ASSERT_TRUE(font->DrawText(surface, 90, 30, "Wg", 0xFFFFFF));

    Surface::Lock lock;
    ASSERT_TRUE(surface.LockPixels(lock));
    EXPECT_FALSE(font->DrawText(surface, 0, 0, "x", 0xFFFFFF));
    surface.UnlockPixels();
}

TEST(FontsTest, WindowsCodePageAndBoldAreDrawn)
{
    auto font = Open("Arial", 24);
    auto bold = Open("Arial", 24, FontRequest::kBold);
    ASSERT_TRUE(font && bold);
    auto inkOf = [](Font& f, std::string_view text) {
        Surface surface(120, 40);
        surface.FillAll(0);
        f.DrawText(surface, 4, 4, text, 0xFFFFFF);
        return InkBox(surface, 0).pixels;
    };
    // 0x80 is the euro sign in Windows-1252, not a control character.
    EXPECT_GT(inkOf(*font, "\x80"), 10);
    EXPECT_NE(inkOf(*font, "\x80"), inkOf(*font, "?"));
    EXPECT_GT(inkOf(*bold, "Cancel"), inkOf(*font, "Cancel"));
    EXPECT_GT(bold->MeasureText("Cancel").width, font->MeasureText("Cancel").width);
}

TEST(FontsTest, FontFilesAreRegisteredUnderAnyName)
{
    KvTest::TempDir dir;
    // The game ships its faces as "data\ship1.dat" and the like.
    std::string copy = dir / "ship1.dat";
    KvTest::WriteFile(copy, KvTest::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_TRUE(AddFontFile(copy));
    KvTest::WriteFile(dir / "ship2.dat", "not a font");
    EXPECT_FALSE(AddFontFile(dir / "ship2.dat"));
    EXPECT_FALSE(AddFontFile(dir / "missing.dat"));
    // Without a wait on the pipe.
    for (const KvTest::NonRegular kind : KvTest::kNonRegularKinds) {
        KvTest::MakeNonRegular(dir / "ship3.dat", kind);
        EXPECT_FALSE(AddFontFile(dir / "ship3.dat")) << KvTest::NameOf(kind);
        std::filesystem::remove(dir / "ship3.dat");
    }

    // Registrations are counted: two adds need two removals, then removal fails.
    EXPECT_TRUE(AddFontFile(copy));
    EXPECT_TRUE(RemoveFontFile(copy));
    EXPECT_TRUE(RemoveFontFile(copy));
    EXPECT_FALSE(RemoveFontFile(copy));
    EXPECT_FALSE(RemoveFontFile(dir / "ship2.dat"));
}

}  // namespace
