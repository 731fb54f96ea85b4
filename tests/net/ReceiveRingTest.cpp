#include "net/ReceiveRing.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<uint8_t> Unparsed(ReceiveRing& ring)
{
    return std::vector<uint8_t>(ring.Unparsed(), ring.Unparsed() + ring.UnparsedSize());
}

TEST(ReceiveRingTest, MovesUnparsedBytesForwardWhenABlockFitsOnlyThere)
{
    ReceiveRing ring(8);
    const uint8_t first[] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(ring.Append(first, 6));
    ring.Consume(4);
    // 5 more bytes do not fit behind the end, but do beside the 2 unparsed ones.
    const uint8_t second[] = {7, 8, 9, 10, 11};
    ASSERT_TRUE(ring.Append(second, 5));
    EXPECT_EQ(Unparsed(ring), (std::vector<uint8_t> {5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(ring.FreeSpace(), 1u);
    // More than the free space is refused and changes nothing.
    EXPECT_FALSE(ring.Append(first, 2));
    EXPECT_EQ(Unparsed(ring), (std::vector<uint8_t> {5, 6, 7, 8, 9, 10, 11}));
    // Once everything is parsed the next block starts at the front again.
    ring.Consume(7);
    ASSERT_TRUE(ring.Append(first, 6));
    EXPECT_EQ(ring.Unparsed()[0], 1);
    EXPECT_EQ(Unparsed(ring), (std::vector<uint8_t> {1, 2, 3, 4, 5, 6}));
}

}  // namespace
