/*
 * Checks which image files get decoded and when their decoded bytes are kept for sharing. Fixture
 * tests start with a new temporary folder, host and cache, write small pictures, load them by bare
 * name, and then look at who owns the pixels, at the cache's byte total and at the errors the host
 * collected. Requests are counted per combination of name and variant, and the third one stores
 * the pixels. The last test runs with no cache object.
 */
#include "engine/gfx/BitmapCache.h"

#include "tests/engine/ImageFiles.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using Brisk::Bitmap;
using Brisk::LoadImageFile;

class BitmapCacheTest : public ::testing::Test {
protected:
    BitmapCacheTest() : dir(true) {}

    void WritePicture(const std::string& name, uint8_t shade)
    {
        // 4 x 2 pixels of 3 bytes make 24, the byte total expected below for one cached picture.
        ASSERT_TRUE(KvTest::WritePng(name, 4, 2, 3, std::vector<uint8_t>(24, shade)));
    }

    KvTest::TempDir dir;
    KvTest::TestHost host;
    Bitmap::Cache cache;
};

TEST_F(BitmapCacheTest, SharesFromTheThirdRequestAndOutlivesTheFile)
{
    WritePicture("ship.png", 10);
    for (int request = 1; request <= 3; ++request) {
        auto image = LoadImageFile("ship.png", false);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->ownsPixels) << request;
        // The third request stores the 24 bytes, yet the image it returns still owns its pixels;
        // sharing shows from the fourth on.
        EXPECT_EQ(Bitmap::Cache::ByteTotal(), request < 3 ? 0 : 24) << request;
    }
    // The file changes on disk: the cache no longer opens it.
    WritePicture("ship.png", 99);
    std::remove("ship.png");
    auto fourth = LoadImageFile("ship.png", false);
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->ownsPixels);
    EXPECT_EQ(fourth->Pixels()[0], 10);
    auto fifth = LoadImageFile("ship.png", false);
    EXPECT_EQ(fifth->Pixels(), fourth->Pixels());
    fourth.reset();
    fifth.reset();
    // Both sharers are gone by now, so a correct last byte (index 23) shows that the cache itself
    // keeps the pixels alive.
    EXPECT_EQ(LoadImageFile("ship.png", false)->Pixels()[23], 10);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(BitmapCacheTest, NamesDifferingInCaseAndVariantsCountApart)
{
    WritePicture("a.png", 1);
    WritePicture("A.png", 2);
    EXPECT_NE(Bitmap::Cache::KeyFor("a.png", false), Bitmap::Cache::KeyFor("A.png", false));
    EXPECT_EQ(Bitmap::Cache::KeyFor("a.png", true), int32_t(uint32_t(Bitmap::Cache::KeyFor("a.png", false)) + 97));
    LoadImageFile("a.png", false);
    LoadImageFile("A.png", false);
    LoadImageFile("a.png", true);
    LoadImageFile("a.png", true);
    // Four loads have run, but no key has reached three: one each for plain a.png and A.png, two
    // for the variant.
    EXPECT_EQ(Bitmap::Cache::ByteTotal(), 0);
    LoadImageFile("a.png", false);
    EXPECT_EQ(Bitmap::Cache::ByteTotal(), 0);
    LoadImageFile("a.png", false);
    EXPECT_EQ(Bitmap::Cache::ByteTotal(), 24);
}

TEST_F(BitmapCacheTest, DecoderIsChosenByTheLastFourCharacters)
{
    auto pixels = KvTest::TestPattern(4, 4, 3);
    ASSERT_TRUE(KvTest::WriteJpeg("photo.jpeg", 4, 4, 3, pixels));
    ASSERT_TRUE(KvTest::WriteJpeg("photo.JPG", 4, 4, 3, pixels));
    ASSERT_TRUE(KvTest::WriteJpeg("photo.jpg.bak", 4, 4, 3, pixels));
    ASSERT_TRUE(KvTest::WritePng("shot.PNG", 4, 4, 3, pixels));
    for (const char* name : {"photo.jpeg", "photo.JPG", "shot.PNG"}) {
        auto image = LoadImageFile(name, false);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_NE(image->Pixels(), nullptr) << name;
    }
    // The last four characters are .bak, which picks no decoder, so even valid JPEG bytes give
    // null, without a reported error.
    EXPECT_EQ(LoadImageFile("photo.jpg.bak", false), nullptr);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(BitmapCacheTest, MissingFilesAreReportedUnlessDownloadable)
{
    host.downloadable.insert("later.png");
    EXPECT_EQ(LoadImageFile("later.png", false), nullptr);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(LoadImageFile("gone.png", false), nullptr);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "bitmap load fail: Missing file (gone.png)");
}

TEST(BitmapCacheWithoutCacheTest, LoadingDecodesEveryTime)
{
    KvTest::TempDir dir(true);
    ASSERT_TRUE(KvTest::WritePng("x.png", 2, 2, 4, KvTest::TestPattern(2, 2, 4)));
    for (int i = 0; i < 4; ++i) {
        auto image = LoadImageFile("x.png", false);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->ownsPixels);
    }
    EXPECT_EQ(LoadImageFile("missing.png", false), nullptr);
}

}  // namespace
