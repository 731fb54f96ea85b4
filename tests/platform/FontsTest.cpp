/*
 * Checks fonts made from a FontRequest by the measures they report and by the pixels they leave on
 * a Surface. The expected names are those of the Liberation fonts and one test copies a DejaVu
 * file, so both must be installed. Ink is whatever differs from the colour the surface was filled
 * with, and the sharing of font files is read from /proc/self/maps, which covers the whole
 * process. The last two tests open one list of requests for a single family, together or one at a
 * time, and compare mappings and drawn pages.
 */
#include "platform/text/Fonts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "platform/video/Surface.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Platform;

// Sets the four values the tests vary and leaves the request's other fields at their defaults. A
// failure is recorded with its text, but null still comes back, so callers assert before use.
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

// The edges are inclusive. Their starting values lie outside any surface, so the first inked pixel
// sets all four. Without ink they stay as they are, and a check such as "right < 12" would pass on
// -1, so it needs a look at the pixel count beside it.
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
            // The whole 32-bit value is compared, alpha included, so the background must be given
            // just as the surface reads it back.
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

// The font files the process has mapped, each with the number of its mappings.
std::map<std::string, int> MappedFontFiles()
{
    std::map<std::string, int> files;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t at = line.find('/');
        if (at == std::string::npos)
            continue;
        const std::string path = line.substr(at);
        // The endings are compared with their case, and a font file under another name, such as
        // "ship1.dat", is not counted. A path has at most one of these endings, so each line of
        // the list counts once.
        for (const char* ending : {".ttf", ".otf", ".ttc", ".pfb"})
            if (path.ends_with(ending))
                ++files[path];
    }
    return files;
}

// The requests of the faces of one family at the sizes and styles the windows ask for.
std::vector<FontRequest> RequestsOfOneFamily()
{
    // The order matters to the callers. Requests 0 to 3 are the plain face at four heights, 4 is
    // the wide one, 5 has no antialiasing, 6 is bold and 7 italic; one test drops the first three
    // and relies on plain faces being left after them.
    std::vector<FontRequest> requests;
    for (int height : {-11, 13, 16, 24}) {
        FontRequest request;
        request.face = "Arial";
        request.height = height;
        requests.push_back(request);
    }
    FontRequest wide;
    wide.face = "Arial";
    wide.height = 16;
    wide.width = 14;
    requests.push_back(wide);
    // From here each request copies the one before, takes back its change and makes one of its
    // own, so the variations do not pile up.
    FontRequest mono = wide;
    mono.width = 0;
    mono.antialiased = false;
    requests.push_back(mono);
    FontRequest bold = mono;
    bold.antialiased = true;
    bold.weight = FontRequest::kBold;
    requests.push_back(bold);
    FontRequest italic = bold;
    italic.weight = FontRequest::kNormal;
    italic.italic = true;
    requests.push_back(italic);
    return requests;
}

std::unique_ptr<Font> Make(const FontRequest& request)
{
    std::string error;
    std::unique_ptr<Font> font = Font::Create(request, error);
    EXPECT_TRUE(font) << error;
    return font;
}

// Every character of the code page from 0x20 up, in rows of 32, in one colour.
std::vector<uint32_t> DrawnCodePage(Font& font)
{
    // There is room for eight rows of 48 pixels and seven are drawn: the last starts at 2 + 6 * 48
    // = 290 of 384, so tall glyphs are not cut at the bottom.
    Surface surface(1200, 8 * 48);
    surface.FillAll(0xFF000000);
    // Row 0 begins at 0x20 and row 6 ends at 0x20 + 6 * 32 + 31 = 0xFF, the last code of the page.
    for (int row = 0; row < 7; ++row) {
        std::string text;
        for (int column = 0; column < 32; ++column)
            text += static_cast<char>(0x20 + row * 32 + column);
        EXPECT_TRUE(font.DrawText(surface, 2, 2 + row * 48, text, 0xFFFFFF));
    }
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

TEST(FontsTest, FacesAreFoundByNameIgnoringCaseAndCourierIsCourierNew)
{
    auto arial = Open("Arial", 16);
    auto upper = Open("ARIAL", 16);
    ASSERT_TRUE(arial && upper);
    EXPECT_EQ(arial->FamilyName(), upper->FamilyName());
    // FamilyName() tells the face that was found, not the one asked for: Liberation Sans, made to
    // the same metrics, stands in for Arial.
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
        // Ascent and descent must be rounded together: rounded apart, they could add up to a pixel
        // more or less than the cell.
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
    // This lets a caller measure text in pieces. Kerning across the join, or rounding once for a
    // whole string, would break the equality.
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
    // Ratios from 1.85 to 2.15 pass, because doubling the average width need not double each
    // letter exactly once widths are rounded to pixels.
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
    // Ends the test when there is no ink, as the edges would then hold only their starting values.
    ASSERT_GT(box.pixels, 50);
    EXPECT_GE(box.left, 10);
    // The last column of the text's advance is 10 + width - 1 and the box's edge is inclusive, so
    // this lets the ink overhang by two pixels.
    EXPECT_LE(box.right, 10 + font->MeasureText("Hello").width + 1);
    EXPECT_GE(box.top, 15);
    EXPECT_LT(box.bottom, 15 + font->Height());

    // Fully covered pixels take the colour itself; the alpha byte stays the target's.
    int solid = 0;
    // The text colour is passed as 0x00FFFF00 and the background's alpha is 0xFF, so a fully
    // covered pixel reads 0xFFFFFF00. Blended edge pixels have other values and are not counted.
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
    // The text starts at column 2 and the clip ends before column 12, so at most ten columns of it
    // can show.
    ASSERT_TRUE(font->DrawText(surface, 2, 5, "WWWWWW", 0xFFFFFF, &clip));
    Box box = InkBox(surface, 0);
    EXPECT_GT(box.pixels, 0);
    EXPECT_LT(box.right, 12);

    // Text hanging over every edge of the surface is cut, not written outside it.
    ASSERT_TRUE(font->DrawText(surface, -8, -6, "Wg", 0xFFFFFF));
    ASSERT_TRUE(font->DrawText(surface, 90, 30, "Wg", 0xFFFFFF));

    Surface::Lock lock;
    // While the surface is locked DrawText answers false. The lock is taken after the other draws,
    // which need the surface free.
    ASSERT_TRUE(surface.LockPixels(lock));
    EXPECT_FALSE(font->DrawText(surface, 0, 0, "x", 0xFFFFFF));
    surface.UnlockPixels();
}

TEST(FontsTest, WindowsCodePageAndBoldAreDrawn)
{
    auto font = Open("Arial", 24);
    auto bold = Open("Arial", 24, FontRequest::kBold);
    ASSERT_TRUE(font && bold);
    // Each call draws on a surface of its own, so counts do not mix. The result of DrawText is not
    // looked at: a refused draw leaves no ink and shows as 0.
    auto inkOf = [](Font& f, std::string_view text) {
        Surface surface(120, 40);
        surface.FillAll(0);
        f.DrawText(surface, 4, 4, text, 0xFFFFFF);
        return InkBox(surface, 0).pixels;
    };
    // 0x80 is the euro sign in Windows-1252, not a control character.
    EXPECT_GT(inkOf(*font, "\x80"), 10);
    // A character without a glyph is often drawn as a question mark; the same ink in both would
    // hint at that.
    EXPECT_NE(inkOf(*font, "\x80"), inkOf(*font, "?"));
    EXPECT_GT(inkOf(*bold, "Cancel"), inkOf(*font, "Cancel"));
    EXPECT_GT(bold->MeasureText("Cancel").width, font->MeasureText("Cancel").width);
}

TEST(FontsTest, FontFilesAreRegisteredUnderAnyName)
{
    KvTest::TempDir dir;
    // The game ships its faces as "data\ship1.dat" and the like.
    std::string copy = dir / "ship1.dat";
    // A real font under a ".dat" name shows that the content decides and not the ending.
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
    // With the add near the start of the test the count is 2 here; the removals take it to 1 and
    // 0, and the third finds nothing left.
    EXPECT_TRUE(RemoveFontFile(copy));
    EXPECT_TRUE(RemoveFontFile(copy));
    EXPECT_FALSE(RemoveFontFile(copy));
    EXPECT_FALSE(RemoveFontFile(dir / "ship2.dat"));
}

TEST(FontsTest, FacesOfOneFileShareOneMappingOfItWhileAnyIsOpen)
{
    // Other tests of this program may keep faces of these files open (shared fonts).
    const std::map<std::string, int> before = MappedFontFiles();
    std::vector<std::unique_ptr<Font>> fonts;
    for (const FontRequest& request : RequestsOfOneFamily())
        fonts.push_back(Make(request));
    // Drawing the whole code page before counting shows the mappings of faces that have been used
    // and not merely opened.
    for (auto& font : fonts) {
        ASSERT_TRUE(font);
        DrawnCodePage(*font);
    }
    const std::map<std::string, int> open = MappedFontFiles();
    std::vector<std::string> opened;
    for (const auto& [path, count] : open) {
        EXPECT_EQ(count, 1) << path << " is mapped once per face";
        // Only files that were not mapped before can be expected to go when this test's faces
        // close.
        if (!before.contains(path))
            opened.push_back(path);
    }
    // The family's regular, bold and italic files, each under several of the faces.
    for (const char* style : {"Regular", "Bold", "Italic"}) {
        // The dot after the style keeps "LiberationSans-Bold." from matching the file of the bold
        // italic face.
        const bool mapped = std::any_of(open.begin(), open.end(), [&](const auto& file) {
            return file.first.find("LiberationSans-" + std::string(style) + ".") != std::string::npos;
        });
        EXPECT_TRUE(mapped) << style;
    }

    // Kept while any face of the file is open: the first regular faces gone, the
    // others still open.
    fonts.erase(fonts.begin(), fonts.begin() + 3);
    for (const std::string& path : opened)
        EXPECT_TRUE(MappedFontFiles().contains(path)) << path;
    fonts.clear();
    const std::map<std::string, int> closed = MappedFontFiles();
    for (const std::string& path : opened)
        EXPECT_FALSE(closed.contains(path)) << path << " is still mapped with no face open";
}

TEST(FontsTest, AFaceDrawsTheSamePixelsAloneAndBesideOtherFacesOfItsFile)
{
    const std::vector<FontRequest> requests = RequestsOfOneFamily();
    std::vector<std::vector<uint32_t>> alone;
    // The font is destroyed at the end of each round, so no other face of this list is open while
    // a page is drawn.
    for (const FontRequest& request : requests) {
        auto font = Make(request);
        ASSERT_TRUE(font);
        alone.push_back(DrawnCodePage(*font));
    }

    std::vector<std::unique_ptr<Font>> together;
    for (const FontRequest& request : requests)
        together.push_back(Make(request));
    // Drawing runs against the order of creation, so state left by the face made last would show
    // as a difference. The test "i-- > 0" visits index 0 too and stops before the unsigned counter
    // is used wrapped.
    for (size_t i = together.size(); i-- > 0;) {
        ASSERT_TRUE(together[i]);
        EXPECT_EQ(DrawnCodePage(*together[i]), alone[i]) << "face " << i << " beside the others";
    }
    // The faces made first gone; the others draw from the same bytes.
    for (size_t i = 0; i < together.size(); i += 2)
        together[i].reset();
    // The odd faces are still open here, so each fresh face is made beside a living one of the
    // same request and must still draw the page it drew alone.
    for (size_t i = 1; i < together.size(); i += 2) {
        auto fresh = Make(requests[i]);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(DrawnCodePage(*fresh), alone[i]) << "face " << i << " made again";
    }
}

}  // namespace
