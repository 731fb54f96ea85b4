// The TGA kinds the game's pictures use are read by the client's own row reader,
// into an image or straight into a surface; every answer must be the one stb_image
// alone gives: the same refusals, the same bytes, and in a surface the pixels
// Bitmap::Load makes of them.
#include "engine/gfx/images/ImageReaders.h"
#include "platform/video/Surface.h"

#include "tests/engine/ConvertedSurfaceWord.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Brisk::Image;

std::string Fixture(const std::string& name)
{
    return KvTest::ReadFile(std::string(KV_SOURCE_DIR) + "/fuzz/corpus/image_stb/" + name);
}

const uint8_t* BytesOf(const std::string& file)
{
    return reinterpret_cast<const uint8_t*>(file.data());
}

// Compares the client's readers with stb_image alone on one file; answers how many
// keyed pixels the surface holds (-1 without a surface).
int ExpectSameAsStbAlone(const std::string& file)
{
    const std::unique_ptr<Raw> alone = ReadWithStb(BytesOf(file), file.size());
    const std::unique_ptr<Raw> read = ReadStb(BytesOf(file), file.size());
    EXPECT_EQ(read->Pixels() != nullptr, alone->Pixels() != nullptr);
    EXPECT_EQ(read->width, alone->width);
    EXPECT_EQ(read->height, alone->height);
    if (!alone->Pixels() || !read->Pixels()) {
        bool withAlpha = false;
        if (ReadsTgaSurface(BytesOf(file), file.size()))
            EXPECT_EQ(ReadTgaSurface(BytesOf(file), file.size(), withAlpha), nullptr);
        return -1;
    }
    EXPECT_EQ(read->format, alone->format);
    EXPECT_EQ(read->GetPixelSize(), alone->GetPixelSize());
    if (read->GetPixelSize() != alone->GetPixelSize())
        return -1;
    EXPECT_EQ(std::memcmp(read->Pixels(), alone->Pixels(), size_t(alone->GetPixelSize())), 0);
    if (!ReadsTgaSurface(BytesOf(file), file.size()))
        return -1;
    bool withAlpha = false;
    const std::unique_ptr<Platform::Surface> surface = ReadTgaSurface(BytesOf(file), file.size(), withAlpha);
    EXPECT_NE(surface, nullptr);
    if (!surface)
        return -1;
    EXPECT_EQ(withAlpha, HasAlpha(alone->format));
    EXPECT_EQ(surface->Width(), alone->width);
    EXPECT_EQ(surface->Height(), alone->height);
    int keys = 0;
    for (int y = 0; y < alone->height; ++y)
        for (int x = 0; x < alone->width; ++x) {
            const uint32_t expected = KvTest::ConvertedSurfaceWord(*alone, size_t(y) * size_t(alone->width) + size_t(x));
            const uint32_t pixel = surface->Row(y)[x];
            EXPECT_EQ(pixel, expected) << x << ", " << y;
            if (pixel != expected)
                return -1;
            keys += pixel == 0xFF00FFu;
        }
    return keys;
}

// Fixtures written by ImageMagick from one 37 x 23 picture with magenta at every alpha,
// rows of one colour and rows of noise.
struct TgaFixture {
    const char* name;
    bool ownReader;
    int32_t format;
};
constexpr TgaFixture kTgaFixtures[] = {
    {"tga_rgb.tga", true, kRGB},
    {"tga_rgb_rle.tga", true, kRGB},
    {"tga_rgb_topdown.tga", true, kRGB},
    {"tga_rgba.tga", true, kRGBA},
    {"tga_rgba_rle.tga", true, kRGBA},
    {"tga_rgba_rle_topdown.tga", true, kRGBA},
    {"tga_rgba_rle_id.tga", true, kRGBA},
    {"tga_grey.tga", true, kGrey},
    {"tga_grey_rle.tga", true, kGrey},
    {"tga_palette.tga", false, kRGB},
    {"a.tga", true, kRGBA},
};

TEST(TgaRowsTest, EveryKindAndOrientationMatchesStbAlone)
{
    for (const TgaFixture& fixture : kTgaFixtures) {
        SCOPED_TRACE(fixture.name);
        const std::string file = Fixture(fixture.name);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(ReadsTgaSurface(BytesOf(file), file.size()), fixture.ownReader);
        const std::unique_ptr<Raw> image = ReadStb(BytesOf(file), file.size());
        ASSERT_NE(image->Pixels(), nullptr);
        EXPECT_EQ(image->format, fixture.format);
        const int keys = ExpectSameAsStbAlone(file);
        if (fixture.ownReader && fixture.format != kGrey && std::string(fixture.name) != "a.tga")
            EXPECT_GT(keys, 0);
    }
    // ImageMagick stores the same rows in the same order with and without the top-down
    // bit: the two pictures are each other upside down.
    bool withAlpha = false;
    for (const auto& [bottomUp, topDown] : {std::pair {"tga_rgb.tga", "tga_rgb_topdown.tga"}, {"tga_rgba_rle.tga", "tga_rgba_rle_topdown.tga"}}) {
        const std::string up = Fixture(bottomUp), down = Fixture(topDown);
        ASSERT_EQ(up.substr(0, 17) + up.substr(18), down.substr(0, 17) + down.substr(18));
        const auto first = ReadTgaSurface(BytesOf(up), up.size(), withAlpha);
        const auto second = ReadTgaSurface(BytesOf(down), down.size(), withAlpha);
        ASSERT_TRUE(first && second);
        const int height = first->Height();
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(std::memcmp(first->Row(y), second->Row(height - 1 - y), size_t(first->Width()) * 4), 0) << topDown << " row " << y;
    }
}

// A run-length file made by hand: 18-byte header, then the packets as given.
std::string RunLengthTga(int width, int height, int bits, bool topDown, const std::vector<uint8_t>& packets)
{
    const bool grey = bits == 8;
    std::string file(18, '\0');
    file[2] = char(grey ? 11 : 10);
    file[12] = char(width);
    file[14] = char(height);
    file[16] = char(bits);
    file[17] = char((bits == 32 ? 8 : 0) | (topDown ? 0x20 : 0));
    file.append(packets.begin(), packets.end());
    return file;
}

TEST(TgaRowsTest, PacketsRunAcrossRowsAndAreCutAtTheLastPixel)
{
    // 5 x 3 pixels: a run of 7 (rows 0 and 1), 4 stored pixels (rows 1 and 2), then a
    // run of 10 of which only 4 are in the picture.
    for (const int bits : {8, 24, 32}) {
        const int bytes = bits / 8;
        std::vector<uint8_t> packets;
        auto pixel = [&](uint8_t value) {
            for (int i = 0; i < bytes; ++i)
                packets.push_back(uint8_t(value + i * 40));
        };
        packets.push_back(0x80 | 6);
        pixel(10);
        packets.push_back(3);
        for (uint8_t value : {20, 30, 40, 50})
            pixel(value);
        packets.push_back(0x80 | 9);
        pixel(60);
        for (const bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, top down " << topDown);
            const std::string file = RunLengthTga(5, 3, bits, topDown, packets);
            ASSERT_TRUE(ReadsTgaSurface(BytesOf(file), file.size()));
            ExpectSameAsStbAlone(file);
            const std::unique_ptr<Raw> image = ReadStb(BytesOf(file), file.size());
            ASSERT_NE(image->Pixels(), nullptr);
            // The file's second row, the picture's middle row either way, holds two
            // pixels of the run, then the first three stored ones; the first stored
            // byte of each (blue, or grey) is the value given.
            const uint8_t* second = image->Pixels() + 5 * size_t(bytes);
            const int first = bytes == 1 ? 0 : 2;
            EXPECT_EQ(second[0 * bytes + first], 10);
            EXPECT_EQ(second[1 * bytes + first], 10);
            EXPECT_EQ(second[2 * bytes + first], 20);
            EXPECT_EQ(second[4 * bytes + first], 40);
            const uint8_t* last = image->Pixels() + size_t(topDown ? 2 : 0) * 5 * size_t(bytes);
            EXPECT_EQ(last[0 * bytes + first], 50);
            EXPECT_EQ(last[4 * bytes + first], 60);
        }
    }
}

TEST(TgaRowsTest, CutAndDamagedFilesAnswerAsStbAlone)
{
    for (const TgaFixture& fixture : kTgaFixtures) {
        if (!fixture.ownReader)
            continue;
        SCOPED_TRACE(fixture.name);
        const std::string whole = Fixture(fixture.name);
        // Cut anywhere: in the header, the id, the pixels, inside a packet.
        for (size_t length = 0; length < whole.size(); length += length < 40 ? 1 : 7) {
            SCOPED_TRACE(length);
            ExpectSameAsStbAlone(whole.substr(0, length));
        }
        // Damaged header fields: the id's length, the kind, the size, the pixel size
        // and the descriptor; and damaged pixels and packet headers.
        for (const size_t at : {0u, 2u, 12u, 13u, 14u, 16u, 17u}) {
            for (const uint8_t value : {uint8_t(0), uint8_t(1), uint8_t(3), uint8_t(8), uint8_t(10), uint8_t(32), uint8_t(0x7F), uint8_t(0xFF)}) {
                std::string damaged = whole;
                damaged[at] = char(value);
                SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int(value));
                ExpectSameAsStbAlone(damaged);
            }
        }
        std::string garbled = whole;
        for (size_t i = 30; i < garbled.size(); i += 13)
            garbled[i] = char(0xFF);
        ExpectSameAsStbAlone(garbled);
    }
}

}  // namespace
