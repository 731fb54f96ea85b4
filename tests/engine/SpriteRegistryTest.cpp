#include "engine/draw/SpriteRegistry.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteDefs.h"
#include "engine/gfx/Bitmap.h"
#include "platform/video/Surface.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Brisk::Sprite;
using Brisk::SpriteDefFile;
using Brisk::SpriteRegistry;

TEST(SpriteDefFileTest, EntriesTheirLayoutsPathsAndHotSpots)
{
    const std::string text =
        "; comment\n"
        "SPRITE Big\n"
        "mem 1\n"
        "n 4X2\n"
        "img a\n"
        "file grid/sheet one.png\tignored\n"
        "hot 16,8\n"
        "Sprite two\r\n"
        "mem 0\r\n"
        "n 2\r\n"
        "x y\r\n"
        "file a.png\r\n"
        "hot 3,4\r\n"
        "x y\r\n"
        "file b.png\r\n"
        "hot junk\r\n"
        "notsprite x\n"
        "sprite\n";
    EXPECT_EQ(SpriteDefFile::CountEntries(text), 3);
    const std::vector<Brisk::SpriteDef> defs = SpriteDefFile::Parse(text);
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs[0].name, "Big");
    EXPECT_EQ(defs[0].memoryFlag, 1);
    EXPECT_TRUE(defs[0].grid);
    EXPECT_EQ(defs[0].FrameTotal(), 8);
    ASSERT_EQ(defs[0].frames.size(), 1u);  // one path group for the whole grid
    EXPECT_EQ(defs[0].frames[0].path, "grid/sheet one.png");
    EXPECT_EQ(defs[0].frames[0].hotX, 16);
    EXPECT_EQ(defs[0].frames[0].hotY, 8);
    EXPECT_EQ(defs[1].name, "two");
    EXPECT_FALSE(defs[1].grid);
    ASSERT_EQ(defs[1].frames.size(), 2u);
    EXPECT_EQ(defs[1].frames[1].path, "b.png");
    EXPECT_EQ(defs[1].frames[1].hotX, 3);  // a hot spot that does not parse keeps the last one
    EXPECT_EQ(defs[1].frames[1].hotY, 4);
    EXPECT_LT(defs[1].frames[0].position, defs[1].frames[1].position);
    EXPECT_EQ(defs[2].name, "");  // an entry cut short by the end of the text
    EXPECT_EQ(defs[2].FrameTotal(), 0);
}

TEST(SpriteDefFileTest, DamagedEntriesStayBounded)
{
    struct Case {
        std::string text;
        int64_t frames;
    };
    const Case cases[] = {
        {"sprite a\nm 0\nn 2000000000\nx y\nf a.png\nh 1,1\n", 1},  // a count past the text ends with it
        {"sprite a\nm 0\nn -5\nx y\nf a.png\nh 1,1\n", 0},
        {"sprite a\nm 0\nn 99999999999x99999999999\nx y\nf a.png\n", int64_t(INT32_MAX) * INT32_MAX},
        {"sprite a\nm 0\nn 0x3\nx y\nf a.png\n", 0},
        {"sprite a\nm\nn\n", 0},
        {"sprite a\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpriteDefFile::Parse(c.text).at(0).FrameTotal(), c.frames) << c.text;
}

TEST(SpriteDefFileTest, LinesLongerThan511AreReadAsSeveral)
{
    const std::string longName(600, 'n');
    // The name line is cut after 511 characters; the rest becomes the memory line.
    const std::string text = "sprite " + longName + "\nmem 1\n";
    const std::vector<Brisk::SpriteDef> defs = SpriteDefFile::Parse(text);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].name.size(), 511u - 7u);
    EXPECT_EQ(defs[0].memoryFlag, 0);  // "nnn..." has no second token
}

// The sample definitions: seven general entries, then the profile's badges (five
// frames), its cups (three) and three trophy stacks, and the ship status screen's 74
// module icons, then the character screens' eight
// skins and 26 portraits (Portrait0003 is one of the general entries), four of them
// with five overlay layers and the others with one, then the corporation colour
// lists' row skin of two frames and five logos (0, 5, 7, 14 and 19) of three, the galaxy
// map's icon sheet (one grid), then the 41 labelled skins of the front end, the
// toolkit and the screens with 133 frames and the fireworks' particle of one, then
// the pictures of the heads-up display, the chat bar and the space view's objects and
// effects (89 sprites of 157 frames); each frame a path line of its own.
constexpr int32_t kSampleSprites = 7 + 6 + 8 + 26 + 1 + 5 + 1 + 41 + 1 + 89;
constexpr int kSamplePathLines = 9 + 5 + 3 + 3 + 74 + 1 + 24 + 4 * 5 + 22 + 2 + 5 * 3 + 1 + 133 + 1 + 157;

class SpriteRegistryTest : public ::testing::Test {
protected:
    SpriteRegistryTest() : dir(true) { EXPECT_TRUE(KvTest::WriteSampleInstall()); }

    KvTest::TempDir dir;
    KvTest::TestHost host;
};

TEST_F(SpriteRegistryTest, TheSampleDefinitionsLoadWithProgress)
{
    KvTest::LoadRecorder recorder;
    SpriteRegistry registry;
    registry.LoadDefs("sprites.def", false);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(registry.Loaded(), 1);
    EXPECT_EQ(registry.Count(), kSampleSprites);

    const Sprite* ship = registry.Find("ShipScout");
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->FrameCount(), 32u);
    for (size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(ship->GetFrame(int32_t(i))->Width(), 32);
        EXPECT_EQ(ship->GetFrame(int32_t(i))->HotSpotX(), 16);
    }
    // Frame 9 is row 1, column 1 of the sheet: key colour in its corner.
    EXPECT_EQ(ship->GetFrame(9)->GetPixel(0, 0) & 0xFFFFFF, 0xFF00FFu);
    EXPECT_FALSE(ship->GetFrame(9)->Backup().empty());  // kept to restore lost surfaces

    const Sprite* explosion = registry.Find("Explosion");  // "SPRITE" and "4X1"
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->FrameCount(), 4u);
    EXPECT_EQ(explosion->GetFrame(3)->HotSpotY(), 8);

    // Two entries named ButtonOk: the later one answers, both stay.
    EXPECT_EQ(registry.IndexOf("ButtonOk"), 6);
    EXPECT_EQ(registry.Find("ButtonOk")->FrameCount(), 1u);
    EXPECT_EQ(registry.At(1)->GetName(), "ButtonOk");
    ASSERT_EQ(registry.At(1)->FrameCount(), 3u);
    EXPECT_EQ(registry.At(1)->GetFrame(1)->Width(), 64);  // "button over.tga", a path with a blank
    EXPECT_TRUE(registry.At(1)->GetFrame(0)->HasPerPixelAlpha());

    // One progress value and one pump per path line, rising, below 0.7.
    EXPECT_EQ(recorder.pumps, kSamplePathLines);
    ASSERT_EQ(recorder.progress.size(), size_t(kSamplePathLines));
    EXPECT_TRUE(std::is_sorted(recorder.progress.begin(), recorder.progress.end()));
    EXPECT_GT(recorder.progress.front(), 0.0f);
    EXPECT_LE(recorder.progress.back(), 0.7f);
}

// The sample skins that windows stretch behind their controls, type into, label or
// slide a thumb along are plain: no name text that would show in the game's screens.
// A button that is nothing but its picture keeps its name, in white.
TEST_F(SpriteRegistryTest, SampleSkinsUnderTheWindowsOwnTextCarryNoName)
{
    SpriteRegistry registry;
    registry.LoadDefs("sprites.def", false);
    const auto whitePixels = [&registry](const char* name) {
        const Sprite* sprite = registry.Find(name);
        EXPECT_NE(sprite, nullptr) << name;
        int white = 0;
        for (size_t frame = 0; sprite && frame < sprite->FrameCount(); ++frame) {
            const Brisk::Bitmap& bitmap = *sprite->GetFrame(int32_t(frame));
            for (int y = 0; y < bitmap.Height(); ++y)
                for (int x = 0; x < bitmap.Width(); ++x)
                    white += (bitmap.GetPixel(x, y) & 0xFFFFFF) == 0xFFFFFFu ? 1 : 0;
        }
        return white;
    };
    for (const char* plain : {"BlueScrollBarInteriorHoriz", "BlueScrollBarInteriorVert", "BlueScrollBarThumbVert", "SliderTrack",
                              "BackgroundLargeBluePlasma", "BluePlasmaInset", "BlueButtonLarge",
                              "BlueButtonHuge", "BlueSwitchButtonLeft", "BlueCheckBoxSmall", "PulldownMenuItem"})
        EXPECT_EQ(whitePixels(plain), 0) << plain;
    EXPECT_GT(whitePixels("ArcadeButtonEnter"), 0);
}

TEST_F(SpriteRegistryTest, BuildingThePackPumpsNothingAndWritesIt)
{
    KvTest::LoadRecorder recorder;
    {
        SpriteRegistry registry;
        registry.LoadDefs("sprites.def", true);
    }
    EXPECT_EQ(recorder.pumps, 0);
    EXPECT_TRUE(KvTest::PathExists("data/sprites.bmm"));

    SpriteRegistry registry;
    ASSERT_TRUE(registry.LoadPack(nullptr));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(recorder.biodomeNotices, 1);
    EXPECT_EQ(registry.Count(), kSampleSprites);
    EXPECT_EQ(registry.Find("ShipScout")->FrameCount(), 32u);
    EXPECT_EQ(registry.Find("ButtonOk")->GetFrame(0)->HotSpotX(), 2);
    // The portrait picture comes first, the packed frame after it.
    const Sprite* portrait = registry.Find("Portrait0003");
    ASSERT_EQ(portrait->FrameCount(), 2u);
    EXPECT_EQ(portrait->GetFrame(0)->FileName(), "Data/Portraits/Portrait0003.jpg");
    EXPECT_EQ(portrait->GetFrame(1)->FileName(), "data\\sprites/portrait_frame.jpg");
    EXPECT_GT(recorder.pumps, 7);
    // The last portrait of the sample, 26 of 27, reports the last progress.
    EXPECT_FLOAT_EQ(recorder.progress.back(), 26.0f / 27.0f * 0.1f + 0.6f);
    // Every frame surface read from the pack is on the registry's surface list.
    EXPECT_GE(registry.SurfaceCount(), 32u + 3u + 4u + 1u + 2u + 4u + 1u);
}

// Whether two frames hold the same picture: its file, size, hot spot and pixels.
void ExpectSameFrame(const Brisk::Bitmap& early, const Brisk::Bitmap& late, const std::string& what)
{
    EXPECT_EQ(late.FileName(), early.FileName()) << what;
    EXPECT_EQ(late.HotSpotX(), early.HotSpotX()) << what;
    EXPECT_EQ(late.HotSpotY(), early.HotSpotY()) << what;
    ASSERT_EQ(late.Width(), early.Width()) << what;
    ASSERT_EQ(late.Height(), early.Height()) << what;
    ASSERT_EQ(late.GetSurface() == nullptr, early.GetSurface() == nullptr) << what;
    for (int y = 0; early.GetSurface() && y < early.Height(); ++y)
        for (int x = 0; x < early.Width(); ++x)
            ASSERT_EQ(late.GetPixel(x, y), early.GetPixel(x, y)) << what << " at " << x << "," << y;
}

// The portraits' pictures are decoded when their entries are first asked for: each
// entry then holds exactly the frames of a registry that decoded them with the pack
// (every frame in order, with its pixels, size and hot spot). A missing portrait file is
// reported with the pack, once, and leaves an empty first frame; a damaged one leaves
// an empty first frame, unreported, as its load always did.
TEST_F(SpriteRegistryTest, PortraitsDecodedAtFirstUseAreTheOnesDecodedWithThePack)
{
    {
        SpriteRegistry builder;
        builder.LoadDefs("sprites.def", true);
    }
    ASSERT_EQ(std::remove("data/Portraits/Portrait0005.jpg"), 0);
    KvTest::WriteFile("data/Portraits/Portrait0007.jpg", std::string("\xFF\xD8\xFF\xE0 damaged", 12));
    const std::string missing = "bitmap load fail: Missing file (Data/Portraits/Portrait0005.jpg)";
    SpriteRegistry early, late;
    SpriteRegistry::ForceEagerPortraits(true);
    ASSERT_TRUE(early.LoadPack(nullptr));
    SpriteRegistry::ForceEagerPortraits(false);
    EXPECT_EQ(host.errors, std::vector<std::string>{missing});
    ASSERT_TRUE(late.LoadPack(nullptr));
    EXPECT_EQ(host.errors, (std::vector<std::string>{missing, missing}));

    int portraits = 0;
    for (int i = 0; i < 30; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Portrait%.4d", i);
        const Sprite* first = early.Find(name);
        const Sprite* second = late.Find(name);
        ASSERT_EQ(first == nullptr, second == nullptr) << name;
        if (!first)
            continue;
        ++portraits;
        ASSERT_EQ(second->FrameCount(), first->FrameCount()) << name;
        for (size_t f = 0; f < first->FrameCount(); ++f)
            ExpectSameFrame(*first->GetFrame(int32_t(f)), *second->GetFrame(int32_t(f)), std::string(name) + " frame " + std::to_string(f));
        // Asked for again, the entry keeps the one picture.
        EXPECT_EQ(late.Find(name)->FrameCount(), first->FrameCount()) << name;
    }
    EXPECT_EQ(portraits, 27);
    EXPECT_EQ(late.Find("Portrait0005")->GetFrame(0)->GetSurface(), nullptr);
    EXPECT_EQ(late.Find("Portrait0007")->GetFrame(0)->GetSurface(), nullptr);
    EXPECT_NE(late.Find("Portrait0006")->GetFrame(0)->GetSurface(), nullptr);
    // Nothing more is reported as the pictures are decoded.
    EXPECT_EQ(host.errors.size(), 2u);
}

TEST_F(SpriteRegistryTest, SpritesShareRegistryFrames)
{
    SpriteRegistry registry;
    registry.LoadDefs("sprites.def", true);
    Sprite sprite;
    sprite.MoveTo(10, 20, false);
    sprite.SetTint(1, 2, 3, 4);
    registry.SetSprite(sprite, "Explosion");
    EXPECT_TRUE(sprite.AreFramesShared());
    EXPECT_EQ(sprite.GetName(), "Explosion");
    EXPECT_EQ(sprite.GetFrame(2), registry.Find("Explosion")->GetFrame(2));
    EXPECT_EQ(sprite.GetX(), 10);
    registry.SetSprite(sprite, "NoSuchSprite");
    EXPECT_EQ(sprite.FrameCount(), 4u);
    EXPECT_EQ(registry.GetSprite(nullptr), nullptr);

    // A name missing from the index is still found by its sprite's name.
    registry.At(3)->SetName("Renamed");
    EXPECT_EQ(registry.IndexOf("Renamed"), 3);
    EXPECT_EQ(registry.IndexOf("nothing"), -1);
}

TEST_F(SpriteRegistryTest, SurfacesAreReleasedAndRecreatedWithTheirPixels)
{
    SpriteRegistry registry;
    registry.LoadDefs("sprites.def", false);
    Brisk::Bitmap* frame = registry.Find("ChatEdge")->GetFrame(0);
    const uint32_t pixel = frame->GetPixel(3, 5);
    EXPECT_TRUE(frame->IsListed());
    registry.ReleaseAllSurfaces();
    EXPECT_EQ(frame->GetSurface(), nullptr);
    registry.RecreateAllSurfaces();
    ASSERT_NE(frame->GetSurface(), nullptr);
    EXPECT_EQ(frame->GetPixel(3, 5), pixel);

    frame->GetSurface()->MarkLost();
    registry.RestoreLostAll();
    EXPECT_FALSE(frame->GetSurface()->IsLost());
    EXPECT_EQ(frame->GetPixel(3, 5), pixel);
}

TEST_F(SpriteRegistryTest, MissingFilesAndImages)
{
    KvTest::WriteFile("data/other.def",
                      "sprite Gone\nmemory 0\nframes 2\ni a\nfile missing.png\nhot 1,1\ni b\nfile sprites/chat_edge.bmp\nhot 2,2\n"
                      "sprite Cut\nmemory 0\nframes 40x40\ni a\nfile sprites/chat_edge.bmp\nhot 0,0\n");
    SpriteRegistry registry;
    registry.LoadDefs("absent.def", false);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "Error: Could not open sprites.def");
    EXPECT_EQ(registry.Count(), 0);

    // A missing image leaves an empty frame and loading goes on; so do grid cells
    // smaller than a pixel.
    registry.LoadDefs("other.def", false);
    const Sprite* gone = registry.Find("Gone");
    ASSERT_EQ(gone->FrameCount(), 2u);
    EXPECT_EQ(gone->GetFrame(0)->GetSurface(), nullptr);
    EXPECT_EQ(gone->GetFrame(0)->HotSpotX(), 1);
    EXPECT_EQ(gone->GetFrame(1)->Width(), 8);
    EXPECT_EQ(registry.Find("Cut")->FrameCount(), 1600u);
    EXPECT_EQ(registry.Find("Cut")->GetFrame(0)->Width(), 0);

    // Such a registry still makes a pack that reads back.
    ASSERT_TRUE(registry.WritePack("other.bmm"));
    SpriteRegistry again;
    ASSERT_TRUE(again.LoadPack("other.bmm"));
    EXPECT_EQ(again.Find("Cut")->FrameCount(), 1600u);
    EXPECT_EQ(again.Find("Gone")->GetFrame(1)->GetPixel(0, 0), gone->GetFrame(1)->GetPixel(0, 0));
}

}  // namespace
