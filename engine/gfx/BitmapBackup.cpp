/*
 * Converts a bitmap's pixel words to and from the bytes of its backup, compressed or plain. The
 * stored size links the two directions: UnpackBackup takes zero as plain bytes and anything else
 * as a compressed length.
 */
#include "engine/gfx/BitmapBackup.h"

#include "engine/core/FileUtil.h"

namespace Brisk {
namespace {

std::vector<uint8_t> WordsToBytes(const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    // Shifting fixes the byte order on any machine: 0x80102030 is stored as 30 20 10 80.
    for (size_t i = 0; i < words.size(); ++i)
        for (int k = 0; k < 4; ++k)
            bytes[i * 4 + k] = uint8_t(words[i] >> (8 * k));
    return bytes;
}

}  // namespace

bool PackBackup(const std::vector<uint32_t>& words, int level, std::vector<uint8_t>& backup, uint64_t& size)
{
    // Emptied first, so a failure leaves no stale backup behind.
    backup.clear();
    size = 0;
    const std::vector<uint8_t> raw = WordsToBytes(words);
    std::vector<uint8_t> packed;
    if (raw.empty() || !CompressBuffer(raw.data(), raw.size(), packed, level))
        return false;
    backup = std::move(packed);
    size = backup.size();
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
        uint64_t produced = 0;
        raw.resize(count * 4);
        // The size must lie within the stored bytes, and the output must fill the buffer exactly.
        if (size > backup.size() || !DataDecompress(backup.data(), size, raw.data(), raw.size(), &produced) || produced != raw.size())
            return false;
    }
    // Without the zero test, an empty backup would pass for a picture of no pixels.
    if (raw.size() != count * 4 || count == 0)
        return false;
    words.resize(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = uint32_t(raw[i * 4]) | uint32_t(raw[i * 4 + 1]) << 8 | uint32_t(raw[i * 4 + 2]) << 16 | uint32_t(raw[i * 4 + 3]) << 24;
    return true;
}

}  // namespace Brisk
