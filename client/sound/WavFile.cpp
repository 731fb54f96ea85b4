/*
 * Walks the chunks of a WAV image in memory with a bounds-checked cursor, keeping the format until
 * the samples turn up. The samples are not copied: the pointer handed back lies in the caller's
 * string, which must stay alive and unchanged while it is used.
 */
#include "client/sound/WavFile.h"

#include "engine/core/ByteCursor.h"

#include <algorithm>
#include <cstring>

bool WavFile::Parse(const std::string& file, Platform::WaveFormat& format, const uint8_t*& samples, size_t& size)
{
    Brisk::ByteCursor cursor(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    cursor.Bytes(12);
    bool haveFormat = false;
    while (cursor.Ok()) {
        const uint8_t* id = cursor.Bytes(4);
        uint32_t length = cursor.U32();
        if (!cursor.Ok())
            return false;
        if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat)
                return false;
            // A length of 1000 with 600 bytes remaining gives a size of 600.
            size = std::min<size_t>(length, cursor.Remaining());
            samples = cursor.Bytes(size);
            return true;
        }
        const uint8_t* body = cursor.Bytes(length);
        if (!body)
            return false;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (length < 16)
                return false;
            Brisk::ByteCursor fields(body, 16);
            // Two statements fix the order of the reads, which operands of one expression would
            // not; bytes 0x34, 0x12 give 0x1234.
            auto u16 = [&fields] {
                uint16_t low = fields.U8();
                uint16_t high = fields.U8();
                return uint16_t(low | high << 8);
            };
            format.formatTag = u16();
            format.channels = u16();
            format.samplesPerSecond = fields.U32();
            format.averageBytesPerSecond = fields.U32();
            format.blockAlign = u16();
            format.bitsPerSample = u16();
            // The caller's format is already overwritten when this fails, so it means something
            // only after a true result.
            if (!format.IsPlayable())
                return false;
            haveFormat = true;
        }
    }
    return false;
}
