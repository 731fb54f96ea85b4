/*
 * Packs a 3000-byte pattern with zlib and hands whole, extended, cut and damaged copies to one
 * MessageInflater. Each call must either give back the raw bytes or fail with a produced count of
 * zero. The inflater is shared, so a refused stream must not spoil the next one.
 */
#include "net/MessageInflater.h"

#include <gtest/gtest.h>
#include <vector>
#include <zlib.h>

namespace {

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& raw)
{
    // compressBound gives the worst case; compress2 then stores the real size, to which the buffer
    // is cut.
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), raw.size(), 5);
    packed.resize(size);
    return packed;
}

TEST(MessageInflaterTest, InflatesIntoTheDeclaredSizeAndRefusesWhatDoesNotFit)
{
    std::vector<uint8_t> raw(3000);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<uint8_t>(i * 7 % 251);
    const std::vector<uint8_t> packed = Deflated(raw);
    std::vector<uint8_t> trailing = packed;
    trailing.insert(trailing.end(), { 1, 2, 3 });
    // Five bytes take away the four-byte checksum and the last byte of the packed data.
    std::vector<uint8_t> truncated(packed.begin(), packed.end() - 5);
    std::vector<uint8_t> damaged = packed;
    // The first two bytes of a zlib stream, read as one number, must divide by 31; this flip
    // breaks that.
    damaged[0] ^= 0x40;

    struct Case {
        const char* name;
        const std::vector<uint8_t>& packed;
        size_t capacity;
        bool ok;
    };
    const Case cases[] = {
        { "exact", packed, raw.size(), true },
        { "room to spare", packed, raw.size() + 10, true },
        { "bytes after the stream", trailing, raw.size(), true },
        { "declared too small", packed, raw.size() - 1, false },
        { "truncated", truncated, raw.size(), false },
        { "damaged header", damaged, raw.size(), false },
    };
    MessageInflater inflater;
    for (const Case& c : cases) {
        std::vector<uint8_t> out(c.capacity);
        // Starts at 99 so that a failure has to set it to zero.
        size_t produced = 99;
        EXPECT_EQ(inflater.Inflate(c.packed.data(), c.packed.size(), out.data(), out.size(), produced), c.ok) << c.name;
        if (c.ok) {
            ASSERT_EQ(produced, raw.size()) << c.name;
            EXPECT_TRUE(std::equal(raw.begin(), raw.end(), out.begin())) << c.name;
        } else {
            EXPECT_EQ(produced, 0u) << c.name;
        }
    }
    size_t produced = 1;
    EXPECT_FALSE(inflater.Inflate(packed.data(), 0, nullptr, 0, produced));
    // Even an empty body packs to a few bytes, unlike the zero-length input above, which is no
    // stream.
    const std::vector<uint8_t> empty = Deflated({});
    EXPECT_TRUE(inflater.Inflate(empty.data(), empty.size(), nullptr, 0, produced));
    EXPECT_EQ(produced, 0u);
}

}  // namespace
