/*
 * Pins down the exact bytes the packet builders produce and how they behave at their limits.
 * Fields are appended behind a header, and Finish then fills in what depends on the whole packet:
 * the size and, in the compressed form, the deflated payload. A field that cannot be stored marks
 * the packet bad, which callers learn from IsBad. Buffers come from the NetManager installed on
 * the current thread, or from the heap when it has no free block or none is installed.
 */
#include "net/BuildPacket.h"

#include "net/CompressedBuildPacket.h"
#include "net/NetManager.h"
#include "net/PacketReader.h"
#include "net/UDPBuildPacket.h"
#include "tests/net/TestGameClient.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>
#include <zlib.h>

namespace FileBuildPacketTest {
namespace {

std::vector<uint8_t> Written(const BuildPacket& packet)
{
    return std::vector<uint8_t>(packet.Data(), packet.Data() + packet.Size());
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

TEST(BuildPacketTest, FieldsMatchTheWireLayout)
{
    BuildPacket packet(26, PacketForm::Plain);
    packet.AddU8(1);
    packet.AddU32(0x01020304);
    packet.Finish();
    // The size, 9, includes the 4 header bytes; size, type and numbers all go low byte first.
    EXPECT_EQ(Written(packet), Bytes({ 9, 0, 26, 0, 1, 4, 3, 2, 1 }));

    BuildPacket fields(300, PacketForm::Plain);
    fields.AddBool(true);
    fields.AddBool(false);
    fields.AddU16(0xBEEF);
    fields.AddU32(static_cast<uint32_t>(-2));
    fields.AddFloat(1.5f);
    fields.AddString("abc");
    const uint8_t blob[] = { 7, 8 };
    fields.AddBlob(blob);
    const uint32_t list[] = { 1, 0x11223344 };
    fields.AddU32List(list);
    fields.Finish();
    // 34 is 4 header bytes, 12 for the first five fields, 4 for the string, 4 for the blob and 10
    // for the list. A string has a one-byte length, a blob and a list a 16-bit count, and the list
    // counts elements, not bytes.
    EXPECT_EQ(Written(fields),
        Bytes({ 34, 0, 0x2C, 0x01, 1, 0, 0xEF, 0xBE, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0xC0, 0x3F, 3, 'a', 'b', 'c', 2, 0, 7, 8, 2, 0, 1, 0, 0,
            0, 0x44, 0x33, 0x22, 0x11 }));
    EXPECT_TRUE(fields.IsFinished());
    EXPECT_FALSE(fields.IsBad());
}

TEST(BuildPacketTest, LongTextChunksAndTheirEdges)
{
    struct Case {
        size_t length;
        size_t chunks;
        size_t bytes;
    };
    // Count c = n / 254 + 1: an empty text and a multiple of 254 end with an empty chunk.
    for (Case c : { Case { 0, 1, 3 }, Case { 253, 1, 256 }, Case { 254, 2, 258 }, Case { 600, 3, 605 } }) {
        BuildPacket packet(1, PacketForm::Plain);
        std::string text(c.length, 'x');
        packet.AddLongText(text);
        // 600 characters give chunks of 254, 254 and 92: 2 count bytes, 3 length bytes and the
        // text make 605.
        ASSERT_EQ(packet.Size() - BuildPacket::kHeaderSize, c.bytes) << c.length;
        PacketReader reader(packet.Data() + 4, packet.Size() - 4);
        uint16_t count = 0;
        reader.ReadU16(count);
        EXPECT_EQ(count, c.chunks);
        // A second reader starts over because ReadStringList reads the count itself.
        PacketReader again(packet.Data() + 4, packet.Size() - 4);
        std::string back;
        EXPECT_TRUE(again.ReadStringList(back));
        EXPECT_EQ(back, text);
    }
    BuildPacket empty(1, PacketForm::Plain);
    empty.AddLongText("");
    EXPECT_EQ(Written(empty), Bytes({ 0, 0, 1, 0, 1, 0, 0 }));
    // A null text has a count of 0, an empty one a count of 1 and an empty chunk, so a receiver
    // can tell them apart.
    BuildPacket null(1, PacketForm::Plain);
    null.AddNullLongText();
    EXPECT_EQ(Written(null), Bytes({ 0, 0, 1, 0, 0, 0 }));
    BuildPacket full(1, PacketForm::Plain);
    full.AddLongText(std::string(254, 'y'));
    std::vector<uint8_t> expected = { 0, 0, 1, 0, 2, 0, 254 };
    expected.insert(expected.end(), 254, 'y');
    expected.push_back(0);
    EXPECT_EQ(Written(full), expected);
}

TEST(BuildPacketTest, OverlongStringsAreRefusedOrCutByForm)
{
    // The one-byte length limits a string to 255 characters. The game form drops a longer one and
    // marks the packet bad; the launcher form cuts it to 255 and stays good.
    BuildPacket fits(1, PacketForm::Game);
    fits.AddString(std::string(255, 'a'));
    EXPECT_EQ(fits.Size(), 4u + 256u);
    EXPECT_FALSE(fits.IsBad());

    BuildPacket game(1, PacketForm::Game);
    game.AddString(std::string(256, 'a'));
    game.AddU8(5);
    EXPECT_TRUE(game.IsBad());
    EXPECT_EQ(game.Size(), 5u);  // the string wrote nothing; later fields still do

    BuildPacket launcher(1, PacketForm::Launcher);
    launcher.AddString(std::string(300, 'b'));
    EXPECT_FALSE(launcher.IsBad());
    EXPECT_EQ(launcher.Size(), 4u + 256u);
    EXPECT_EQ(launcher.Data()[4], 255);
}

TEST(BuildPacketTest, EveryAppendIsCheckedAgainstTheCapacity)
{
    BuildPacket packet(1, PacketForm::Plain);
    // The header, the blob's 2 count bytes and the blob leave 3 bytes free, which the next two
    // fields use up exactly.
    std::vector<uint8_t> big(BuildPacket::kCapacity - BuildPacket::kHeaderSize - 2 - 3);
    packet.AddBlob(big);
    EXPECT_FALSE(packet.IsBad());
    EXPECT_EQ(packet.Size(), BuildPacket::kCapacity - 3);
    packet.AddU16(1);
    packet.AddU8(2);
    EXPECT_FALSE(packet.IsBad());
    EXPECT_EQ(packet.Size(), BuildPacket::kCapacity);
    packet.AddU8(3);
    EXPECT_TRUE(packet.IsBad());
    EXPECT_EQ(packet.Size(), BuildPacket::kCapacity);

    for (int field = 0; field < 4; ++field) {
        BuildPacket nearlyFull(1, PacketForm::Plain);
        // The header and count bring this to kCapacity - 4. The first AddU32 fits and the second
        // does not; the other fields would need 22, 24 and 10 bytes.
        nearlyFull.AddBlob(std::vector<uint8_t>(BuildPacket::kCapacity - 10));
        size_t before = nearlyFull.Size();
        if (field == 0)
            nearlyFull.AddU32(1), nearlyFull.AddU32(2);
        else if (field == 1)
            nearlyFull.AddString("too long for the room");
        else if (field == 2)
            nearlyFull.AddLongText("too long for the room");
        else
            nearlyFull.AddU32List(std::vector<uint32_t>(2));
        EXPECT_TRUE(nearlyFull.IsBad()) << field;
        EXPECT_LE(nearlyFull.Size(), BuildPacket::kCapacity);
        EXPECT_GE(nearlyFull.Size(), before);
    }
}

TEST(BuildPacketTest, GameFormMasksTheTypeWithTheSendKey)
{
    TestGameClient client;
    BuildPacket plainBeforeLogin(26);
    EXPECT_EQ(plainBeforeLogin.Data()[2], 26);

    client.keys.sendKey = 0x1234;
    client.keys.sendScrambling = true;
    BuildPacket masked(26);
    // 26 ^ 0x1234 is 0x122E, stored as 2E 12.
    EXPECT_EQ(masked.Data()[2] | masked.Data()[3] << 8, 26 ^ 0x1234);
    // SetType has to mask the new type as well, since it replaces the masked value already in the
    // header.
    masked.SetType(117);
    EXPECT_EQ(masked.Data()[2] | masked.Data()[3] << 8, 117 ^ 0x1234);
    // Servers and the launcher never mask.
    BuildPacket plain(26, PacketForm::Plain);
    EXPECT_EQ(plain.Data()[2] | plain.Data()[3] << 8, 26);
}

TEST(BuildPacketTest, PoolBlocksAreSharedAndGivenBack)
{
    // Declared first so that it is destroyed last: next still holds block 3 when the manager is
    // uninstalled below.
    NetManager manager;
    NetManager::SetInstance(&manager);
    std::vector<std::unique_ptr<BuildPacket>> packets;
    for (int i = 0; i < NetManager::kPoolSize; ++i) {
        packets.push_back(std::make_unique<BuildPacket>(1));
        EXPECT_EQ(packets.back()->PoolIndex(), i);
    }
    BuildPacket eleventh(1);
    EXPECT_EQ(eleventh.PoolIndex(), -1);
    eleventh.AddU32(5);
    // Block 3 is now the only free one, so next must get it.
    packets[3].reset();
    BuildPacket next(1);
    EXPECT_EQ(next.PoolIndex(), 3);
    packets.clear();
    NetManager::SetInstance(nullptr);
    BuildPacket withoutPool(1);
    EXPECT_EQ(withoutPool.PoolIndex(), -1);
}

TEST(BuildPacketTest, APoolServesOnlyTheThreadThatInstalledIt)
{
    NetManager client;
    NetManager::SetInstance(&client);
    BuildPacket first(1);
    EXPECT_EQ(first.PoolIndex(), 0);

    // A server stepped on a thread of its own never takes the client's blocks: alone
    // it builds in heap buffers, and with a pool of its own it takes from that.
    NetManager* seenByServer = &client;
    // The start values differ from the expected results, so a thread that set nothing would fail
    // the test.
    int alone = 0;
    int withOwnPool = -1;
    std::thread server([&] {
        seenByServer = NetManager::Instance();
        BuildPacket packet(1, PacketForm::Plain);
        alone = packet.PoolIndex();
        NetManager own;
        NetManager::SetInstance(&own);
        BuildPacket pooled(1, PacketForm::Plain);
        withOwnPool = pooled.PoolIndex();
    });
    // Must come before the checks: join makes the thread's writes visible here.
    server.join();
    EXPECT_EQ(seenByServer, nullptr);
    EXPECT_EQ(alone, -1);
    EXPECT_EQ(withOwnPool, 0);

    EXPECT_EQ(NetManager::Instance(), &client);
    BuildPacket second(1);
    // first still holds block 0, and the pool installed on the other thread did not replace this
    // one.
    EXPECT_EQ(second.PoolIndex(), 1);
    NetManager::SetInstance(nullptr);
}

TEST(BuildPacketTest, DatagramHeaderIsKindAndSequence)
{
    // 0x16 is 5 << 2 | 2: the kind takes the low two bits and the sequence the upper six. 64 << 2
    // is 256, which drops out of the byte and leaves the kind, 3, alone.
    UDPBuildPacket packet(2, 5);
    packet.AddU32(1);
    EXPECT_EQ(Written(packet), Bytes({ 0x16, 1, 0, 0, 0 }));
    UDPBuildPacket wrapped(3, 64);
    EXPECT_EQ(wrapped.Data()[0], 3);
}

TEST(BuildPacketTest, CompressedFormCarriesSizeAndInflates)
{
    CompressedBuildPacket packet(9);
    std::string text(1000, 'z');
    packet.AddString("hello");
    packet.AddLongText(text);
    // Taken before Finish, which replaces the payload with its compressed form. Here 6 bytes for
    // the short string and 2 + 4 + 1000 for the long text make 1012.
    size_t rawLength = packet.Size() - CompressedBuildPacket::kCompressedHeaderSize;
    packet.Finish();
    ASSERT_FALSE(packet.IsBad());
    EXPECT_EQ(packet.Data()[0] | packet.Data()[1] << 8, packet.Size());
    // The top bit of the type marks the compressed form.
    EXPECT_EQ(packet.Data()[2] | packet.Data()[3] << 8, 9 | 0x8000);
    EXPECT_EQ(size_t(packet.Data()[4] | packet.Data()[5] << 8), rawLength);
    EXPECT_LT(packet.Size(), rawLength);
    std::vector<uint8_t> inflated(rawLength);
    uLongf inflatedLength = rawLength;
    ASSERT_EQ(uncompress(inflated.data(), &inflatedLength, packet.Data() + 6, packet.Size() - 6), Z_OK);
    PacketReader reader(inflated.data(), inflatedLength);
    std::string first, second;
    EXPECT_TRUE(reader.ReadString(first));
    EXPECT_TRUE(reader.ReadStringList(second));
    EXPECT_EQ(first, "hello");
    EXPECT_EQ(second, text);

    // An empty payload still carries its zlib stream, the one of nothing.
    CompressedBuildPacket empty(5);
    empty.Finish();
    EXPECT_FALSE(empty.IsBad());
    // 14 is 6 header bytes plus 8 of zlib stream, whose last four bytes are the checksum of no
    // data, 1.
    EXPECT_EQ(Written(empty), Bytes({ 14, 0, 5, 0x80, 0, 0, 0x78, 0x5E, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01 }));
    uint8_t nothing = 0;
    uLongf nothingLength = 0;
    EXPECT_EQ(uncompress(&nothing, &nothingLength, empty.Data() + 6, empty.Size() - 6), Z_OK);
    EXPECT_EQ(nothingLength, 0u);
}

TEST(BuildPacketTest, IncompressiblePayloadBeyondCapacityIsBad)
{
    CompressedBuildPacket packet(9);
    // Uncompressed, the packet would still fit: 6 header bytes, 2 count bytes and kCapacity - 10
    // of noise. Noise does not deflate, and zlib's own framing pushes it past the capacity.
    std::vector<uint8_t> noise(BuildPacket::kCapacity - 10);
    uint32_t x = 12345;
    for (uint8_t& b : noise) {
        x = x * 1103515245u + 12345u;
        // Takes the top byte because the low bits of such a generator repeat quickly and would
        // compress. The fixed seed gives the same noise on each run.
        b = static_cast<uint8_t>(x >> 24);
    }
    packet.AddBlob(noise);
    packet.Finish();
    EXPECT_TRUE(packet.IsBad());
}

}  // namespace

}  // namespace FileBuildPacketTest
