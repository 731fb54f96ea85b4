#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/WaveFormat.h"

// A decoded audio source that the music stream reads PCM from: opened on a file,
// read in pieces until its bytes run out, reopened on the next track.
class SoundProvider {
public:
    virtual ~SoundProvider() = default;
    virtual void Close() = 0;
    // False when the file cannot be opened or decoded; nothing is then open.
    virtual bool Open(const std::string& path) = 0;
    // Bytes of PCM put into the buffer; 0 at the end of the data.
    virtual int32_t Read(uint8_t* buffer, int32_t length) = 0;
    // Samples of all channels per second.
    virtual uint32_t GetSamplesPerSecond() const = 0;
    virtual uint32_t GetFileSize() const = 0;
    virtual uint32_t GetLengthMs() const = 0;
    virtual uint32_t GetBytesLeft() const = 0;
    // Fills the PCM format of the data; answers its bytes per second.
    virtual uint32_t GetFormat(Platform::WaveFormat& format) const = 0;
};
