/*
 * Sends compressed and plain messages through one MessageUnwrapper and compares what the reader
 * then covers with the body that was packed. Unwrap takes the type off and leaves the caller's
 * reader at the body, which runs from Position() to Length(). The order of the cases matters:
 * short, refused and plain messages follow a long one, so bytes left in the shared buffer would
 * show.
 */
#include "net/MessageUnwrapper.h"
#include "net/PacketReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// A message as it arrives: the type, and for a compressed one the declared size
// and the zlib stream of `body`.
std::vector<uint8_t> CompressedMessage(uint16_t type, uint16_t declared, const std::vector<uint8_t>& body)
{
    uLongf size = compressBound(body.size());
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, body.data(), body.size(), 6);
    // The flag is merged into the high byte only, so kCompressedFlag has to lie there. Both
    // numbers go low byte first.
    std::vector<uint8_t> message = { uint8_t(type), uint8_t((type | MessageUnwrapper::kCompressedFlag) >> 8), uint8_t(declared),
                                     uint8_t(declared >> 8) };
    // The buffer has the worst-case size, so only the part compress2 filled is copied.
    message.insert(message.end(), packed.begin(), packed.begin() + long(size));
    return message;
}

// The seed sets the step between bytes, so bodies differ at the same place: byte 10 is 31 with
// seed 3 and 51 with seed 5.
std::vector<uint8_t> Body(size_t size, uint8_t seed)
{
    std::vector<uint8_t> body(size);
    for (size_t i = 0; i < size; ++i)
        body[i] = uint8_t(i * seed + i / 7);
    return body;
}

// One unwrapper keeps its buffer from message to message: each reader sees exactly
// its own message's body, never bytes a longer message before it left behind.
TEST(MessageUnwrapperTest, EachMessageReadsOnlyItsOwnBodyThroughTheKeptBuffer)
{
    const std::vector<uint8_t> large = Body(4000, 3), small = Body(100, 5), shorter = Body(30, 11);
    std::vector<uint8_t> plain = { 0x34, 0x12, 'a', 'b', 'c' };
    std::vector<uint8_t> damaged = CompressedMessage(7, 4000, large);
    // Bytes 0 to 3 hold type and declared size and 4 to 5 the zlib header, so this hits the packed
    // data itself.
    damaged[6] ^= 0x55;
    std::vector<uint8_t> cut = CompressedMessage(7, 4000, large);
    // Keeps the type and just one of the two bytes of the declared size.
    cut.resize(3);

    struct Case {
        const char* name;
        std::vector<uint8_t> message;
        bool ok;
        uint16_t type;
        std::vector<uint8_t> body;
    };
    // The declared size is an upper limit: 30 bytes under a declared 3000 pass and the reader ends
    // at 30, while 100 bytes under a declared 99 are refused.
    const Case cases[] = {
        { "large", CompressedMessage(0x0102, 4000, large), true, 0x0102, large },
        { "smaller after it", CompressedMessage(0x0203, 100, small), true, 0x0203, small },
        { "stream shorter than declared", CompressedMessage(9, 3000, shorter), true, 9, shorter },
        { "longer than declared", CompressedMessage(9, 99, small), false, 9, {} },
        { "damaged", damaged, false, 7, {} },
        { "cut in its declared size", cut, false, 7, {} },
        { "empty", CompressedMessage(5, 0, {}), true, 5, {} },
        { "plain", plain, true, 0x1234, { 'a', 'b', 'c' } },
        { "large again", CompressedMessage(0x0102, 4000, large), true, 0x0102, large },
    };
    MessageUnwrapper unwrapper;
    for (const Case& c : cases) {
        PacketReader reader(c.message.data(), c.message.size());
        uint16_t type = 0;
        ASSERT_EQ(unwrapper.Unwrap(reader, type), c.ok) << c.name;
        if (!c.ok)
            continue;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(reader.Data() + reader.Position(), reader.Data() + reader.Length()), c.body) << c.name;
    }
    // Release must leave the unwrapper usable: the next compressed message has to inflate as
    // before.
    unwrapper.Release();
    const std::vector<uint8_t> again = CompressedMessage(3, 100, small);
    PacketReader reader(again.data(), again.size());
    uint16_t type = 0;
    ASSERT_TRUE(unwrapper.Unwrap(reader, type));
    EXPECT_EQ(std::vector<uint8_t>(reader.Data(), reader.Data() + reader.Length()), small);
}

}  // namespace
