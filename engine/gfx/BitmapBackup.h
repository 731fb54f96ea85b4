#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brisk {

// The pixel backup of a bitmap: width x height ARGB words, kept either
// zlib-compressed (`size` = compressed length) or as plain little-endian words
// (`size` = 0). Used to rebuild a lost surface.
bool PackBackup(const std::vector<uint32_t>& words, int level, std::vector<uint8_t>& backup, uint64_t& size);
void StoreRawBackup(const std::vector<uint32_t>& words, std::vector<uint8_t>& backup, uint64_t& size);
// Exactly `count` words back, or false for a missing or damaged backup.
bool UnpackBackup(const std::vector<uint8_t>& backup, uint64_t size, size_t count, std::vector<uint32_t>& words);

}  // namespace Brisk
