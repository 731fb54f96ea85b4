// Feeds arbitrary bytes to the readers of the client's own files: the first byte
// picks "options.dat", "keymap.cfg" or a WAV sound. A record that reads must write
// back to bytes that read to the same record; a sound that reads must convert to the
// mixer's format within the bytes it was given.
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "client/sound/WavFile.h"
#include "platform/audio/SoundClip.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

template <typename Record>
void CheckRoundTrip(Record& record, const std::string& bytes)
{
    if (!record.Parse(bytes))
        return;
    std::string written = record.Serialize();
    if (!record.Parse(written) || record.Serialize() != written)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        static ClientOptions options;
        CheckRoundTrip(options, bytes);
        break;
    }
    case 1: {
        static KeyMap keys;
        CheckRoundTrip(keys, bytes);
        break;
    }
    default: {
        Platform::WaveFormat format;
        const uint8_t* samples = nullptr;
        size_t length = 0;
        if (WavFile::Parse(bytes, format, samples, length)) {
            if (samples < reinterpret_cast<const uint8_t*>(bytes.data()) ||
                samples + length > reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size())
                std::abort();
            if (length < 65536)
                Platform::SoundClip::FromPcm(format, samples, length, 44100);
        }
        break;
    }
    }
    return 0;
}
