/*
 * Checks how corporation logos are tinted, scaled and shown, and how the colour list's rows and
 * the colour box show the team colours. The logo tests mostly draw from a one-sprite registry
 * filled by AddTestLogo, whose two masks split the picture into four quarters, and compare sampled
 * pixels with the hand-written Overlay formula. The same kind of logo then goes through the
 * full-size window, the scaled details window and a draw onto a back surface. The last fixture
 * repeats the check on logos loaded from a sample sprite pack. Each logo fixture sets the blit
 * bounds before it draws, because the blended blit checks against them.
 */
#include "screens/community/CorpLogos.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"
#include "screens/community/ColorListItem.h"
#include "screens/community/CorpColorBox.h"
#include "screens/community/CorpDetailsLogoWnd.h"
#include "screens/community/CorpLogoWnd.h"
#include "screens/community/CorpTeamColors.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/draw/DrawList.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace CorpLogos;
using namespace CorpTeamColors;

// The key colour has no alpha byte, so pixels go through Rgb before they are compared with it.
constexpr uint32_t kKey = 0xFF00FF;
constexpr int kW = CorpLogos::kWidth, kH = CorpLogos::kHeight;

uint32_t Rgb(uint32_t pixel)
{
    return pixel & 0xFFFFFF;
}

// The overlay blend the logos are painted with, worked out by hand per channel.
int Overlay(int destination, int tint)
{
    // The two branches meet at 128. A channel of 100 tinted 255 gives 200 and tinted 0 gives 0,
    // while a channel of 200 tinted 0 gives 255 - 110 = 145. Channels of 0 and 255 keep their
    // value under every tint.
    return destination < 128 ? 2 * destination * tint / 255 : 255 - 2 * (255 - destination) * (255 - tint) / 255;
}

// Within two steps per channel: the blend works in floats.
void ExpectNear(uint32_t actual, int red, int green, int blue, const std::string& where)
{
    EXPECT_NEAR(int(actual >> 16 & 0xFF), red, 2) << where;
    EXPECT_NEAR(int(actual >> 8 & 0xFF), green, 2) << where;
    EXPECT_NEAR(int(actual & 0xFF), blue, 2) << where;
}

std::unique_ptr<Brisk::Bitmap> Picture(int width, int height, uint32_t colour)
{
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    bitmap->CreateSurface(width, height, Brisk::SurfaceOptions { .systemMemory = true });
    bitmap->Fill(colour);
    return bitmap;
}

void FillBox(Brisk::Bitmap& bitmap, int left, int top, int right, int bottom, uint32_t colour)
{
    // Right and bottom are exclusive: a box from 0, 0 to 10, 10 covers pixels 0 to 9 both ways.
    bitmap.GetSurface()->Fill(left, top, right - left, bottom - top, colour);
}

TEST(CorpTeamColorTest, EveryIndexGivesItsColourAndEveryOtherGivesWhite)
{
    struct Case {
        int32_t index;
        uint8_t red, green, blue;
    };
    // Index 5 has blue 254, one step away from the key colour 0xFF00FF, so it can be told apart
    // from transparent pixels. The last four rows lie outside the table of 0 to 15 and expect
    // white.
    const Case cases[] = {
        { 0, 105, 63, 25 },
        { 1, 0, 0, 0 },
        { 2, 150, 150, 150 },
        { 3, 255, 255, 255 },
        { 4, 127, 0, 0 },
        { 5, 255, 0, 254 },
        { 6, 127, 0, 255 },
        { 7, 0, 35, 220 },
        { 8, 0, 150, 255 },
        { 9, 0, 200, 225 },
        { 10, 0, 255, 127 },
        { 11, 0, 153, 0 },
        { 12, 127, 255, 0 },
        { 13, 255, 255, 0 },
        { 14, 255, 127, 0 },
        { 15, 255, 0, 0 },
        { 16, 255, 255, 255 },
        { -1, 255, 255, 255 },
        { 1000, 255, 255, 255 },
        { INT32_MIN, 255, 255, 255 },
    };
    for (const Case& c : cases) {
        // The starting values 1, 2, 3 match no expected colour, so a channel that is left
        // unwritten fails the check.
        uint8_t red = 1, green = 2, blue = 3;
        CorpTeamColor(c.index, red, green, blue);
        EXPECT_EQ(red, c.red) << c.index;
        EXPECT_EQ(green, c.green) << c.index;
        EXPECT_EQ(blue, c.blue) << c.index;
        EXPECT_EQ(CorpTeamPixel(c.index), 0xFF000000u | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue) << c.index;
    }
}

TEST(CorpLogoTest, TheArrowsWrapAroundTheTwentyLogos)
{
    struct Case {
        int32_t logo, step, next;
        const char* name;
    };
    const Case cases[] = {
        { 19, 1, 0, "CorpLogo0000" },
        { 0, -1, 19, "CorpLogo0019" },
        { 5, 1, 6, "CorpLogo0006" },
        { 6, -1, 5, "CorpLogo0005" },
    };
    for (const Case& c : cases) {
        // Each case ties the step to the sprite name: one step up from 19 gives 0, whose name pads
        // the number to four digits.
        EXPECT_EQ(StepCorpLogo(c.logo, c.step), c.next) << c.logo << " " << c.step;
        EXPECT_EQ(CorpLogoName(c.next), c.name);
    }
}

// A registry's one logo: the picture grey 100 with a key-coloured corner, the primary
// mask over the left half, the secondary mask over the top half.
void AddTestLogo(Brisk::SpriteRegistry& registry, int number)
{
    // The sprite sits in slot 0 whatever its logo number is. The name links the two, so it is set
    // on the sprite and also entered in the registry's index.
    registry.Resize(1);
    Brisk::Sprite& logo = *registry.At(0);
    logo.SetName(CorpLogoName(number));
    registry.IndexName(CorpLogoName(number), 0);
    auto picture = Picture(kW, kH, 0xFF646464);
    FillBox(*picture, 0, 0, 10, 10, kKey);
    auto primary = Picture(kW, kH, kKey);
    FillBox(*primary, 0, 0, kW / 2, kH, 0xFFFFFFFF);
    auto secondary = Picture(kW, kH, kKey);
    FillBox(*secondary, 0, 0, kW, kH / 2, 0xFFFFFFFF);
    // The order of the frames matters: 0 is the picture, 1 the primary mask and 2 the secondary
    // mask. White marks where a colour is painted and the key colour where it is not.
    logo.AddFrame(picture.release(), false);
    logo.AddFrame(primary.release(), false);
    logo.AddFrame(secondary.release(), false);
}

class CorpLogoDrawing : public ::testing::Test {
protected:
    // This is the last logo, so a step forward wraps to 0, which this registry does not hold.
    static constexpr int kLogo = 19;
    static constexpr uint32_t kOld = 0xFF123456;

    CorpLogoDrawing()
    {
        // The blended blit checks its placement against the screen the display sets.
        Brisk::SetBlitBounds(1024, 768);
        AddTestLogo(registry_, kLogo);
    }

    // Red (15) over yellow (13) on grey 100: the four quarters.
    void ExpectRedOverYellow(const Brisk::Bitmap& surface, int scaleX = 1, int scaleY = 1)
    {
        auto at = [&](int x, int y) { return surface.GetPixel(x / scaleX, y / scaleY); };
        // On grey 100 yellow gives 200, 200, 0. Red painted over that gives 255, 145, 0, but in
        // the opposite order the result would differ, so the first quarter proves the order of
        // painting. Red alone gives 200, 0, 0.
        const int yellow = Overlay(100, 255), dark = Overlay(100, 0);
        ExpectNear(at(60, 60), Overlay(yellow, 255), Overlay(yellow, 0), Overlay(dark, 0), "both masks: primary on top");
        ExpectNear(at(200, 60), yellow, yellow, dark, "secondary only");
        ExpectNear(at(60, 240), Overlay(100, 255), dark, dark, "primary only");
        ExpectNear(at(200, 240), 100, 100, 100, "no mask");
    }

    // The registry is declared before the service that installs it, so it is destroyed after the
    // service has let go of it.
    Brisk::SpriteRegistry registry_;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed_ { registry_ };
};

// The corner sampled at the end lies under both masks and still shows the key colour: its channels
// are 255, 0 and 255, which the overlay leaves unchanged.
TEST_F(CorpLogoDrawing, TheSecondaryThenThePrimaryColourArePaintedOverThePicture)
{
    auto surface = Picture(kW, kH, kOld);
    ASSERT_TRUE(DrawCorpLogo(&registry_, *surface, kLogo, 15, 13));
    ExpectRedOverYellow(*surface);
    // The picture is copied as it is, key colour included.
    EXPECT_EQ(Rgb(surface->GetPixel(3, 3)), kKey);
}

TEST_F(CorpLogoDrawing, AMissingLogoLeavesThePictureAsItWas)
{
    auto surface = Picture(kW, kH, kOld);
    // Logo 0 is a valid number without a sprite here, and 20 is past the last logo. Both must fail
    // before a pixel is written, which the three sampled points confirm.
    EXPECT_FALSE(DrawCorpLogo(&registry_, *surface, 0, 15, 13));
    EXPECT_FALSE(DrawCorpLogo(&registry_, *surface, 20, 15, 13));
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 125, 150 }, { 249, 299 } })
        EXPECT_EQ(surface->GetPixel(x, y), kOld);
}

TEST_F(CorpLogoDrawing, ALogoWithAFrameMissingIsNotDrawn)
{
    // The bitmap is owned by this pointer from here on and is freed when the test ends, while the
    // sprite's slot for the secondary mask becomes null.
    const std::unique_ptr<Brisk::Bitmap> taken(registry_.At(0)->GetFrame(2));
    registry_.At(0)->ReplaceFrame(2, nullptr);
    auto surface = Picture(kW, kH, kOld);
    // The picture and the primary mask are still there, so the logo must be refused as a whole
    // rather than drawn in part.
    EXPECT_FALSE(DrawCorpLogo(&registry_, *surface, kLogo, 15, 13));
    EXPECT_EQ(surface->GetPixel(200, 240), kOld);
}

TEST(CorpLogoWithoutRegistry, NothingIsDrawn)
{
    auto surface = Picture(kW, kH, 0xFF123456);
    EXPECT_FALSE(DrawCorpLogo(nullptr, *surface, 0, 15, 13));
    EXPECT_EQ(surface->GetPixel(100, 100), 0xFF123456u);
}

TEST_F(CorpLogoDrawing, TheFullSizeLogoKeepsItsPictureWhenTheNextLogoIsMissing)
{
    CorpLogoWnd wnd(510, 126, &registry_);
    EXPECT_EQ(wnd.GetWidth(), kW);
    EXPECT_EQ(wnd.GetHeight(), kH);
    ASSERT_TRUE(wnd.ShowLogo(kLogo, 15, 13));
    ExpectRedOverYellow(*wnd.GetPicture());
    // The step from 19 gives logo 0, which is missing. The window reports the failure and goes on
    // showing red over yellow instead of the new colours.
    EXPECT_FALSE(wnd.ShowLogo(StepCorpLogo(kLogo, 1), 2, 2));
    ExpectRedOverYellow(*wnd.GetPicture());
}

TEST_F(CorpLogoDrawing, TheDetailsLogoIsTheLogoScaledToAQuarterWithNothingOfTheLastOneLeft)
{
    CorpDetailsLogoWnd wnd(98, 138, &registry_);
    // Before its first logo the details picture holds the key colour, so nothing of it would be
    // seen.
    EXPECT_EQ(Rgb(wnd.GetPicture().GetPixel(60, 75)), kKey);
    ASSERT_TRUE(wnd.ShowLogo(kLogo, 15, 13));
    // 250 x 300 into 120 x 150: a point of the logo at (x, y) lands near (x / 2.08, y / 2).
    const Brisk::Bitmap& picture = wnd.GetPicture();
    // Takes logo coordinates and samples the scaled picture: (200, 60) becomes (96, 30) and (60,
    // 240) becomes (28, 120).
    auto at = [&](int x, int y) { return picture.GetPixel(x * 120 / kW, y * 150 / kH); };
    const int yellow = Overlay(100, 255), dark = Overlay(100, 0);
    ExpectNear(at(200, 60), yellow, yellow, dark, "secondary only");
    ExpectNear(at(60, 240), Overlay(100, 255), dark, dark, "primary only");
    ExpectNear(at(200, 240), 100, 100, 100, "no mask");
    EXPECT_EQ(Rgb(picture.GetPixel(1, 1)), kKey);

    // A second logo with a transparent right half: the first one must not show there.
    registry_.At(0)->GetFrame(0)->GetSurface()->Fill(kW / 2, 0, kW / 2, kH, kKey);
    ASSERT_TRUE(wnd.ShowLogo(kLogo, 15, 13));
    // This point is under neither mask, so grey 100 here would be left over from the first
    // drawing.
    EXPECT_EQ(Rgb(at(200, 240)), kKey);
    ExpectNear(at(60, 240), Overlay(100, 255), dark, dark, "primary only");

    // Logo 3 is not in the registry, so the transparent right half and the red left half both have
    // to stay.
    EXPECT_FALSE(wnd.ShowLogo(3, 1, 1));
    EXPECT_EQ(Rgb(at(200, 240)), kKey);
    ExpectNear(at(60, 240), Overlay(100, 255), dark, dark, "kept");
}

// The register's details logo as the screen shows it: attached in a window list and
// drawn, it stands on the screen where it is placed, the logo scaled into it.
class CorpLogoOnScreen : public UiTest::WindowFixture {
protected:
    static constexpr int kLogo = 7;

    CorpLogoOnScreen() : WindowFixture(1024, 768)
    {
        Brisk::SetBlitBounds(1024, 768);
        AddTestLogo(registry_, kLogo);
    }
    ~CorpLogoOnScreen() override
    {
        // The body of the destructor runs before the members are destroyed, so the earlier back
        // surface is put back while back_ still exists.
        Brisk::SetBackSurface(saved_);
        Brisk::SetBlitBounds(0, 0);
    }

    Brisk::SpriteRegistry registry_;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed_ {registry_};
    Platform::Surface back_ {1024, 768};
    // Read while the fixture is built, before the test installs its own surface.
    Platform::Surface* saved_ = Brisk::GetBackSurface();
};

TEST_F(CorpLogoOnScreen, TheDetailsLogoShowsWhereItStands)
{
    Brisk::SetBackSurface(&back_);
    auto* logo = new CorpDetailsLogoWnd(98, 138, &registry_);
    manager_.List().Add(logo, false);
    logo->OnAttached();
    // As the register shows a corporation's details: hidden until they come.
    logo->SetHidden(true, true);
    manager_.List().Update(0.0);
    manager_.List().DrawAll();
    // The logo is drawn into the window's picture while the window is still hidden, and is shown
    // afterwards.
    ASSERT_TRUE(logo->ShowLogo(kLogo, 15, 13));
    logo->SetHidden(false, true);
    manager_.List().Update(0.0);
    // Clearing the screen means the pixels checked below come from the second draw alone, and
    // gives the key-coloured corner a known 0 to leave in place.
    back_.FillAll(0);
    manager_.List().DrawAll();
    // A point of the logo without a mask, (200, 240) of 250 x 300, lands near (96, 120)
    // of the 120 x 150 picture.
    ExpectNear(back_.Pixel(98 + 96, 138 + 120), 100, 100, 100, "the logo's grey on the screen");
    // The key-coloured corner leaves the screen as it was.
    EXPECT_EQ(Rgb(back_.Pixel(98, 138)), 0u);
    logo->Close();
    manager_.List().Update(0.0);
}

// A colour-list row and the colour box that copies its swatch.
class ColorRows : public ::testing::Test {
protected:
    // The skin is 30 by 8, smaller than a row, so a row has to stretch it. Its two frames are the
    // plain and the lit state.
    UiTest::SkinRegistry skins_ { { { .name = ColorListItem::kHighlightSkin, .frames = 2, .width = 30, .height = 8 } } };
};

TEST_F(ColorRows, TheSwatchIsTheColourWithADarkEdgeRightAndBelowOnTheKey)
{
    // Index 5 is the colour nearest the key colour, and 16 is outside the table and gives white.
    for (int32_t index : { 0, 5, 15, 16 }) {
        ColorListItem row(index);
        const Brisk::Bitmap& swatch = *row.GetSwatch();
        ASSERT_EQ(swatch.Width(), 60);
        ASSERT_EQ(swatch.Height(), 11);
        const uint32_t colour = Rgb(CorpTeamPixel(index)), edge = Rgb(ColorListItem::kEdgeColor);
        struct Point {
            int x, y;
            uint32_t expected;
        };
        // The points pin down the borders: the colour fills columns 2 to 56 and rows 1 to 7, the
        // edge is column 57 and row 8, and what lies beyond stays key-coloured.
        const Point points[] = {
            { 0, 0, kKey },
            { 1, 1, kKey },
            { 2, 0, kKey },
            { 2, 1, colour },
            { 56, 7, colour },
            { 57, 1, edge },
            { 2, 8, edge },
            { 57, 8, edge },
            { 58, 1, kKey },
            { 2, 9, kKey },
            { 59, 10, kKey },
            { 30, 4, colour },
        };
        for (const Point& p : points)
            EXPECT_EQ(Rgb(swatch.GetPixel(p.x, p.y)), p.expected) << index << " at " << p.x << "," << p.y;
    }
}

TEST_F(ColorRows, TheRowCarriesItsPartsAndLightsWhileHighlighted)
{
    ColorListItem row(7);
    EXPECT_EQ(row.GetWidth(), 60);
    EXPECT_EQ(row.GetHeight(), 11);
    // The skin is stretched over the whole row.
    EXPECT_EQ(row.GetHighlight().GetWidth(), 60);
    EXPECT_EQ(row.GetHighlight().GetHeight(), 11);
    row.SetX(100);
    row.SetY(40);
    EXPECT_EQ(row.GetHighlight().GetX(), 100);
    EXPECT_EQ(row.GetHighlight().GetY(), 40);
    EXPECT_EQ(row.GetSwatchSprite().GetX(), 100);
    // The swatch stands one pixel below the top of its row, so a row at 40 puts it at 41, while
    // the highlight follows the row exactly.
    EXPECT_EQ(row.GetSwatchSprite().GetY(), 41);
    EXPECT_EQ(row.GetHighlight().GetCurrentFrame(), 0);
    row.SetHighlighted(true);
    EXPECT_EQ(row.GetHighlight().GetCurrentFrame(), 1);
    row.SetHighlighted(false);
    EXPECT_EQ(row.GetHighlight().GetCurrentFrame(), 0);
}

TEST_F(ColorRows, TheColourBoxShowsTheLastRowItWasGiven)
{
    CorpColorBox box(10, 20);
    // The reference is taken once, before any row is shown, so ShowRow has to paint into this same
    // bitmap for the later checks to see it.
    const Brisk::Bitmap& picture = *box.GetPicture();
    ASSERT_EQ(picture.Width(), 64);
    ASSERT_EQ(picture.Height(), 12);
    EXPECT_EQ(Rgb(picture.GetPixel(10, 4)), kKey);
    // The second pass shows that colour 15 replaces colour 7. The box is 64 by 12, larger than the
    // 60 by 11 swatch, so its far corner must stay key-coloured.
    for (int32_t index : { 7, 15 }) {
        const ColorListItem row(index);
        box.ShowRow(row);
        EXPECT_EQ(Rgb(picture.GetPixel(10, 4)), Rgb(CorpTeamPixel(index))) << index;
        EXPECT_EQ(Rgb(picture.GetPixel(57, 8)), Rgb(ColorListItem::kEdgeColor)) << index;
        for (const auto& [x, y] : { std::pair { 0, 0 }, { 58, 4 }, { 63, 11 }, { 10, 10 } })
            EXPECT_EQ(Rgb(picture.GetPixel(x, y)), kKey) << index << " at " << x << "," << y;
    }
}

// The sample installation's logos, read from its sprite pack.
class SampleCorpLogos : public ::testing::Test {
protected:
    void SetUp() override
    {
        Brisk::SetBlitBounds(1024, 768);
        // The pack has to be written before the registry can load it. The errors are checked as
        // well, so a load that succeeds but reports a problem stops the test here.
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        ASSERT_TRUE(registry_.LoadPack(nullptr));
        ASSERT_TRUE(host_.errors.empty()) << host_.errors.front();
    }

    KvTest::TempDir folder_ { true };
    UiTest::RecordingGraphicsHost host_;
    Brisk::SpriteRegistry registry_;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed_ { registry_ };
};

TEST_F(SampleCorpLogos, TheFirstAndLastLogoAndTheRowSkinAreThereAndDrawInTheirColours)
{
    for (int32_t logo : { 0, CorpLogos::kCount - 1 }) {
        const Brisk::Sprite* sprite = registry_.Find(CorpLogoName(logo));
        ASSERT_TRUE(sprite) << logo;
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(sprite->GetFrame(frame)) << logo;
            EXPECT_EQ(sprite->GetFrame(frame)->Width(), kW);
            EXPECT_EQ(sprite->GetFrame(frame)->Height(), kH);
        }
    }
    ASSERT_TRUE(registry_.Find(ColorListItem::kHighlightSkin));
    EXPECT_EQ(registry_.Find(ColorListItem::kHighlightSkin)->FrameCount(), 2u);

    // The sample shield: face grey 150 under the primary mask, emblem grey 200 under
    // both masks at the centre, key colour outside.
    for (int32_t logo : { StepCorpLogo(0, -1), StepCorpLogo(19, 1) }) {
        // A new window for each logo, so a failed draw cannot pass on the picture of the one
        // before. The loop visits 19 first and then 0.
        CorpLogoWnd wnd(91, 77, &registry_);
        ASSERT_TRUE(wnd.ShowLogo(logo, 8, 14)) << logo;
        const Brisk::Bitmap& picture = *wnd.GetPicture();
        // Grey 150 under light blue 0, 150, 255 gives 45, 169, 255.
        ExpectNear(picture.GetPixel(35, 35), Overlay(150, 0), Overlay(150, 150), Overlay(150, 255), "face in light blue");
        // The secondary orange turns grey 200 into 255, 200, 145. The primary light blue is then
        // laid over that and gives 255, 210, 255.
        const int r = Overlay(200, 255), g = Overlay(200, 127), b = Overlay(200, 0);
        ExpectNear(picture.GetPixel(logo == 0 ? 95 : 125, 150), Overlay(r, 0), Overlay(g, 150), Overlay(b, 255), "emblem");
        EXPECT_EQ(Rgb(picture.GetPixel(5, 5)), kKey);
    }
}

} // namespace
