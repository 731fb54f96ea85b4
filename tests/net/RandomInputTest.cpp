/*
 * Feeds random bytes to the receive path and the packet readers, which must neither crash nor move
 * past the end of a message. One test sends streams of frames through a RecordingGameSocket in
 * random pieces and reads each dispatched body from its callback; the other gives short blocks
 * straight to a reader. Within a test all choices come from one generator with a fixed seed, so a
 * failure repeats, but an added or moved draw changes everything after it.
 */
#include "net/CompressedBuildPacket.h"
#include "net/PacketReader.h"
#include "tests/net/ReadByChoice.h"
#include "tests/net/RecordingGameSocket.h"
#include "tests/net/TestGameClient.h"

#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace {

using NetTest::RecordingGameSocket;

// Runs every reader over the bytes in an order the bytes themselves choose, and
// checks that the reader never claims more than the message holds.
void ReadEverything(const uint8_t* data, size_t length, std::mt19937& random)
{
    PacketReader reader(data, length);
    // A failed read can leave the position where it was, so the limit of 40 steps, not
    // Remaining(), is what ends the loop for certain.
    for (int step = 0; step < 40 && reader.Remaining() > 0; ++step) {
        const unsigned choice = random() % 11;
        NetTest::ReadOutputs out;
        // Supplies the numbers ReadByChoice asks for: 0 to 3 for read 10, otherwise zero two times
        // in three and else any 32-bit value, mostly far beyond the message.
        NetTest::ReadByChoice(reader, choice, out, [&random](unsigned read) {
            return read == 10 ? random() % 4 : (random() % 3 == 0 ? random() : 0);
        });
        if (choice == 6) {
            EXPECT_LE(out.text.size(), 255u);
        }
        ASSERT_LE(reader.Position(), reader.Length());
    }
}

// A stream of frames with random types (compressed ones too), random bodies and,
// now and then, random junk between them.
std::vector<uint8_t> RandomStream(std::mt19937& random)
{
    std::vector<uint8_t> stream;
    int frames = static_cast<int>(random() % 40);
    for (int i = 0; i < frames; ++i) {
        // One body in eight may reach 2999 bytes; the others stay below 40. Both can be empty.
        std::vector<uint8_t> body(random() % (random() % 8 == 0 ? 3000 : 40));
        for (uint8_t& byte : body)
            byte = static_cast<uint8_t>(random());
        uint16_t type = static_cast<uint16_t>(random() % 130);
        if (random() % 4 == 0) {
            CompressedBuildPacket packet(type);
            packet.AddBytes(body);
            packet.Finish();
            stream.insert(stream.end(), packet.Data(), packet.Data() + packet.Size());
        } else {
            // The length includes the four header bytes: a body of 2999 gives 3003, written as BB
            // 0B.
            size_t length = body.size() + 4;
            stream.insert(stream.end(),
                { static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(type),
                    static_cast<uint8_t>(type >> 8) });
            stream.insert(stream.end(), body.begin(), body.end());
        }
        // Up to five stray bytes shift every later frame, so the socket then takes its lengths
        // from the wrong place.
        if (random() % 10 == 0) {
            for (int junk = static_cast<int>(random() % 6); junk > 0; --junk)
                stream.push_back(static_cast<uint8_t>(random()));
        }
    }
    return stream;
}

TEST(RandomInputTest, ReceivePathAndReadersSurviveRandomBytes)
{
    std::mt19937 random(20240611);
    TestGameClient client;
    // One connection serves until a bad frame fails it.
    auto socket = std::make_unique<RecordingGameSocket>();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        client.keys.receiveScrambling = random() % 2 == 0;
        client.keys.receiveKey = static_cast<uint16_t>(random());
        std::vector<uint8_t> stream = RandomStream(random);
        // Every third round drops the frames for 0 to 4999 bytes without any structure.
        if (round % 3 == 0) {
            stream.resize(random() % 5000);
            for (uint8_t& byte : stream)
                byte = static_cast<uint8_t>(random());
        }
        if (socket->HasFailed())
            socket = std::make_unique<RecordingGameSocket>();
        // Set in each round because the socket may have just been replaced.
        socket->onMessage = [&] {
            const auto& body = socket->dispatched.back().body;
            ReadEverything(body.data(), body.size(), random);
        };
        size_t at = 0;
        while (at < stream.size() && !socket->HasFailed()) {
            // Pieces of 1 to 700 bytes split frames anywhere, even inside a header.
            size_t chunk = std::min<size_t>(stream.size() - at, 1 + random() % 700);
            socket->ProcessReceived(stream.data() + at, chunk);
            at += chunk;
        }
        // Calls without new bytes give the socket more turns to handle what it still holds.
        for (int drain = 0; drain < 5; ++drain)
            socket->ProcessReceived(nullptr, 0);
    }
}

TEST(RandomInputTest, ReadersSurviveRandomBytes)
{
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes(random() % 64);
        // A quarter of the bytes are 0 to 3, so that some lengths and counts fit into these blocks
        // of at most 63 bytes and the reads get further.
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random() % 4 == 0 ? random() % 4 : random());
        // Exactly sized heap copies let the sanitizer see any read past the end.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        ReadEverything(exact.get(), bytes.size(), random);
    }
}

}  // namespace
