#include "engine/gfx/images/NormalMapWords.h"
#include "engine/gfx/images/ImageReaders.h"

#include "engine/core/MathUtil.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "tests/engine/ImageFiles.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace Brisk::Image;

// The plain reading the layout-decided loop stands for: the layout asked per pixel,
// each byte through ByteToSigned and the vector through Normalize3.
std::vector<uint32_t> PlainNormalWords(const Raw& image, bool normalise)
{
    const int32_t bpp = BytesPerPixel(image.format);
    const bool bgr = IsBGR(image.format);
    std::vector<uint32_t> words(size_t(image.width) * image.height);
    const uint8_t* p = image.Pixels();
    for (uint32_t& word : words) {
        uint8_t c[3] = {p[0], bpp >= 2 ? p[1] : p[0], bpp >= 3 ? p[2] : p[0]};
        const uint8_t alpha = HasAlpha(image.format) ? p[3] : 255;
        if (bgr)
            std::swap(c[0], c[2]);
        if (normalise) {
            float v[3] = {Brisk::ByteToSigned(c[0]), Brisk::ByteToSigned(c[1]), Brisk::ByteToSigned(c[2])};
            Brisk::Normalize3(v[0], v[1], v[2]);
            for (int i = 0; i < 3; ++i)
                c[i] = uint8_t(std::clamp((v[i] + 1.0f) * 127.9f, 0.0f, 255.0f));
        }
        word = uint32_t(alpha) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
        p += bpp;
    }
    return words;
}

// Every layout code (and two unknown ones, read as RGB), normalised and not, over a
// picture whose first two bytes run through every pair of byte values and whose
// other bytes vary too: the words are the plain reading's, bit for bit.
TEST(NormalMapWordsTest, EveryLayoutAndByteValueMatchesThePlainReading)
{
    for (const int32_t format : {int32_t(kGrey), int32_t(kGreyAlpha), int32_t(kBGR), int32_t(kBGRA), int32_t(kRGB), int32_t(kRGBA), 0, 9}) {
        const int bpp = BytesPerPixel(format);
        Raw image;
        image.width = 256;
        image.height = 256;
        image.format = format;
        std::vector<uint8_t> bytes;
        for (uint32_t j = 0; j < 65536; ++j) {
            const uint8_t pixel[4] = {uint8_t(j), uint8_t(j >> 8), uint8_t(j * 31 + 7), uint8_t(j * 17 + (j >> 8))};
            bytes.insert(bytes.end(), pixel, pixel + bpp);
        }
        ASSERT_TRUE(image.AdoptPixels(std::move(bytes)));
        for (const bool normalise : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", normalise " << normalise);
            const std::vector<uint32_t> fast = NormalMapWords(image, normalise), plain = PlainNormalWords(image, normalise);
            ASSERT_EQ(fast.size(), plain.size());
            for (size_t i = 0; i < fast.size(); ++i)
                ASSERT_EQ(fast[i], plain[i]) << "pixel " << i;
        }
    }
    EXPECT_TRUE(NormalMapWords(Raw(), true).empty());
}

// Through the bitmap, a normal map file of each channel count lands as the plain
// reading of its decoded image.
TEST(NormalMapWordsTest, LoadedNormalMapsAreThePlainReadingOfTheirFiles)
{
    KvTest::TempDir dir(true);
    KvTest::TestHost host;
    for (int components = 1; components <= 4; ++components) {
        SCOPED_TRACE(components);
        const std::string name = "n" + std::to_string(components) + ".png";
        ASSERT_TRUE(KvTest::WritePng(name, 16, 16, components, KvTest::TestPattern(16, 16, components)));
        const std::string picture = "p" + std::to_string(components) + ".png";
        ASSERT_TRUE(KvTest::WritePng(picture, 16, 16, 3, KvTest::TestPattern(16, 16, 3)));
        const std::string file = KvTest::ReadFile(name);
        const std::unique_ptr<Raw> decoded = ReadStb(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        ASSERT_NE(decoded->Pixels(), nullptr);
        const std::vector<uint32_t> plain = PlainNormalWords(*decoded, true);
        Brisk::Bitmap bitmap;
        ASSERT_EQ(bitmap.Load(picture, Brisk::LoadOptions { .systemMemory = true }), Brisk::Bitmap::kLoaded);
        bitmap.LoadNormalMap(name.c_str(), true);
        const Brisk::LightMapView map = bitmap.GetLightMap();
        ASSERT_NE(map.words, nullptr);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), map.words));
    }
}

}  // namespace
