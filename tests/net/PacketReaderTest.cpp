#include "net/PacketReader.h"

#include <gtest/gtest.h>

namespace FilePacketReaderTest {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

TEST(PacketReaderTest, FixedFieldsAreLittleEndianAndAFailedReadChangesNothing)
{
    auto bytes = Bytes({ 0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB });
    PacketReader reader(bytes.data(), bytes.size());
    uint32_t u32 = 7;
    EXPECT_TRUE(reader.ReadU32(u32));
    EXPECT_EQ(u32, 0x12345678u);
    EXPECT_FALSE(reader.Failed());
    // A second u32 would pass the end: the output and position stay, the reader is failed.
    EXPECT_FALSE(reader.ReadU32(u32));
    EXPECT_EQ(u32, 0x12345678u);
    EXPECT_EQ(reader.Position(), 4u);
    EXPECT_TRUE(reader.Failed());
    // Exactly the remaining bytes still read.
    uint16_t u16 = 0;
    EXPECT_TRUE(reader.ReadU16(u16));
    EXPECT_EQ(u16, 0xABCDu);
    uint8_t u8 = 9;
    EXPECT_FALSE(reader.ReadU8(u8));
    EXPECT_EQ(u8, 9);
}

TEST(PacketReaderTest, SignedAndFloatFieldsKeepTheirBits)
{
    auto bytes = Bytes({ 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F });
    PacketReader reader(bytes.data(), bytes.size());
    int32_t i32 = 0;
    float f = 0;
    EXPECT_TRUE(reader.ReadI32(i32));
    EXPECT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(i32, -1);
    EXPECT_EQ(f, 1.5f);
}

TEST(PacketReaderTest, BoolIsNonZeroAndFalsePastTheEnd)
{
    auto bytes = Bytes({ 7 });
    PacketReader reader(bytes.data(), bytes.size());
    bool value = false;
    EXPECT_TRUE(reader.ReadBool(value));
    EXPECT_TRUE(value);
    EXPECT_FALSE(reader.ReadBool(value));
    EXPECT_FALSE(value);
}

TEST(PacketReaderTest, StringStopsAtZeroAndLeavesTargetWhenShort)
{
    auto embedded = Bytes({ 3, 0x61, 0, 0x62 });
    PacketReader reader(embedded.data(), embedded.size());
    std::string text = "old";
    EXPECT_TRUE(reader.ReadString(text));
    EXPECT_EQ(text, "a");
    EXPECT_EQ(reader.Position(), 4u);

    // Length 10 with 4 bytes left: the target stays, the cursor moves past the length byte.
    auto shortBytes = Bytes({ 10, 1, 2, 3, 4 });
    PacketReader shortReader(shortBytes.data(), shortBytes.size());
    text = "kept";
    EXPECT_FALSE(shortReader.ReadString(text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(shortReader.Position(), 1u);

    // Without even the length byte the target becomes empty.
    PacketReader empty(embedded.data(), 0);
    EXPECT_FALSE(empty.ReadString(text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(empty.Failed());
}

TEST(PacketReaderTest, BlobAndVectorsAreBoundedByTheMessage)
{
    auto blob = Bytes({ 3, 0, 9, 8, 7, 0, 0 });
    PacketReader reader(blob.data(), blob.size());
    std::vector<uint8_t> out;
    EXPECT_TRUE(reader.ReadBlob(out));
    EXPECT_EQ(out, Bytes({ 9, 8, 7 }));
    // A zero length gives an empty block and moves past the length.
    EXPECT_TRUE(reader.ReadBlob(out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(reader.Position(), blob.size());

    // A length beyond the message: empty, the cursor after the length.
    auto longBlob = Bytes({ 0xFF, 0xFF, 1, 2 });
    PacketReader longReader(longBlob.data(), longBlob.size());
    out = { 1 };
    EXPECT_FALSE(longReader.ReadBlob(out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(longReader.Position(), 2u);

    auto u32s = Bytes({ 2, 0, 1, 0, 0, 0, 2, 0, 0, 0 });
    PacketReader listReader(u32s.data(), u32s.size());
    std::vector<uint32_t> values;
    EXPECT_TRUE(listReader.ReadU32Vector(values));
    EXPECT_EQ(values, (std::vector<uint32_t> { 1, 2 }));

    // A caller's count so large that count * 4 would wrap still fails cleanly.
    PacketReader hugeReader(u32s.data(), u32s.size());
    values = { 5 };
    EXPECT_FALSE(hugeReader.ReadU32Vector(values, SIZE_MAX / 2));
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(hugeReader.ReadByteVector(out, SIZE_MAX));
    EXPECT_EQ(hugeReader.Position(), 0u);

    // A given count reads without a count field.
    PacketReader countReader(u32s.data(), u32s.size());
    EXPECT_TRUE(countReader.ReadByteVector(out, 3));
    EXPECT_EQ(out, Bytes({ 2, 0, 1 }));
}

TEST(PacketReaderTest, StringListJoinsChunksUpToMax)
{
    auto bytes = Bytes({ 3, 0, 2, 'a', 'b', 1, 'c', 2, 'd', 'e' });
    PacketReader all(bytes.data(), bytes.size());
    std::string text;
    EXPECT_TRUE(all.ReadStringList(text));
    EXPECT_EQ(text, "abcde");

    PacketReader two(bytes.data(), bytes.size());
    EXPECT_TRUE(two.ReadStringList(text, 2));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(two.Position(), 7u);

    // A chunk cut short adds nothing; the count alone missing gives an empty text.
    auto cut = Bytes({ 2, 0, 1, 'x', 5, 'y' });
    PacketReader cutReader(cut.data(), cut.size());
    EXPECT_FALSE(cutReader.ReadStringList(text));
    EXPECT_EQ(text, "x");
    PacketReader none(cut.data(), 1);
    text = "old";
    EXPECT_FALSE(none.ReadStringList(text));
    EXPECT_EQ(text, "");
}

}  // namespace

}  // namespace FilePacketReaderTest
