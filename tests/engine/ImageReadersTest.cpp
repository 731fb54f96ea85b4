#include "engine/gfx/ImageReaders.h"

#include "tests/engine/ImageFiles.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace Brisk::Image;

std::unique_ptr<Raw> Decode(const std::string& path, bool jpeg)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    auto image = jpeg ? ReadJPEG(file) : ReadStb(file);
    std::fclose(file);
    return image;
}

TEST(ImageRawTest, FormatTables)
{
    const int expectedBytes[] = {3, 1, 3, 4, 3, 4, 2, 3};
    for (int code = 0; code <= 7; ++code)
        EXPECT_EQ(BytesPerPixel(code), expectedBytes[code]) << code;
    EXPECT_TRUE(HasAlpha(3));
    EXPECT_TRUE(HasAlpha(5));
    EXPECT_FALSE(HasAlpha(6));
    EXPECT_TRUE(IsBGR(2));
    EXPECT_FALSE(IsBGR(6));

    Raw image;
    image.width = 256;
    image.height = 128;
    image.format = kRGBA;
    EXPECT_EQ(image.GetDataSize(), 131072);
    EXPECT_FALSE(image.AdoptPixels(std::vector<uint8_t>(10)));
    EXPECT_TRUE(image.AdoptPixels(std::vector<uint8_t>(131072, 7)));
}

TEST(ImageRawTest, SharedAndCopiedImagesOutliveEachOther)
{
    auto original = std::make_unique<Raw>();
    original->width = 2;
    original->height = 1;
    ASSERT_TRUE(original->AdoptPixels({1, 2, 3, 4, 5, 6}));
    Raw shared, copy;
    shared.ShareFrom(*original);
    copy.CopyFrom(original.get());
    copy.CopyFrom(nullptr);
    EXPECT_EQ(shared.Pixels(), original->Pixels());
    EXPECT_NE(copy.Pixels(), original->Pixels());
    EXPECT_EQ(copy.Palette(), nullptr);
    original.reset();
    EXPECT_EQ(shared.Pixels()[5], 6);
    EXPECT_EQ(copy.Pixels()[0], 1);
}

struct StbCase {
    const char* name;
    int components;
    int32_t format;
    bool (*write)(const std::string&, int, int, int, const std::vector<uint8_t>&);
};

TEST(ImageReadersTest, StbFormatsDecodeToTheirChannelsAndExactPixels)
{
    KvTest::TempDir dir;
    const StbCase cases[] = {
        {"grey.png", 1, kGrey, KvTest::WritePng},     {"greyalpha.png", 2, kGreyAlpha, KvTest::WritePng},
        {"rgb.png", 3, kRGB, KvTest::WritePng},       {"rgba.png", 4, kRGBA, KvTest::WritePng},
        {"rgba.tga", 4, kRGBA, KvTest::WriteTga},     {"rgb.tga", 3, kRGB, KvTest::WriteTga},
        {"rgb.bmp", 3, kRGB, KvTest::WriteBmp},
    };
    for (const StbCase& c : cases) {
        const auto pixels = KvTest::TestPattern(13, 7, c.components);
        ASSERT_TRUE(c.write(dir / c.name, 13, 7, c.components, pixels)) << c.name;
        auto image = Decode(dir / c.name, false);
        ASSERT_NE(image->Pixels(), nullptr) << c.name;
        EXPECT_EQ(image->width, 13);
        EXPECT_EQ(image->height, 7);
        EXPECT_EQ(image->format, c.format) << c.name;
        EXPECT_TRUE(image->ownsPixels);
        EXPECT_EQ(std::vector<uint8_t>(image->Pixels(), image->Pixels() + image->GetPixelSize()), pixels) << c.name;
    }
}

TEST(ImageReadersTest, JpegDecodesColourAndGreyToRgb)
{
    KvTest::TempDir dir;
    std::vector<uint8_t> rgb, grey;
    for (int i = 0; i < 16 * 8; ++i) {
        rgb.insert(rgb.end(), {200, 40, 90});
        grey.push_back(77);
    }
    ASSERT_TRUE(KvTest::WriteJpeg(dir / "colour.jpg", 16, 8, 3, rgb));
    ASSERT_TRUE(KvTest::WriteJpeg(dir / "grey.jpg", 16, 8, 1, grey));
    for (const char* name : {"colour.jpg", "grey.jpg"}) {
        auto image = Decode(dir / name, true);
        ASSERT_NE(image->Pixels(), nullptr) << name;
        EXPECT_EQ(image->format, kRGB);
        EXPECT_EQ(image->width, 16);
        EXPECT_EQ(image->height, 8);
        const bool isGrey = name[0] == 'g';
        for (int i = 0; i < 16 * 8 * 3; ++i) {
            int want = isGrey ? 77 : rgb[i];
            EXPECT_NEAR(image->Pixels()[i], want, 3) << name << " byte " << i;
        }
    }
}

TEST(ImageReadersTest, TwoJpegsKeepTheirOwnPixels)
{
    KvTest::TempDir dir;
    ASSERT_TRUE(KvTest::WriteJpeg(dir / "a.jpg", 8, 8, 1, std::vector<uint8_t>(64, 10)));
    ASSERT_TRUE(KvTest::WriteJpeg(dir / "b.jpg", 8, 8, 1, std::vector<uint8_t>(64, 240)));
    auto first = Decode(dir / "a.jpg", true);
    auto second = Decode(dir / "b.jpg", true);
    EXPECT_NEAR(first->Pixels()[0], 10, 2);
    EXPECT_NEAR(second->Pixels()[0], 240, 2);
}

TEST(ImageReadersTest, BadFilesGiveImagesWithoutPixels)
{
    KvTest::TempDir dir;
    ASSERT_TRUE(KvTest::WriteJpeg(dir / "whole.jpg", 32, 32, 3, KvTest::TestPattern(32, 32, 3), 90));
    std::string bytes = KvTest::ReadFile(dir / "whole.jpg");
    KvTest::WriteFile(dir / "cut.jpg", bytes.substr(0, 20));
    std::string garbled = bytes;
    for (size_t i = 100; i < garbled.size(); i += 7)
        garbled[i] = char(0xFF);
    KvTest::WriteFile(dir / "garbled.jpg", garbled);
    KvTest::WriteFile(dir / "empty.png", "");
    KvTest::WriteFile(dir / "text.png", "not an image at all");
    ASSERT_TRUE(KvTest::WriteCmykJpeg(dir / "cmyk.jpg", 8, 8));

    for (const char* name : {"cut.jpg", "cmyk.jpg", "empty.png", "text.png"}) {
        auto image = Decode(dir / name, std::string(name).ends_with(".jpg"));
        EXPECT_EQ(image->Pixels(), nullptr) << name;
        EXPECT_EQ(image->width, 0) << name;
    }
    // A damaged body may still decode partly; it must only not crash or overread.
    auto garbledImage = Decode(dir / "garbled.jpg", true);
    if (garbledImage->Pixels()) {
        EXPECT_EQ(garbledImage->GetPixelSize(), 32 * 32 * 3);
    }
}

TEST(ImageReadersTest, OversizedHeadersAreRefusedBeforeDecoding)
{
    KvTest::TempDir dir;
    // A PNG header claiming 60000 x 60000 RGBA pixels (far above the cap), no data.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    KvTest::WriteFile(dir / "huge.png", std::string(reinterpret_cast<const char*>(header), sizeof header));
    auto image = Decode(dir / "huge.png", false);
    EXPECT_EQ(image->Pixels(), nullptr);
}

}  // namespace
