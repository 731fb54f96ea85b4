#include "engine/gfx/images/ImageReaders.h"

#include "tests/engine/ImageFiles.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// The sanitizers' allocators call hooks installed here on every allocation; a build
// without one has no such function.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t), void (*)(const volatile void*))
    __attribute__((weak));

namespace {

using namespace Brisk::Image;

thread_local bool watchingAllocations = false;
thread_local size_t largestAllocation = 0;

void NoteAllocation(const volatile void*, size_t size)
{
    if (watchingAllocations && size > largestAllocation)
        largestAllocation = size;
}

void NoteFree(const volatile void*) {}

// The largest single allocation this thread made while `work` ran; none where the
// build has no sanitizer allocator to report them.
std::optional<size_t> LargestAllocationDuring(const std::function<void()>& work)
{
    static const bool hooked
        = __sanitizer_install_malloc_and_free_hooks != nullptr && __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) > 0;
    if (!hooked)
        return std::nullopt;
    largestAllocation = 0;
    watchingAllocations = true;
    work();
    watchingAllocations = false;
    return largestAllocation;
}

std::unique_ptr<Raw> DecodeBytes(const std::string& bytes, bool jpeg)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return jpeg ? ReadJPEG(data, bytes.size()) : ReadStb(data, bytes.size());
}

std::unique_ptr<Raw> Decode(const std::string& path, bool jpeg)
{
    EXPECT_TRUE(KvTest::PathExists(path)) << path;
    return DecodeBytes(KvTest::ReadFile(path), jpeg);
}

// The JPEG with the size in its frame header changed: the header promises that many
// pixels, the data stays that of the small picture.
std::string WithJpegSize(std::string jpeg, int width, int height)
{
    const size_t frame = jpeg.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width);
    return jpeg;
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

TEST(ImageReadersTest, FilesTooShortForTheirDeclaredPixelsAreRefused)
{
    KvTest::TempDir dir;
    struct Case {
        const char* name;
        bool (*write)(const std::string&, int, int, int, const std::vector<uint8_t>&);
        size_t headerBytes;
    };
    const Case cases[] = {
        {"rgb.tga", KvTest::WriteUncompressedTga, 18},
        {"packed.tga", KvTest::WriteTga, 18},
        {"rgb.bmp", KvTest::WriteBmp, 54},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.write(dir / c.name, 40, 30, 3, KvTest::TestPattern(40, 30, 3))) << c.name;
        const std::string whole = KvTest::ReadFile(dir / c.name);
        EXPECT_NE(DecodeBytes(whole, false)->Pixels(), nullptr) << c.name;
        EXPECT_EQ(DecodeBytes(whole.substr(0, c.headerBytes), false)->Pixels(), nullptr) << c.name;
    }
    // Files that store every pixel lose the last one's bytes.
    for (const char* name : {"rgb.tga", "rgb.bmp"}) {
        const std::string whole = KvTest::ReadFile(dir / name);
        auto cut = DecodeBytes(whole.substr(0, whole.size() - 1), false);
        EXPECT_EQ(cut->Pixels(), nullptr) << name;
        EXPECT_EQ(cut->width, 0) << name;
    }
    // A binary PNM header for 4000 x 4000 RGB with a few bytes of pixels.
    EXPECT_EQ(DecodeBytes("P6\n4000 4000\n255\nabcdef", false)->Pixels(), nullptr);
}

TEST(ImageReadersTest, OversizedHeadersAreRefusedBeforeDecoding)
{
    KvTest::TempDir dir;
    // A PNG header claiming 60000 x 60000 RGBA pixels (far above the cap), no data.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DecodeBytes(std::string(reinterpret_cast<const char*>(png), sizeof png), false)->Pixels(), nullptr);
    // An 18-byte TGA header declaring 65534 x 1022 RGB pixels and holding none.
    const unsigned char tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFE, 0x03, 24, 0};
    EXPECT_EQ(DecodeBytes(std::string(reinterpret_cast<const char*>(tga), sizeof tga), false)->Pixels(), nullptr);

    // A real run-length TGA whose picture, one grey byte a pixel, is above the cap at
    // four bytes a pixel; one of 4096 x 4096 is the largest accepted.
    for (const int width : {4096, 4100}) {
        ASSERT_TRUE(KvTest::WriteTga(dir / "wide.tga", width, 4096, 1, std::vector<uint8_t>(size_t(width) * 4096, 90)));
        EXPECT_EQ(Decode(dir / "wide.tga", false)->Pixels() != nullptr, width == 4096) << width;
    }

    // A small JPEG whose header declares more pixels than its 16 MiB decode allows.
    ASSERT_TRUE(KvTest::WriteJpeg(dir / "small.jpg", 16, 16, 3, KvTest::TestPattern(16, 16, 3)));
    const std::string jpeg = KvTest::ReadFile(dir / "small.jpg");
    ASSERT_NE(DecodeBytes(jpeg, true)->Pixels(), nullptr);
    EXPECT_EQ(DecodeBytes(WithJpegSize(jpeg, 9000, 9000), true)->Pixels(), nullptr);
    EXPECT_EQ(DecodeBytes(WithJpegSize(jpeg, 2400, 2400), true)->Pixels(), nullptr);
    auto largest = DecodeBytes(WithJpegSize(jpeg, 2048, 2048), true);
    ASSERT_NE(largest->Pixels(), nullptr);
    EXPECT_EQ(largest->GetPixelSize(), 2048 * 2048 * 3);
}

// A 100-byte PNG whose image-data chunk claims 1.5 GB: the decoder would make room for
// the claim before reading a byte of it, so the file is refused before it gets there.
TEST(ImageReadersTest, APngChunkLongerThanTheFileIsRefusedBeforeAnyRoomIsMade)
{
    // 1 x 1 at 16 bits per sample, a kind the row reader leaves to stb_image.
    const unsigned char head[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1,
                                  16, 2, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x59, 0x68, 0x2F, 0x00, 'I', 'D', 'A', 'T'};
    std::string png(reinterpret_cast<const char*>(head), sizeof head);
    png.resize(100, '\x78');
    const std::optional<size_t> largest = LargestAllocationDuring([&] { EXPECT_EQ(DecodeBytes(png, false)->Pixels(), nullptr); });
    if (!largest)
        GTEST_SKIP() << "only a sanitizer's allocator reports the allocations made";
    EXPECT_LT(*largest, size_t(1) << 20);
}

}  // namespace
