#pragma once

#include "net/PacketReader.h"

#include <cstdint>
#include <vector>

namespace WorldTest {

// Runs decode over every proper prefix of the bytes, each in a buffer of exactly its
// size so that the sanitizers see any read past its end.
template <typename Decode>
void ForEachPrefix(const std::vector<uint8_t>& bytes, Decode decode)
{
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        PacketReader reader(prefix.data(), prefix.size());
        decode(reader, n);
    }
}

inline PacketReader ReaderOver(const std::vector<uint8_t>& bytes)
{
    return PacketReader(bytes.data(), bytes.size());
}

}  // namespace WorldTest
