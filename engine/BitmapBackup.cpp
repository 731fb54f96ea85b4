/*
 * Turns pixel words into a byte backup and back, either zlib-compressed or raw. The size kept
 * beside the bytes tells the two apart: 0 means raw, anything else is the compressed length. Bytes
 * are laid out low byte first whatever the machine's order, so 0x11223344 is stored as 44 33 22
 * 11.
 */
#include "engine/BitmapBackup.h"

#include <zlib.h>

namespace Brisk {
namespace {

std::vector<uint8_t> WordsToBytes(const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    for (size_t i = 0; i < words.size(); ++i)
        for (int k = 0; k < 4; ++k)
            bytes[i * 4 + k] = uint8_t(words[i] >> (8 * k));
    return bytes;
}

}  // namespace

bool PackBackup(const std::vector<uint32_t>& words, int level, std::vector<uint8_t>& backup, uint64_t& size)
{
    backup.clear();
    size = 0;
    const std::vector<uint8_t> raw = WordsToBytes(words);
    uLongf packedLength = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedLength);
    // Empty input or a zlib error leaves an empty backup with size 0, which UnpackBackup refuses.
    if (raw.empty() || compress2(packed.data(), &packedLength, raw.data(), uLong(raw.size()), level) != Z_OK)
        return false;
    packed.resize(packedLength);
    packed.shrink_to_fit();
    backup = std::move(packed);
    size = packedLength;
    return true;
}

void StoreRawBackup(const std::vector<uint32_t>& words, std::vector<uint8_t>& backup, uint64_t& size)
{
    backup = WordsToBytes(words);
    size = 0;
}

bool UnpackBackup(const std::vector<uint8_t>& backup, uint64_t size, size_t count, std::vector<uint32_t>& words)
{
    std::vector<uint8_t> raw;
    if (size == 0) {
        raw = backup;
    } else {
        if (size > backup.size())
            return false;
        raw.resize(count * 4);
        uLongf length = uLongf(raw.size());
        // The word count must match exactly: a shorter result fails here, and a longer one does
        // not fit the buffer.
        if (uncompress(raw.data(), &length, backup.data(), uLong(size)) != Z_OK || length != raw.size())
            return false;
    }
    if (raw.size() != count * 4 || count == 0)
        return false;
    words.resize(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = uint32_t(raw[i * 4]) | uint32_t(raw[i * 4 + 1]) << 8 | uint32_t(raw[i * 4 + 2]) << 16 | uint32_t(raw[i * 4 + 3]) << 24;
    return true;
}

}  // namespace Brisk
