#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/WaveFormat.h"

namespace Platform {

// Q16 gain of an attenuation in hundredths of a decibel: 0 and above is full
// (65536), -10000 and below is silence (0), and every 6.02 dB in between halves it.
int32_t GainFromAttenuation(int32_t hundredths);

// The software mixer behind the game's sound: 33 effect voices that each play one
// converted clip (from its start, once or looping, at a volume in hundredths of a
// decibel), and one stream voice that plays a ring of PCM bytes in its own format
// round and round, resampled to the device rate, while the music code writes fresh
// data behind its play position. Output is 16-bit stereo at the mixer's rate,
// clipped. Every call may come from any thread: one lock guards the voices, and
// `Mix` (the audio callback) holds it while it mixes. Calls with a voice number
// that is not in use do nothing (or answer false).
class AudioMixer {
public:
    static constexpr int kVoiceCount = 33;
    static constexpr int32_t kSilence = -10000;

    explicit AudioMixer(uint32_t rate);
    uint32_t Rate() const { return rate_; }

    // A voice for the clip, stopped, at full volume; -1 when all 33 are in use or the
    // clip is null.
    int CreateVoice(std::shared_ptr<const SoundClip> clip);
    void ReleaseVoice(int voice);
    // Plays from the clip's start.
    void StartVoice(int voice, bool loop);
    void StopVoice(int voice);
    // False once a voice played to its end (unless looping) or was stopped.
    bool IsVoicePlaying(int voice) const;
    void SetVoiceAttenuation(int voice, int32_t hundredths);
    int VoicesInUse() const;

    // A zeroed ring of `ringBytes` (rounded down to whole frames) in the stream's
    // format, stopped at position 0 and at full volume; replaces an earlier stream.
    // False for a format that is not playable or a ring of no frame.
    bool OpenStream(const WaveFormat& format, uint32_t ringBytes);
    void CloseStream();
    void StartStream();
    void StopStream();
    // The byte offset in the ring that plays next; false without a stream.
    bool StreamPlayPosition(uint32_t& offset) const;
    // Copies bytes into the ring from `offset`, wrapping past its end; false without
    // a stream or for more bytes than the ring holds.
    bool WriteStream(uint32_t offset, const uint8_t* data, uint32_t size);
    void SetStreamAttenuation(int32_t hundredths);
    uint32_t StreamRingBytes() const;

    // Mixes `frames` frames of interleaved stereo into `out`.
    void Mix(int16_t* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        size_t position = 0;
        int32_t gain = 65536;
        bool playing = false;
        bool loop = false;
    };
    struct Stream {
        WaveFormat format;
        std::vector<uint8_t> ring;
        uint64_t ringFrames = 0;
        uint64_t position = 0;  // 32.32 frames
        uint64_t step = 0;
        int32_t gain = 65536;
        bool playing = false;
    };
    static constexpr int kChunkFrames = 1024;

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void MixVoice(Voice& voice, int32_t* into, int frames);
    void MixStream(int32_t* into, int frames);

    uint32_t rate_;
    mutable std::mutex mutex_;
    std::array<Voice, kVoiceCount> voices_;
    std::array<bool, kVoiceCount> inUse_{};
    std::unique_ptr<Stream> stream_;
    std::vector<int32_t> accumulator_;
};

}  // namespace Platform
