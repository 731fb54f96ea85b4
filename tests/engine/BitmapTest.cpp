/*
 * Exercises the bitmap class from loading to surface loss: pictures are written into a temporary
 * folder, loaded, and compared with known values or with a second load. Several tests load the
 * same file twice, once plainly and once keeping a pixel copy, and demand the same result from
 * both paths. Others follow the data held beside the surface, such as light maps, paint masks,
 * backups and pack records. One test near the end installs a registrar in a global slot, and the
 * bitmaps listed there have to be gone before the registrar is.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/core/ByteCursor.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/BitmapRegistrar.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"
#include "tests/engine/ImageFiles.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <set>
#include <zlib.h>

namespace {

using Brisk::Bitmap;

// GoogleTest builds a new fixture for each test, so picture files and collected host errors do not
// carry over from one test to the next. Exact counts of host.errors rely on this.
class BitmapTest : public ::testing::Test {
protected:
    BitmapTest() : dir(true) {}
    KvTest::TempDir dir;
    KvTest::TestHost host;
};

TEST_F(BitmapTest, LoadStatusCodes)
{
    Bitmap bitmap;
    // The three failures are told apart by how far the load gets: no name at all, an extension
    // that picks no decoder, and a known extension whose content does not decode. None of them may
    // leave a surface behind.
    EXPECT_EQ(bitmap.Load("", Brisk::LoadOptions { .systemMemory = true }), Bitmap::kNoPath);
    KvTest::WriteFile("picture.xyz", "whatever");
    EXPECT_EQ(bitmap.Load("picture.xyz", Brisk::LoadOptions { .systemMemory = true }), Bitmap::kNoImage);
    KvTest::WriteFile("broken.png", "not a png");
    EXPECT_EQ(bitmap.Load("broken.png", Brisk::LoadOptions { .systemMemory = true }), Bitmap::kNoPixels);
    EXPECT_EQ(bitmap.GetSurface(), nullptr);
}

TEST_F(BitmapTest, EveryChannelLayoutBecomesArgb)
{
    struct Case {
        int components;
        uint32_t expected;  // pixel (1, 1) of the test pattern
    };
    // The pattern's bytes at (1, 1) are 0x10, 0x10, 0x02, 0xC9. One channel is spread over red,
    // green and blue; with two, the second byte becomes the top byte, giving 0x10101010; three
    // channels get 0xFF on top.
    const Case cases[] = {{1, 0xFF101010}, {2, 0x10101010}, {3, 0xFF101002}, {4, 0xC9101002}};
    for (const Case& c : cases) {
        std::string name = "p";
        name += std::to_string(c.components);
        name += ".png";
        ASSERT_TRUE(KvTest::WritePng(name, 3, 2, c.components, KvTest::TestPattern(3, 2, c.components)));
        Bitmap bitmap;
        ASSERT_EQ(bitmap.Load(name, Brisk::LoadOptions { .systemMemory = true }), Bitmap::kLoaded);
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Height(), 2);
        EXPECT_EQ(bitmap.GetPixel(1, 1), c.expected) << c.components;
        // Only the four-channel picture reports per-pixel alpha. The two-channel one does not,
        // although its top byte is 0x10 here.
        EXPECT_EQ(bitmap.HasPerPixelAlpha(), c.components == 4);
        // The picture is 3 wide, so x = 3 is just outside it; such a read answers 0 instead of
        // touching memory past the row.
        EXPECT_EQ(bitmap.GetPixel(3, 0), 0u);
    }
}

// A picture loaded plainly converts each row with its layout decided once; the
// loop that also keeps a copy of the pixels decides it per pixel. Both give the same
// pixels for every layout, magenta keys at any alpha, whole and as a grid frame.
TEST_F(BitmapTest, RowsConvertedByLayoutMatchThePixelByPixelLoad)
{
    // A fixed seed makes the noise the same on each run, so a failing pixel can be reproduced. The
    // sequence runs on across the four layouts.
    uint32_t seed = 99;
    for (int components = 1; components <= 4; ++components) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 37 * 23; ++i) {
            seed = seed * 1103515245u + 12345u;
            // About one pixel in five becomes a magenta key. Only the first three channels are
            // forced; a fourth keeps its noise, which is how keys of differing alpha arise.
            const bool key = (seed >> 8) % 5 == 0;
            for (int c = 0; c < components; ++c)
                bytes.push_back(key && c < 3 ? uint8_t(c == 1 ? 0 : 255) : uint8_t(seed >> (8 + 5 * c)));
        }
        const std::string name = "layout" + std::to_string(components) + ".png";
        ASSERT_TRUE(KvTest::WritePng(name, 37, 23, components, bytes));
        // Here -1 means that the frame options stay unset and the whole picture is loaded; 1
        // selects the second of two columns.
        for (const int frameIndex : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << components << " components, frame " << frameIndex);
            Brisk::LoadOptions plain { .systemMemory = true };
            if (frameIndex >= 0) {
                plain.frameColumns = 2;
                plain.frameRows = 1;
                plain.frameIndex = frameIndex;
            }
            // The two option sets may differ in the pixel copy alone, since that is what switches
            // the load from the row conversion to the per-pixel one.
            Brisk::LoadOptions kept = plain;
            kept.keepPixelCopy = true;
            Bitmap fast, perPixel;
            ASSERT_EQ(fast.Load(name, plain), Bitmap::kLoaded);
            ASSERT_EQ(perPixel.Load(name, kept), Bitmap::kLoaded);
            ASSERT_EQ(fast.Width(), perPixel.Width());
            ASSERT_EQ(fast.Height(), perPixel.Height());
            int keys = 0;
            for (int y = 0; y < fast.Height(); ++y)
                for (int x = 0; x < fast.Width(); ++x) {
                    ASSERT_EQ(fast.GetPixel(x, y), perPixel.GetPixel(x, y)) << x << ", " << y;
                    keys += fast.GetPixel(x, y) == 0x00FF00FFu;
                }
            // Grey layouts give equal red, green and blue, so they cannot produce magenta. For the
            // colour layouts the count proves that the key rule was really exercised.
            if (components >= 3)
                EXPECT_GT(keys, 0);
        }
    }
}

// A whole JPEG loaded plainly is decoded straight into its surface; one loaded with a
// kept copy goes through the decoded image and the per-pixel conversion. Both give
// the same pixels and the same answer for every kind of file, whole or damaged.
TEST_F(BitmapTest, JpegDecodedIntoItsSurfaceMatchesTheConvertedImage)
{
    const int width = 37, height = 23;
    std::vector<uint8_t> rgb, grey;
    uint32_t seed = 7;
    for (int i = 0; i < width * height; ++i) {
        // The magenta area is 16 x 16 pixels, a multiple of JPEG's 8 x 8 blocks, so no coded block
        // mixes it with the noise around it.
        seed = seed * 1103515245u + 12345u;
        // A block of magenta, which a file coded as RGB at the best quality keeps exact.
        const bool key = (i % width) < 16 && (i / width) < 16;
        rgb.insert(rgb.end(), {uint8_t(key ? 255 : seed >> 8), uint8_t(key ? 0 : seed >> 14), uint8_t(key ? 255 : seed >> 20)});
        grey.push_back(uint8_t(seed >> 10));
    }
    ASSERT_TRUE(KvTest::WriteJpeg("best.jpg", width, height, 3, rgb, 100));
    ASSERT_TRUE(KvTest::WriteJpeg("grey.jpg", width, height, 1, grey, 90));
    ASSERT_TRUE(KvTest::WriteRgbCodedJpeg("rgbcoded.jpg", width, height, rgb));
    ASSERT_TRUE(KvTest::WriteSubsampledJpeg("subsampled.jpg", width, height, rgb, 80));
    const std::string whole = KvTest::ReadFile("subsampled.jpg");
    // Damage comes in three strengths: the first two thirds of the file, which still load as a
    // picture; the first 20 bytes, which hold no image data; and every eleventh byte from offset
    // 200 on replaced by 0xFF.
    KvTest::WriteFile("cut.jpg", whole.substr(0, whole.size() * 2 / 3));
    KvTest::WriteFile("header.jpg", whole.substr(0, 20));
    std::string garbled = whole;
    for (size_t i = 200; i < garbled.size(); i += 11)
        garbled[i] = char(0xFF);
    KvTest::WriteFile("garbled.jpg", garbled);
    ASSERT_TRUE(KvTest::WriteCmykJpeg("cmyk.jpg", 8, 8));
    KvTest::WriteFile("empty.jpg", "");

    struct Case {
        const char* name;
        int32_t result;
    };
    // A result of -1 fixes no outcome for the garbled file: the check against the table is
    // skipped, and the two load paths only have to agree with each other.
    const Case cases[] = {{"best.jpg", Bitmap::kLoaded},    {"grey.jpg", Bitmap::kLoaded},      {"rgbcoded.jpg", Bitmap::kLoaded},
                          {"subsampled.jpg", Bitmap::kLoaded}, {"cut.jpg", Bitmap::kLoaded},    {"garbled.jpg", -1},
                          {"header.jpg", Bitmap::kNoPixels},   {"cmyk.jpg", Bitmap::kNoPixels}, {"empty.jpg", Bitmap::kNoPixels}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap direct, converted;
        const int32_t result = direct.Load(c.name, Brisk::LoadOptions { .systemMemory = true });
        ASSERT_EQ(converted.Load(c.name, Brisk::LoadOptions { .systemMemory = true, .keepPixelCopy = true }), result);
        if (c.result >= 0)
            EXPECT_EQ(result, c.result);
        // A failed load must leave the bitmap empty, without surface or file name. There are no
        // pixels to compare then, so the loop moves on.
        if (result != Bitmap::kLoaded) {
            EXPECT_EQ(direct.GetSurface(), nullptr);
            EXPECT_TRUE(direct.FileName().empty());
            continue;
        }
        ASSERT_EQ(direct.Width(), converted.Width());
        ASSERT_EQ(direct.Height(), converted.Height());
        EXPECT_FALSE(direct.HasPerPixelAlpha());
        EXPECT_EQ(direct.FileName(), c.name);
        int keys = 0;
        for (int y = 0; y < direct.Height(); ++y)
            for (int x = 0; x < direct.Width(); ++x) {
                ASSERT_EQ(direct.GetPixel(x, y), converted.GetPixel(x, y)) << x << ", " << y;
                keys += direct.GetPixel(x, y) == 0x00FF00FFu;
            }
        // Exact magenta is demanded only of the file coded as RGB. In the others the colour
        // conversion and the lossy coding may shift it, so their key count is left unchecked.
        if (std::string(c.name) == "rgbcoded.jpg")
            EXPECT_GT(keys, 0);
    }
}

// A whole TGA of the kinds the game's pictures use, loaded plainly, is decoded
// straight into its surface; one loaded with a kept copy goes through the decoded
// image and the per-pixel conversion. Both give the same answer, pixels and alpha.
TEST_F(BitmapTest, TgaDecodedIntoItsSurfaceMatchesTheConvertedImage)
{
    // The pictures are copied out of the source tree into the test's folder, so they load by bare
    // name and FileName() can be compared with that same name.
    const std::string corpus = std::string(KV_SOURCE_DIR) + "/fuzz/corpus/image_stb/";
    for (const char* name : {"tga_rgb_rle.tga", "tga_rgba.tga", "tga_rgba_rle_topdown.tga", "tga_grey_rle.tga", "tga_palette.tga"})
        KvTest::WriteFile(name, KvTest::ReadFile(corpus + name));
    const std::string whole = KvTest::ReadFile(corpus + "tga_rgba_rle.tga");
    // Two thirds of the file still load, and keep their alpha. The first 30 bytes are the 18-byte
    // TGA header and 12 bytes more, which is too little, so that load ends in kNoPixels.
    KvTest::WriteFile("cut.tga", whole.substr(0, whole.size() * 2 / 3));
    KvTest::WriteFile("header.tga", whole.substr(0, 30));
    struct Case {
        const char* name;
        int32_t result;
        bool alpha;
    };
    const Case cases[] = {{"tga_rgb_rle.tga", Bitmap::kLoaded, false},      {"tga_rgba.tga", Bitmap::kLoaded, true},
                          {"tga_rgba_rle_topdown.tga", Bitmap::kLoaded, true}, {"tga_grey_rle.tga", Bitmap::kLoaded, false},
                          {"tga_palette.tga", Bitmap::kLoaded, false},     {"cut.tga", Bitmap::kLoaded, true},
                          {"header.tga", Bitmap::kNoPixels, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap direct, converted;
        ASSERT_EQ(direct.Load(c.name, Brisk::LoadOptions { .systemMemory = true }), c.result);
        ASSERT_EQ(converted.Load(c.name, Brisk::LoadOptions { .systemMemory = true, .keepPixelCopy = true }), c.result);
        if (c.result != Bitmap::kLoaded) {
            EXPECT_EQ(direct.GetSurface(), nullptr);
            EXPECT_TRUE(direct.FileName().empty());
            continue;
        }
        ASSERT_EQ(direct.Width(), converted.Width());
        ASSERT_EQ(direct.Height(), converted.Height());
        // Alpha is checked on both bitmaps against the table, not just between them, so that a
        // mistake shared by both paths is caught as well.
        EXPECT_EQ(direct.HasPerPixelAlpha(), c.alpha);
        EXPECT_EQ(converted.HasPerPixelAlpha(), c.alpha);
        EXPECT_EQ(direct.FileName(), c.name);
        for (int y = 0; y < direct.Height(); ++y)
            for (int x = 0; x < direct.Width(); ++x)
                ASSERT_EQ(direct.GetPixel(x, y), converted.GetPixel(x, y)) << x << ", " << y;
    }
}

// A whole PNG of the plain kinds loaded plainly is decoded straight into its surface;
// one loaded with a kept copy goes through stb_image's image and the per-pixel
// conversion. Both give the same answer, pixels and alpha, and a file the row reader
// leaves to stb_image (a palette) or that stb_image refuses loads as before.
TEST_F(BitmapTest, PngDecodedIntoItsSurfaceMatchesTheConvertedImage)
{
    for (int components = 1; components <= 4; ++components) {
        std::vector<uint8_t> pixels = KvTest::TestPattern(29, 7, components);
        // With three or four channels every fifth pixel is made magenta; the step is in bytes, so
        // for three channels the keys start at 0, 15, 30 and so on. A fourth byte keeps the
        // pattern's alpha.
        if (components >= 3)
            for (size_t pixel = 0; pixel < pixels.size(); pixel += size_t(components) * 5)
                pixels[pixel] = 255, pixels[pixel + 1] = 0, pixels[pixel + 2] = 255;
        ASSERT_TRUE(KvTest::WritePng("c" + std::to_string(components) + ".png", 29, 7, components, pixels));
    }
    const std::string whole = KvTest::ReadFile("c4.png");
    KvTest::WriteFile("cut.png", whole.substr(0, whole.size() * 2 / 3));
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 for the checksum. The size is known, but no pixel data follows.
    KvTest::WriteFile("header.png", whole.substr(0, 33));
    // A paletted picture, which stb_image expands to RGB: 5 x 3, four colours, magenta
    // among them, each row filtered with None.
    std::string rows;
    for (int y = 0; y < 3; ++y) {
        // Each PNG row starts with its filter type, and 0 is None. Three rows of 1 + 5 bytes make
        // 18 bytes before compression.
        rows.push_back('\0');
        for (int x = 0; x < 5; ++x)
            rows.push_back(char((x + y) % 4));
    }
    // compress() needs room for the worst case and reports the real length through packedSize. The
    // string is cut to that length afterwards, or IDAT would carry trailing zeros.
    std::string packed(compressBound(uLong(rows.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size())), Z_OK);
    packed.resize(packedSize);
    std::string palette("\x89PNG\r\n\x1a\n", 8);
    // Appends one PNG chunk: the length as four bytes with the highest first, the type, the data,
    // and a CRC. The length counts the data alone, while the CRC covers type and data together.
    auto chunk = [&palette](const std::string& type, const std::string& data) {
        for (int shift = 24; shift >= 0; shift -= 8)
            palette.push_back(char(data.size() >> shift));
        const std::string typed = type + data;
        const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
        palette += typed;
        for (int shift = 24; shift >= 0; shift -= 8)
            palette.push_back(char(crc >> shift));
    };
    // Width 5, height 3, 8 bits per index, colour type 3 for a palette. The explicit length of 13
    // is needed because the data holds zero bytes, at which a plain C string would end.
    chunk("IHDR", std::string("\0\0\0\x05\0\0\0\x03\x08\x03\0\0\0", 13));
    // Four colours of three bytes. Entry 0 is magenta, so the pixels where (x + y) % 4 is 0 turn
    // into keys.
    chunk("PLTE", std::string("\xFF\0\xFF\x10\x20\x30\x40\x50\x60\xFF\xFF\xFF", 12));
    chunk("IDAT", packed);
    chunk("IEND", "");
    KvTest::WriteFile("palette.png", palette);
    struct Case {
        const char* name;
        int32_t result;
        bool alpha;
    };
    // Unlike the shortened JPEG and TGA files, which still load, a PNG cut to two thirds is
    // refused by both paths.
    const Case cases[] = {{"c1.png", Bitmap::kLoaded, false}, {"c2.png", Bitmap::kLoaded, false}, {"c3.png", Bitmap::kLoaded, false},
                          {"c4.png", Bitmap::kLoaded, true},  {"palette.png", Bitmap::kLoaded, false}, {"cut.png", Bitmap::kNoPixels, false},
                          {"header.png", Bitmap::kNoPixels, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap direct, converted;
        ASSERT_EQ(direct.Load(c.name, Brisk::LoadOptions { .systemMemory = true }), c.result);
        ASSERT_EQ(converted.Load(c.name, Brisk::LoadOptions { .systemMemory = true, .keepPixelCopy = true }), c.result);
        if (c.result != Bitmap::kLoaded) {
            EXPECT_EQ(direct.GetSurface(), nullptr);
            continue;
        }
        ASSERT_EQ(direct.Width(), converted.Width());
        ASSERT_EQ(direct.Height(), converted.Height());
        EXPECT_EQ(direct.HasPerPixelAlpha(), c.alpha);
        EXPECT_EQ(converted.HasPerPixelAlpha(), c.alpha);
        EXPECT_EQ(direct.FileName(), c.name);
        int keys = 0;
        for (int y = 0; y < direct.Height(); ++y)
            for (int x = 0; x < direct.Width(); ++x) {
                ASSERT_EQ(direct.GetPixel(x, y), converted.GetPixel(x, y)) << x << ", " << y;
                // Only the colour is compared here; the top byte is masked off, so a magenta pixel
                // counts whatever alpha it ends up with.
                keys += (direct.GetPixel(x, y) & 0xFFFFFFu) == 0xFF00FFu;
            }
        // In c1.png to c4.png the second character is the channel count, so this picks the three-
        // and four-channel files, the ones that were given magenta pixels.
        if (c.name[1] >= '3' || std::string(c.name) == "palette.png")
            EXPECT_GT(keys, 0);
    }
}

// Blue holds x / 100, the grid column, so a pixel read from a frame tells which column it came
// from. The single magenta pixel at (250, 5) lies in frame 2 at (50, 5).
TEST_F(BitmapTest, FramesOfAGridAndMagenta)
{
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            bool key = x == 250 && y == 5;
            rgb.insert(rgb.end(), {uint8_t(key ? 255 : x), uint8_t(key ? 0 : y), uint8_t(key ? 255 : x / 100)});
        }
    ASSERT_TRUE(KvTest::WritePng("grid.png", 300, 100, 3, rgb));
    Bitmap frame;
    ASSERT_EQ(frame.Load("grid.png", Brisk::LoadOptions { .systemMemory = true, .frameColumns = 3, .frameRows = 1, .frameIndex = 2 }),
        Bitmap::kLoaded);
    EXPECT_EQ(frame.Width(), 100);
    EXPECT_EQ(frame.Height(), 100);
    EXPECT_EQ(frame.GetPixel(0, 0), 0xFFC80002u);  // column 200
    // Column 299 does not fit a byte: 299 - 256 = 43, or 0x2B. Row 99 is 0x63 and the grid column
    // is 2.
    EXPECT_EQ(frame.GetPixel(99, 99), 0xFF2B6302u);
    EXPECT_EQ(frame.GetPixel(50, 5), 0x00FF00FFu);  // magenta becomes transparent
    // A grid of 3 x 1 has the frames 0 to 2. Once a grid is given, an index outside that range is
    // refused, -1 included, instead of falling back to the whole picture.
    for (int index : {-1, 3, 100}) {
        Bitmap outside;
        EXPECT_EQ(
            outside.Load("grid.png", Brisk::LoadOptions { .systemMemory = true, .frameColumns = 3, .frameRows = 1, .frameIndex = index }),
            Bitmap::kNoPixels)
            << index;
    }
    // 400 columns over 300 pixels would leave frames less than one pixel wide, so the load fails.
    Bitmap tooManyColumns;
    EXPECT_EQ(tooManyColumns.Load("grid.png", Brisk::LoadOptions { .systemMemory = true, .frameColumns = 400, .frameRows = 1 }),
        Bitmap::kNoPixels);
}

TEST_F(BitmapTest, SurfaceLimitsAlphaAndOutline)
{
    Bitmap bitmap;
    // A zero side and a side of 65536 are both refused. A surface made with fillAndKey starts as
    // magenta with zero alpha, the value that counts as transparent.
    EXPECT_FALSE(bitmap.CreateSurface(0, 10, Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true }));
    EXPECT_FALSE(bitmap.CreateSurface(65536, 1, Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true }));
    ASSERT_TRUE(bitmap.CreateSurface(3, 3, Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true }));
    EXPECT_EQ(bitmap.GetPixel(2, 2), 0x00FF00FFu);
    bitmap.Fill(0xFF112233);
    // SetAlpha replaces the top byte and leaves the colour: 0xFF112233 becomes 0x80112233. A value
    // of 255 switches per-pixel alpha off again.
    bitmap.SetAlpha(128);
    EXPECT_TRUE(bitmap.HasPerPixelAlpha());
    EXPECT_EQ(bitmap.GetPixel(1, 1), 0x80112233u);
    bitmap.SetAlpha(255);
    EXPECT_FALSE(bitmap.HasPerPixelAlpha());
    // The outline holds a list of runs for each row, with the end excluded: {0, 3} covers x = 0, 1
    // and 2. In the middle row the centre pixel has filled neighbours on every side, so the run
    // splits into {0, 1} and {2, 3}.
    bitmap.BuildOutline();
    using Runs = std::vector<std::pair<int, int>>;
    ASSERT_EQ(bitmap.Outline().size(), 3u);
    EXPECT_EQ(bitmap.Outline()[0], (Runs{{0, 3}}));
    EXPECT_EQ(bitmap.Outline()[1], (Runs{{0, 1}, {2, 3}}));
    EXPECT_EQ(bitmap.Outline()[2], (Runs{{0, 3}}));
}

// The bitmap is 4 x 4, and a companion picture of another size is ignored: it leaves no light map
// or mask where there was none, and leaves existing words as they were.
TEST_F(BitmapTest, CompanionMapsMustMatchTheBitmap)
{
    ASSERT_TRUE(KvTest::WritePng("hull.png", 4, 4, 3, KvTest::TestPattern(4, 4, 3)));
    // A normal pointing straight out of the picture, (128, 128, 255) before normalising.
    std::vector<uint8_t> normal;
    for (int i = 0; i < 16; ++i)
        normal.insert(normal.end(), {128, 128, 255});
    ASSERT_TRUE(KvTest::WritePng("hull_n.png", 4, 4, 3, normal));
    ASSERT_TRUE(KvTest::WritePng("hull_n_small.png", 2, 2, 3, std::vector<uint8_t>(12, 128)));
    ASSERT_TRUE(KvTest::WritePng("hull_s.png", 4, 4, 1, std::vector<uint8_t>(16, 0xF0)));
    ASSERT_TRUE(KvTest::WritePng("hull_l.png", 4, 4, 2, std::vector<uint8_t>(32, 0x30)));
    ASSERT_TRUE(KvTest::WritePng("hull_l_big.png", 8, 8, 1, std::vector<uint8_t>(64, 0x30)));
    ASSERT_TRUE(KvTest::WritePng("mask.png", 16, 16, 1, std::vector<uint8_t>(256, 64)));

    Bitmap bitmap;
    ASSERT_EQ(bitmap.Load("hull.png", Brisk::LoadOptions { .systemMemory = true }), Bitmap::kLoaded);
    bitmap.LoadNormalMap("hull_n_small.png", false);
    EXPECT_EQ(bitmap.GetLightMap().words, nullptr);
    bitmap.LoadNormalMap("hull_n.png", true);
    // The view is taken once and read again after the later loads, so those loads have to change
    // the words in place. A light map moved to new storage would leave the pointer stale.
    Brisk::LightMapView map = bitmap.GetLightMap();
    ASSERT_NE(map.words, nullptr);
    // The normal (128, 128, 255) fills the low three bytes as 0x8080FF, and the top byte starts as
    // 0xFF.
    EXPECT_EQ(map.words[5], 0xFF8080FFu);
    // The specular picture fits but the 8 x 8 luminance picture does not, and the word stays the
    // same: one misfit holds back both.
    bitmap.LoadSpecAndLum("hull_s.png", "hull_l_big.png");
    EXPECT_EQ(map.words[5], 0xFF8080FFu);
    bitmap.LoadSpecAndLum("hull_s.png", "hull_l.png");
    // The top byte packs two half bytes: the upper half of 0xF0 gives F, and 0x30 shifted down by
    // four gives 3, hence 0xF3.
    EXPECT_EQ(map.words[5], 0xF38080FFu);
    bitmap.LoadSpecAndLum("hull_s.png", "missing.png");
    ASSERT_EQ(host.errors.size(), 2u);  // the missing file and its message box
    // rfind with position 0 tests for a prefix, so the code number at the end of the message is
    // left open.
    EXPECT_EQ(host.errors[1].rfind("file load problem: Lum file [missing.png] is missing, code ", 0), 0u);

    // With false the mask must have the bitmap's own size, and 16 x 16 does not. With true it must
    // be four times as large on each side, and 16 / 4 = 4 fits.
    bitmap.LoadPaintMask("mask.png", false);
    EXPECT_TRUE(bitmap.PaintMask().empty());
    bitmap.LoadPaintMask("mask.png", true);
    ASSERT_EQ(bitmap.PaintMask().size(), 16u);
    EXPECT_EQ(bitmap.PaintMask()[0], 64);  // 16 x 64 >> 4
    EXPECT_EQ(bitmap.PaintMaskWidth(), 4);
}

// A paint mask is each pixel's first byte; a quarter-size one the mean of each 4 x 4
// block, whatever the picture's channels, with the columns and rows past the last
// whole block left out.
TEST_F(BitmapTest, PaintMaskTakesTheFirstByteOrEachBlocksMean)
{
    const int maskWidth = 7, maskHeight = 5;
    for (int components = 1; components <= 4; ++components) {
        SCOPED_TRACE(components);
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.CreateSurface(maskWidth, maskHeight, Brisk::SurfaceOptions { .systemMemory = true }));
        // 7 x 4 + 3 = 31 columns and 5 x 4 + 2 = 22 rows leave an incomplete block at the right
        // and bottom edges, which must not enter any mean.
        const int width = maskWidth * 4 + 3, height = maskHeight * 4 + 2;
        std::vector<uint8_t> bytes(size_t(width) * height * components);
        uint32_t seed = 31u * uint32_t(components);
        for (uint8_t& byte : bytes) {
            seed = seed * 1103515245u + 12345u;
            byte = uint8_t(seed >> 16);
        }
        const std::string big = "big" + std::to_string(components) + ".png";
        ASSERT_TRUE(KvTest::WritePng(big, width, height, components, bytes));
        bitmap.LoadPaintMask(big, true);
        ASSERT_EQ(bitmap.PaintMask().size(), size_t(maskWidth) * maskHeight);
        for (int y = 0; y < maskHeight; ++y)
            for (int x = 0; x < maskWidth; ++x) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        sum += bytes[(size_t(y * 4 + dy) * width + x * 4 + dx) * components];
                // The mean is rounded down. Sixteen bytes of 255 add up to 4080, and 4080 >> 4 is
                // 255, so the result still fits a byte.
                ASSERT_EQ(bitmap.PaintMask()[size_t(y) * maskWidth + x], sum >> 4) << x << ", " << y;
            }

        const std::string same = "same" + std::to_string(components) + ".png";
        // The same-size picture reuses the first bytes of the noise. Loading it on the same bitmap
        // also shows that a second mask replaces the first.
        ASSERT_TRUE(KvTest::WritePng(same, maskWidth, maskHeight, components, std::vector<uint8_t>(bytes.begin(), bytes.begin() + maskWidth * maskHeight * components)));
        bitmap.LoadPaintMask(same, false);
        ASSERT_EQ(bitmap.PaintMask().size(), size_t(maskWidth) * maskHeight);
        for (size_t i = 0; i < bitmap.PaintMask().size(); ++i)
            ASSERT_EQ(bitmap.PaintMask()[i], bytes[i * components]) << i;
    }
}

// Covers three sources for lost pixels: the copy kept at load, the file itself, and a backup saved
// by hand for a surface that came from no file.
TEST_F(BitmapTest, RestoreFromBackupsAndFromTheFile)
{
    ASSERT_TRUE(KvTest::WritePng("tile.png", 5, 3, 4, KvTest::TestPattern(5, 3, 4)));
    for (bool compress : {true, false}) {
        Bitmap kept;
        ASSERT_EQ(kept.Load("tile.png", Brisk::LoadOptions { .systemMemory = true, .keepPixelCopy = true, .compressCopy = compress }),
            Bitmap::kLoaded);
        // BackupSize() is above zero only for the compressed copy, yet both kinds must bring the
        // pixels back.
        EXPECT_EQ(kept.BackupSize() > 0, compress);
        const uint32_t before = kept.GetPixel(4, 2);
        // A lost surface reads as 0, which makes the loss visible before HandleSurfaceLost repairs
        // it.
        kept.GetSurface()->MarkLost();
        EXPECT_EQ(kept.GetPixel(4, 2), 0u);
        EXPECT_TRUE(kept.HandleSurfaceLost(Brisk::SurfaceResult::kSurfaceLost));
        EXPECT_EQ(kept.GetPixel(4, 2), before) << compress;
    }
    Bitmap fromFile;
    ASSERT_EQ(fromFile.Load("tile.png", Brisk::LoadOptions { .systemMemory = true }), Bitmap::kLoaded);
    fromFile.Fill(0);
    // No copy was kept and the surface is wiped, so the pixels can only come from tile.png, which
    // must still be in the folder.
    EXPECT_TRUE(fromFile.Restore(false));
    EXPECT_EQ(fromFile.GetPixel(1, 1), 0xC9101002u);

    Bitmap saved;
    ASSERT_TRUE(saved.CreateSurface(2, 2, Brisk::SurfaceOptions { .systemMemory = true }));
    saved.Fill(0xFF445566);
    // The backup has to be taken before the second Fill, as it holds the pixels of the moment it
    // is made.
    saved.SavePixelBackup(true);
    saved.Fill(0);
    EXPECT_TRUE(saved.Restore(true));
    EXPECT_EQ(saved.GetPixel(1, 1), 0xFF445566u);
}

TEST_F(BitmapTest, PackRecordRoundTripsAndRefusesEveryTruncation)
{
    ASSERT_TRUE(KvTest::WritePng("sprite.png", 4, 3, 4, KvTest::TestPattern(4, 3, 4)));
    std::vector<uint8_t> normal(4 * 3 * 3, 200);
    ASSERT_TRUE(KvTest::WritePng("sprite_n.png", 4, 3, 3, normal));
    Bitmap original;
    ASSERT_EQ(original.Load("sprite.png", Brisk::LoadOptions { .systemMemory = true, .keepPixelCopy = true, .compressCopy = true }),
        Bitmap::kLoaded);
    original.LoadNormalMap("sprite_n.png", false);
    original.SetHotSpot(-3, 7);
    const std::string record = original.SaveBitmapRecord();
    // 61 fixed bytes, two blocks of 4 x 3 pixels at 4 bytes (48 each), and the 10 characters of
    // the name with one byte more: 168 bytes, followed by the compressed backup.
    ASSERT_EQ(record.size(), 61 + 4 * 3 * 4 + std::string("sprite.png").size() + 1 + 4 * 3 * 4 + original.BackupSize());

    const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
    Brisk::ByteCursor cursor(bytes, record.size());
    Bitmap copy;
    ASSERT_TRUE(copy.ReadFromPack(cursor));
    // The reader must use up exactly one record, and saving the copy again must give the same
    // bytes, so no stored field is lost on the way.
    EXPECT_EQ(cursor.Remaining(), 0u);
    EXPECT_EQ(copy.SaveBitmapRecord(), record);
    EXPECT_EQ(copy.HotSpotX(), -3);
    EXPECT_EQ(copy.GetPixel(3, 2), original.GetPixel(3, 2));

    // Cuts the record at each length from 0 to one byte short. A record that breaks off anywhere
    // must be refused, with no half-built surface left in the bitmap.
    for (size_t length = 0; length < record.size(); ++length) {
        Brisk::ByteCursor cut(bytes, length);
        Bitmap damaged;
        EXPECT_FALSE(damaged.ReadFromPack(cut)) << length;
        EXPECT_EQ(damaged.GetSurface(), nullptr);
    }
    std::string huge = record;
    // The two bytes make the width 255 + 127 x 256 = 32767, while the record still has its old
    // length, so the claimed size has to be checked against the bytes that remain.
    huge[24] = char(0xFF);  // light map width 255 + ...: more words than the record holds
    huge[25] = char(0x7F);
    Brisk::ByteCursor hugeCursor(reinterpret_cast<const uint8_t*>(huge.data()), huge.size());
    Bitmap refused;
    EXPECT_FALSE(refused.ReadFromPack(hugeCursor));
}

}  // namespace

namespace {

// A registrar that records the bitmaps it holds, as the sprite registry's list does.
class RecordingRegistrar : public Brisk::BitmapRegistrar {
public:
    // The slot is global, so bitmaps reach this object without being handed it. The destructor
    // empties the slot again; bitmaps listed here must be destroyed first, which the test below
    // ensures with an inner block.
    RecordingRegistrar() { Brisk::ServiceSlot<Brisk::BitmapRegistrar>::Install(this); }
    ~RecordingRegistrar() override { Brisk::ServiceSlot<Brisk::BitmapRegistrar>::Install(nullptr); }
    void RegisterBitmap(Bitmap* bitmap) override
    {
        listed.insert(bitmap);
        // The set and the bitmap's own listed flag change together, so the bitmap knows whether it
        // is currently registered.
        bitmap->SetListed(true);
    }
    void UnregisterBitmap(Bitmap* bitmap) override
    {
        listed.erase(bitmap);
        bitmap->SetListed(false);
    }
    std::set<Bitmap*> listed;
};

TEST_F(BitmapTest, RegisteredBitmapsAreRecreatedWithTheirPixels)
{
    RecordingRegistrar registrar;
    ASSERT_TRUE(KvTest::WritePng("frame.png", 6, 4, 3, KvTest::TestPattern(6, 4, 3)));
    {
        Bitmap bitmap;
        // systemMemory is left unset here, unlike in the loads above, and this bitmap does appear
        // in the registrar's list.
        ASSERT_EQ(bitmap.Load("frame.png", Brisk::LoadOptions { .keepPixelCopy = true, .compressCopy = true }), Bitmap::kLoaded);
        EXPECT_EQ(registrar.listed.count(&bitmap), 1u);
        const uint32_t before = bitmap.GetPixel(5, 3);
        // Scribbled pixels and a released surface show that the new surface was
        // made and filled from the pixel copy, whatever address the allocator gives it.
        bitmap.Fill(0xFF123456u);
        // The count is shared by all bitmaps, so only its change across Recreate() says something:
        // exactly one surface released.
        const long released = Bitmap::ReleaseCount();
        bitmap.Recreate();
        EXPECT_NE(bitmap.GetSurface(), nullptr);
        EXPECT_EQ(Bitmap::ReleaseCount(), released + 1);
        EXPECT_EQ(bitmap.GetPixel(5, 3), before);
        EXPECT_EQ(registrar.listed.count(&bitmap), 1u);  // still listed, registered once

        // The copy for lighting: same description, its own surface, no pixels until restored.
        Bitmap copy;
        copy.Assign(bitmap);
        EXPECT_EQ(copy.Width(), 6);
        EXPECT_EQ(copy.FileName(), "frame.png");
        EXPECT_NE(copy.GetSurface(), bitmap.GetSurface());
        EXPECT_EQ(copy.GetPixel(0, 0), 0x00FF00FFu);
        EXPECT_TRUE(copy.Restore(true));
        EXPECT_EQ(copy.GetPixel(5, 3), before);

        auto bigger = bitmap.CreateResizedCopy(12, 8, true);
        // Twice the size maps two target pixels onto one source pixel: (11, 7) halves to (5, 3),
        // the pixel remembered above.
        EXPECT_EQ(bigger->GetPixel(11, 7), before);
    }
    EXPECT_TRUE(registrar.listed.empty());
}

// Builds the expected pixels with BlitStretched on a separate surface, then demands that
// CreateResizedCopy at the same size gives exactly those, with and without keying.
TEST_F(BitmapTest, CopyAtItsOwnSizeIsTheStretchedBlitsPixels)
{
    // Small pictures stretch through their scaled copy, large ones row by row; key-
    // coloured pixels of any alpha keep the new surface's fill when keyed. A source
    // that cannot be locked leaves the copy as the stretched blit leaves it.
    struct Case {
        int width, height;
        bool keyed;
        bool sourceLocked;
    };
    const Case cases[] = {
        {7, 5, true, false}, {7, 5, false, false}, {600, 500, true, false}, {600, 500, false, false}, {9, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.keyed ? " keyed" : "") << (c.sourceLocked ? " locked" : ""));
        Bitmap original;
        ASSERT_TRUE(original.CreateSurface(c.width, c.height,
            Brisk::SurfaceOptions { .systemMemory = true, .perPixelAlpha = true, .fillAndKey = c.keyed }));
        // Magenta with alpha 0, 255 and 128. Where (x + y) % 3 is 0, the index (x + 2y) % 3 equals
        // y % 3, so each row uses one of the three alphas: at (2, 1) the index is 4 % 3 = 1.
        const uint32_t keys[] = {0x00FF00FFu, 0xFFFF00FFu, 0x80FF00FFu};
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                original.GetSurface()->Row(y)[x] =
                    (x + y) % 3 == 0 ? keys[size_t(x + 2 * y) % 3] : 0x01000000u * uint32_t(x * 7 + y) + 0x00102030u * uint32_t(y + 1);
        // Skipped key pixels show what was there before, so the reference surface must start with
        // the same fill as the copy: magenta when keyed, otherwise 0.
        const uint32_t fill = c.keyed ? Brisk::kMagenta : 0u;
        Platform::Surface stretched(c.width, c.height, fill);
        Platform::Surface::Lock held;
        // The lock is held across both the blit and the copy, so both meet the same refusal to
        // read the source. It is released before the comparison.
        if (c.sourceLocked)
            ASSERT_TRUE(original.GetSurface()->LockPixels(held));
        Brisk::Rect whole{0, 0, c.width, c.height};
        original.BlitStretched(whole, &stretched, nullptr, nullptr, c.keyed, Brisk::kMagenta);
        const std::unique_ptr<Bitmap> copy = original.CreateResizedCopy(c.width, c.height, true);
        if (c.sourceLocked)
            original.GetSurface()->UnlockPixels();
        ASSERT_NE(copy->GetSurface(), nullptr);
        EXPECT_EQ(copy->IsFilledAndKeyed(), c.keyed);
        EXPECT_EQ(copy->HasPerPixelAlpha(), true);
        const Platform::Surface& made = *copy->GetSurface();
        // Differences are counted and checked once, so a mismatch in the 600 x 500 case gives one
        // failure with a total instead of up to 300,000.
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                differing += made.Pixel(x, y) != stretched.Pixel(x, y);
        EXPECT_EQ(differing, 0);
        // Nothing could be read from the locked source, so the copy still shows its initial fill.
        if (c.sourceLocked)
            EXPECT_EQ(copy->GetPixel(1, 1), fill);
    }
}

// The surface belongs to the test and lives on its stack. Neither Recreate() nor the wrapper's
// destructor may free or replace it, so its pixels must still be readable after the inner block.
TEST_F(BitmapTest, ForeignSurfacesAreNeverReleased)
{
    Platform::Surface back(4, 4);
    back.FillAll(0xFF010203);
    {
        Bitmap wrapper;
        wrapper.AttachForeignSurface(&back);
        EXPECT_EQ(wrapper.Width(), 4);
        wrapper.Recreate();
        EXPECT_EQ(wrapper.GetSurface(), &back);
    }
    EXPECT_EQ(back.Pixel(3, 3), 0xFF010203u);
}

}  // namespace
