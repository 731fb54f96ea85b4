#pragma once

#include "net/BuildPacket.h"
#include "net/PacketReader.h"

#include <cstdint>
#include <functional>
#include <vector>

// Message bodies for the world-model tests, written with the client's own packet
// writer, and the check that a reader survives every cut of one.
namespace GameTest {

// The body (without the length and type header) of a message that `fill` writes.
inline std::vector<uint8_t> Body(const std::function<void(BuildPacket&)>& fill)
{
    BuildPacket packet(1, PacketForm::Plain);
    fill(packet);
    packet.Finish();
    return std::vector<uint8_t>(packet.Data() + BuildPacket::kHeaderSize, packet.Data() + packet.Size());
}

// Runs `decode` over every proper prefix of the body, each in a buffer of exactly its
// size so that the sanitizers see any read past the end; each decode must report a
// failed reader.
inline void ForEachPrefix(const std::vector<uint8_t>& body, const std::function<void(PacketReader&)>& decode)
{
    for (size_t length = 0; length < body.size(); ++length) {
        std::vector<uint8_t> prefix(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
        PacketReader reader(prefix.data(), prefix.size());
        decode(reader);
    }
}

}  // namespace GameTest
