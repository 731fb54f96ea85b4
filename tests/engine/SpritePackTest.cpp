#include "engine/draw/SpritePack.h"

#include "engine/core/ByteCursor.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "platform/files/RegularFileReader.h"
#include "tests/engine/ImageFiles.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Brisk::SpritePack;
using Brisk::SpriteRegistry;

std::string Encode(const SpriteRegistry& registry)
{
    std::string image, error;
    EXPECT_TRUE(SpritePack::Encode(registry, image, error)) << error;
    return image;
}

bool Decode(const std::string& image, SpriteRegistry& registry, std::string& error)
{
    return SpritePack::Decode(reinterpret_cast<const uint8_t*>(image.data()), image.size(), registry, nullptr, error);
}

void PutI32At(std::string& image, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + size_t(i)] = char(uint32_t(value) >> (8 * i));
}

// A registry of one sprite "A" with one 2 x 2 frame; its record starts at byte 15
// (9 of header, 6 of name table).
constexpr size_t kRecord = 15, kFrameCount = kRecord + 77, kBitmap = kRecord + 81;

void FillSmall(SpriteRegistry& registry, bool withLightBitmap)
{
    registry.Resize(1);
    registry.SetLoaded(1);
    Brisk::Sprite& sprite = *registry.At(0);
    sprite.SetName("A");
    registry.IndexName("A", 0);
    auto frame = KvTest::MakeBitmap(2, 2, [](int x, int y) { return 0xFF000000u | uint32_t(x * 100 + y); });
    frame->SetHotSpot(1, 1);
    frame->SavePixelBackup(true);
    sprite.AddFrame(frame.release(), false);
    sprite.MoveTo(5, 6, false);
    sprite.SetZ(7, false);
    sprite.SetTint(1, 2, 3, 4);
    if (withLightBitmap)
        sprite.SetLighting(true, false);
}

TEST(SpritePackTest, AnEmptyRegistryIsNineBytes)
{
    SpriteRegistry registry;
    registry.SetLoaded(1);
    EXPECT_EQ(Encode(registry), std::string("\x09\x00\x00\x00\x01\x00\x00\x00\x00", 9));
}

TEST(SpritePackTest, RecordLayout)
{
    SpriteRegistry registry;
    FillSmall(registry, false);
    const Brisk::Bitmap& frame = *registry.At(0)->GetFrame(0);
    const std::string image = Encode(registry);
    // Bitmap record: 61 bytes, the four pixel words and the compressed backup.
    const size_t bitmapSize = 61 + 16 + size_t(frame.BackupSize());
    EXPECT_EQ(image.size(), kRecord + 75 + 2 + 4 + bitmapSize + 48);
    EXPECT_EQ(std::memcmp(image.data() + 9, "\x02\x00\x00\x00" "A\x00", 6), 0);
    EXPECT_EQ(image[kRecord + 65], 2);  // the name's length counts its zero
    EXPECT_EQ(image[kFrameCount], 1);
    EXPECT_EQ(image[kBitmap + 16], 1);                        // hot spot x
    EXPECT_EQ(image[kBitmap + 64], 100);  // pixel (1, 0), low byte, after 60 bytes of fields
    EXPECT_EQ(image[kBitmap + 76], 1);   // backup present, after the pixel rows
    EXPECT_EQ(image.back(), 0);          // light level

    // A light bitmap is written only while its state is not 0.
    SpriteRegistry lit;
    FillSmall(lit, true);
    const std::string withLight = Encode(lit);
    EXPECT_GT(withLight.size(), image.size() + 61);
    lit.At(0)->SetLighting(false, false);  // state 0, bitmap kept
    ASSERT_NE(lit.At(0)->GetLightBitmap(), nullptr);
    EXPECT_EQ(Encode(lit).size(), image.size());
}

TEST(SpritePackTest, LightMapsAndBackupsAreCarried)
{
    KvTest::TempDir dir(true);
    KvTest::TestHost host;
    std::vector<uint8_t> rgb(8 * 8 * 3, 90), normal(8 * 8 * 3, 128);
    ASSERT_TRUE(KvTest::WritePng("c.png", 8, 8, 3, rgb));
    ASSERT_TRUE(KvTest::WritePng("n.png", 8, 8, 3, normal));
    SpriteRegistry registry;
    registry.Resize(1);
    auto frame = std::make_unique<Brisk::Bitmap>();
    ASSERT_EQ(frame->Load("c.png", Brisk::LoadOptions { .systemMemory = true }), 0);
    frame->LoadNormalMap("n.png", false);
    registry.At(0)->AddFrame(frame.release(), false);
    const std::string image = Encode(registry);
    // 8 x 8 light-map words after the sizes and backup size; no backup.
    // (no sprite name: its zero alone; the file name "c.png" with its zero)
    EXPECT_EQ(image.size(), kRecord - 1 + 75 + 1 + 4 + 61 + 6 + 256 + 8 * 8 * 4 + 48);
    EXPECT_EQ(image[image.size() - 49], 0);  // backup present: no

    SpriteRegistry read;
    std::string error;
    ASSERT_TRUE(Decode(image, read, error)) << error;
    EXPECT_NE(read.At(0)->GetFrame(0)->GetLightMap().words, nullptr);
    EXPECT_EQ(Encode(read), image);
}

// Each test works in its own copy of the sample installation; the pack its sprite
// definitions build is built once for the suite, since building it loads every
// picture of the installation.
class SamplePackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        KvTest::TempDir folder(true);
        KvTest::TestHost buildHost;
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        SpriteRegistry registry;
        registry.LoadDefs("sprites.def", true);
        builtPack_ = new std::string(KvTest::ReadFile("data/sprites.bmm"));
    }
    static void TearDownTestSuite()
    {
        delete builtPack_;
        builtPack_ = nullptr;
    }

    SamplePackTest() : dir(true)
    {
        EXPECT_TRUE(KvTest::WriteSampleInstall());
        if (builtPack_)
            pack = *builtPack_;
    }

    static inline std::string* builtPack_ = nullptr;
    KvTest::TempDir dir;
    KvTest::TestHost host;
    std::string pack;
};

TEST_F(SamplePackTest, ReadAndWrittenAgainItIsByteIdentical)
{
    ASSERT_GT(pack.size(), 100000u);
    SpriteRegistry registry;
    std::string error;
    ASSERT_TRUE(Decode(pack, registry, error)) << error;
    // The general entries, the profile's trophies and badges with the ship status
    // screen's module icons, the character screens' skins and portraits, the corporation
    // colour lists' row skin and five logos (the first, the Form page's first choice,
    // the sample galaxy's corporations' two and the last), the galaxy map's icons, then the 41 skins of the front end and the
    // screens, the fireworks' particle, and the 89 pictures of the heads-up display, the
    // chat bar and the space view's objects and effects.
    EXPECT_EQ(registry.Count(), 7 + 6 + 8 + 26 + 1 + 5 + 1 + 41 + 1 + 89);
    EXPECT_EQ(registry.Loaded(), 1);
    EXPECT_EQ(Encode(registry), pack);

    // Through the files too, for a pack without portrait entries.
    KvTest::WriteFile("data/sprites.def", "sprite One\nmemory 1\nframes 2x2\ni a\nfile sprites/explosion.png\nhot 3,3\n");
    SpriteRegistry built;
    built.LoadDefs("sprites.def", true);
    const std::string small = KvTest::ReadFile("data/sprites.bmm");
    SpriteRegistry loaded;
    ASSERT_TRUE(loaded.LoadPack(nullptr));
    ASSERT_TRUE(loaded.WritePack("again.bmm"));
    EXPECT_EQ(KvTest::ReadFile("data/again.bmm"), small);
}

TEST_F(SamplePackTest, CutShortPacksAreRefused)
{
    // Every prefix of a small pack, and a spread of prefixes of the sample one.
    SpriteRegistry small;
    FillSmall(small, true);
    const std::string image = Encode(small);
    for (size_t length = 0; length < image.size(); ++length) {
        SpriteRegistry registry;
        std::string error;
        std::string prefix = image.substr(0, length);
        if (length >= 4)
            PutI32At(prefix, 0, int32_t(length));  // even with a matching stored size
        EXPECT_FALSE(Decode(prefix, registry, error)) << length;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(registry.Count(), 0);
    }
    // About every 4 KB, and at most about a hundred prefixes of a larger pack.
    const size_t step = std::max<size_t>(4099, pack.size() / 100);
    for (size_t length = 0; length < pack.size(); length += step) {
        SpriteRegistry registry;
        std::string error;
        std::string prefix = pack.substr(0, length);
        if (length >= 4)
            PutI32At(prefix, 0, int32_t(length));
        EXPECT_FALSE(Decode(prefix, registry, error)) << length;
    }
}

TEST_F(SamplePackTest, DamagedPacksAreRefusedWithTheReason)
{
    SpriteRegistry small;
    FillSmall(small, false);
    const std::string image = Encode(small);
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"stored size", 0, 12345, "does not match"},
        {"negative count", 5, -1, "entry count"},
        {"huge count", 5, 0x7FFFFFFF, "entry count"},
        {"table name too long", 9, 300, "entry name 0"},
        {"table name negative", 9, -2, "entry name 0"},
        {"record name past the end", kRecord + 65, 0x40000000, "name is damaged"},
        {"record name too long", kRecord + 65, 257, "name is damaged"},
        {"negative frame count", kFrameCount, -3, "frame count"},
        {"huge frame count", kFrameCount, 50000000, "frame count"},
        {"bitmap too wide", kBitmap, 70000, "frame 0"},
        {"bitmap rows past the end", kBitmap + 4, 60000, "frame 0"},
        {"light bitmap that is not there", kRecord + 73, 2, "sprite record 0"},
    };
    for (const Case& c : cases) {
        std::string damaged = image;
        PutI32At(damaged, c.offset, c.value);
        SpriteRegistry registry;
        std::string error;
        EXPECT_FALSE(Decode(damaged, registry, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(registry.Count(), 0) << c.what;
    }
    // A name without its zero, a light map past the end, and bytes after the last record.
    std::string unterminated = image;
    unterminated[kRecord + 70] = 'x';
    std::string mapped = image;
    PutI32At(mapped, kBitmap + 24, 40000);
    PutI32At(mapped, kBitmap + 28, 40000);
    std::string longer = image + std::string(1, '\0');
    PutI32At(longer, 0, int32_t(longer.size()));
    for (const std::string& damaged : {unterminated, mapped, longer}) {
        SpriteRegistry registry;
        std::string error;
        EXPECT_FALSE(Decode(damaged, registry, error));
    }
}

// The pack read from its file (small fields through a buffer, the rows straight into
// their surfaces) gives the registry the image read from memory gives: the same
// entries, states, light maps, backups and pixels, so the same pack written again;
// loading it adds the portraits to either alike. Cut short on disk at places inside
// rows, fields and the buffer's edges, it is refused like the image in memory, with
// nothing kept.
TEST_F(SamplePackTest, ThePackReadFromItsFileIsTheOneReadFromMemory)
{
    KvTest::WriteFile("data/sprites.bmm", pack);
    SpriteRegistry fromMemory, fromFile, loaded;
    std::string error;
    ASSERT_TRUE(Decode(pack, fromMemory, error)) << error;
    {
        Platform::RegularFileReader file;
        ASSERT_EQ(file.Open("data/sprites.bmm", UINT64_MAX), Platform::FileRead::kRead);
        Brisk::ByteCursor cursor(file);
        ASSERT_TRUE(SpritePack::Decode(cursor, fromFile, nullptr, error)) << error;
    }
    ASSERT_EQ(fromFile.Count(), fromMemory.Count());
    auto indexOf = [](const SpriteRegistry& registry, const Brisk::Sprite* sprite) {
        for (int32_t i = 0; i < registry.Count(); ++i)
            if (registry.At(i) == sprite)
                return i;
        return int32_t(-1);
    };
    for (int32_t i = 0; i < fromFile.Count(); ++i) {
        const std::string& name = fromMemory.At(i)->GetName();
        EXPECT_EQ(indexOf(fromFile, fromFile.Find(name)), indexOf(fromMemory, fromMemory.Find(name))) << name;
    }
    EXPECT_TRUE(Encode(fromFile) == pack);
    ASSERT_TRUE(loaded.LoadPack(nullptr));
    EXPECT_TRUE(host.errors.empty());
    fromMemory.LoadPortraits();
    EXPECT_TRUE(Encode(loaded) == Encode(fromMemory));

    for (const size_t length : {size_t(9), size_t(65536), size_t(65537), pack.size() / 3, pack.size() / 2 + 1, pack.size() - 1}) {
        std::string prefix = pack.substr(0, length);
        PutI32At(prefix, 0, int32_t(length));
        KvTest::WriteFile("data/cut.bmm", prefix);
        SpriteRegistry registry, inMemory;
        EXPECT_FALSE(registry.LoadPack("cut.bmm")) << length;
        EXPECT_EQ(registry.Count(), 0) << length;
        EXPECT_FALSE(Decode(prefix, inMemory, error)) << length;
        ASSERT_FALSE(host.errors.empty());
        EXPECT_EQ(host.errors.back(), "Error: cut.bmm is damaged (" + error + "). Delete it and run the launcher to build it again.")
            << length;
    }
}

TEST_F(SamplePackTest, LoadingAMissingOrDamagedPackShowsWhy)
{
    SpriteRegistry registry;
    EXPECT_FALSE(registry.LoadPack("none.bmm"));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "Error: Could not open none.bmm");
    std::string damaged = pack;
    damaged.resize(damaged.size() / 2);
    KvTest::WriteFile("data/sprites.bmm", damaged);
    EXPECT_FALSE(registry.LoadPack(nullptr));
    ASSERT_EQ(host.errors.size(), 2u);
    EXPECT_EQ(host.errors[1].rfind("Error: sprites.bmm is damaged (", 0), 0u) << host.errors[1];
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(registry.Find("ShipScout"), nullptr);
}

}  // namespace

namespace {

TEST(SpritePackSeedTest, TheFuzzSeedsAreWholePacks)
{
    KvTest::TestHost host;
    for (const char* name : {"empty", "one_frame", "light_map_and_backup", "failed_frame"}) {
        const std::string image = KvTest::ReadFile(std::string(KV_SOURCE_DIR) + "/fuzz/corpus/sprite_pack/" + name);
        SpriteRegistry registry;
        std::string error;
        ASSERT_TRUE(Decode(image, registry, error)) << name << ": " << error;
        EXPECT_EQ(Encode(registry), image) << name;
    }
}

}  // namespace
