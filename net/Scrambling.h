#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The game protocol's per-session scrambling, defined once for both ends (the
// client and the servers). The log-in reply carries two 16-bit seeds from which the
// keys are derived; from then on the client masks the type of each request with its
// send key and scrambles the body, and the server scrambles each message it sends
// with the client's receive key and a position byte taken from a table of 256
// values. XOR makes every operation its own inverse.
namespace Scrambling {

// Key derivation: key = seed XOR constant. A location notice (type 58, kind 2) can
// set a new send key from its word w: (w >> 3) XOR kPortDataKeyConstant.
constexpr uint16_t kSendKeyConstant = 0x6B2D;
constexpr uint16_t kReceiveKeyConstant = 0xA5C3;
constexpr uint16_t kPortDataKeyConstant = 0x3E91;

// The position table holds the first 256 draws of the library generator seeded with
// kTableSeed; the value x = (k + length) * kPositionMultiplier + kPositionIncrement
// selects its entry by bits 14 to 21, whose low byte is the position byte of byte k.
constexpr uint32_t kTableSeed = 0x4B56A7E1;
constexpr uint32_t kPositionMultiplier = 0x9E3779B1;
constexpr uint32_t kPositionIncrement = 0x7F4A7C15;

using Table = std::array<uint32_t, 256>;

inline uint16_t SendKeyFromSeed(uint16_t seed)
{
    return seed ^ kSendKeyConstant;
}
inline uint16_t ReceiveKeyFromSeed(uint16_t seed)
{
    return seed ^ kReceiveKeyConstant;
}
inline uint16_t SendKeyFromPortWord(uint32_t word)
{
    return static_cast<uint16_t>((word >> 3) ^ kPortDataKeyConstant);
}

// The table, made once with a generator of its own and never changed after, so the
// client and the servers' connections read it from any thread.
const Table& PositionTable();

inline uint8_t PositionByte(const Table& table, size_t k, size_t length)
{
    uint32_t x = static_cast<uint32_t>(k + length) * kPositionMultiplier + kPositionIncrement;
    return static_cast<uint8_t>(table[(x >> 14) & 0xFF]);
}

// A server message (type and body, `length` bytes after the frame's length field):
// byte k is XORed with its position byte and with the key's high byte for even k,
// its low byte for odd k. Scrambles on the server, descrambles on the client.
void ScrambleMessage(uint8_t* message, size_t length, uint16_t key, const Table& table);

// The position bytes of a table in a row: entry n is PositionByte(table, 0, n), so
// the position bytes of a message of `length` bytes are entries length .. 2 length
// - 1. Covers every message length a frame can carry.
constexpr size_t kPositionRowLength = 0x20000;
using PositionRow = std::array<uint8_t, kPositionRowLength>;
PositionRow MakePositionRow(const Table& table);
// The row of the position table, made once and never changed after.
const PositionRow& PositionTableRow();

// ScrambleMessage with the position bytes read from a row, eight bytes at a time:
// the same bytes. Lengths the row does not cover take the plain form's way.
void ScrambleMessageWithRow(uint8_t* message, size_t length, uint16_t key, const Table& table, const PositionRow& row);

// A request frame of `length` bytes, header included: every byte from offset 4 on
// is XORed with the low bytes of (length - offset) and of the key. The type at
// offset 2 is masked with the key when the packet is built.
void ScrambleRequestFrame(uint8_t* frame, size_t length, uint16_t key);
// The server's side of the same: the request message after its length field (type
// and body) is unmasked and unscrambled in place.
void UnscrambleRequest(uint8_t* message, size_t length, uint16_t key);

}  // namespace Scrambling
