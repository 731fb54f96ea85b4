/*
 * Applies and removes the session's XOR masks in place. Server messages mix in a table byte chosen
 * by position plus length and a key byte chosen by parity; the row form gives the same result from
 * precomputed bytes. Requests use no table, only the distance to the frame's end and the key. The
 * length enters every mask, so both ends must use the same one.
 */
#include "net/Scrambling.h"

#include "engine/core/Random.h"

#include <cstring>

namespace Scrambling {

namespace {

uint8_t RequestByteMask(size_t frameLength, size_t offset, uint16_t key)
{
    // In a 10-byte frame offset 4 gives 6 and offset 9 gives 1, each XORed with the key's low
    // byte.
    return static_cast<uint8_t>((frameLength - offset) ^ key);
}

}  // namespace

const Table& PositionTable()
{
    static const Table table = [] {
        Brisk::Rand::RNG generator(kTableSeed);
        Table drawn;
        for (uint32_t& value : drawn)
            value = generator.Next();
        return drawn;
    }();
    return table;
}

void ScrambleMessage(uint8_t* message, size_t length, uint16_t key, const Table& table)
{
    const uint8_t keyBytes[2] = { static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key) };
    for (size_t k = 0; k < length; ++k)
        message[k] ^= PositionByte(table, k, length) ^ keyBytes[k & 1];
}

PositionRow MakePositionRow(const Table& table)
{
    PositionRow row;
    for (size_t n = 0; n < row.size(); ++n)
        row[n] = PositionByte(table, 0, n);
    return row;
}

const PositionRow& PositionTableRow()
{
    static const PositionRow row = MakePositionRow(PositionTable());
    return row;
}

void ScrambleMessageWithRow(uint8_t* message, size_t length, uint16_t key, const Table& table, const PositionRow& row)
{
    // The last entry read is 2 * length - 1, so 65536 bytes is the longest message the row covers.
    if (2 * length > row.size()) {
        ScrambleMessage(message, length, key, table);
        return;
    }
    // The key's high byte goes on even offsets, its low byte on odd ones: in a
    // little-endian word that is the key with its bytes swapped, four times over.
    const uint16_t pair = static_cast<uint16_t>(key >> 8 | key << 8);
    // Key 0x1234 gives pair 0x3412, which lies in little-endian memory as 12 34 12 34 and so on.
    const uint64_t keyWord = pair * 0x0001000100010001ull;
    const uint8_t* position = row.data() + length;
    size_t k = 0;
    for (; k + 8 <= length; k += 8) {
        uint64_t data, mask;
        std::memcpy(&data, message + k, 8);
        std::memcpy(&mask, position + k, 8);
        data ^= mask ^ keyWord;
        std::memcpy(message + k, &data, 8);
    }
    // k is a multiple of 8 here, so the parity still matches.
    const uint8_t keyBytes[2] = { static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key) };
    for (; k < length; ++k)
        message[k] ^= position[k] ^ keyBytes[k & 1];
}

void ScrambleRequestFrame(uint8_t* frame, size_t length, uint16_t key)
{
    for (size_t i = 4; i < length; ++i)
        frame[i] ^= RequestByteMask(length, i, key);
}

void UnscrambleRequest(uint8_t* message, size_t length, uint16_t key)
{
    if (length >= 2) {
        message[0] ^= static_cast<uint8_t>(key);
        message[1] ^= static_cast<uint8_t>(key >> 8);
    }
    // The sender's count included the two-byte length field: message[2] is frame offset 4.
    size_t frameLength = length + 2;
    for (size_t i = 4; i < frameLength; ++i)
        message[i - 2] ^= RequestByteMask(frameLength, i, key);
}

}  // namespace Scrambling
