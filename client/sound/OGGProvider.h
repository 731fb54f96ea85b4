#pragma once

#include <cstdio>
#include <memory>

#include "client/sound/SoundProvider.h"

struct OggVorbis_File;

// Ogg Vorbis music decoded with libvorbisfile into 16-bit signed little-endian PCM.
// Opening writes the stream's comments to "debug.log" on one line (never to standard
// error, which is the player's). Reading past
// the end rewinds the decoder to the start and reports the end (0 bytes, none left).
// A decoding error ends the track the same way, without rewinding, so a damaged file
// is never played round and round; the bytes decoded before the error are kept.
class OGGProvider : public SoundProvider {
public:
    OGGProvider();
    ~OGGProvider() override;
    OGGProvider(const OGGProvider&) = delete;
    OGGProvider& operator=(const OGGProvider&) = delete;

    void Close() override;
    bool Open(const std::string& path) override;
    int32_t Read(uint8_t* buffer, int32_t length) override;
    uint32_t GetSamplesPerSecond() const override { return rate_ * channels_; }
    uint32_t GetFileSize() const override { return fileSize_; }
    uint32_t GetLengthMs() const override { return lengthMs_; }
    uint32_t GetBytesLeft() const override { return bytesLeft_; }
    uint32_t GetFormat(Platform::WaveFormat& format) const override;

private:
    std::unique_ptr<OggVorbis_File> decoder_;
    bool open_ = false;
    uint32_t channels_ = 0;
    uint32_t rate_ = 0;
    int bitstream_ = 0;
    uint32_t fileSize_ = 0;
    uint32_t bytesLeft_ = 0;
    uint32_t lengthMs_ = 0;
};
