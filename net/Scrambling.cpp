#include "net/Scrambling.h"

#include "engine/core/Random.h"

namespace Scrambling {

namespace {

uint8_t RequestByteMask(size_t frameLength, size_t offset, uint16_t key)
{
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
    size_t frameLength = length + 2;
    for (size_t i = 4; i < frameLength; ++i)
        message[i - 2] ^= RequestByteMask(frameLength, i, key);
}

}  // namespace Scrambling
