#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/WaveFormat.h"

namespace Platform {
class AudioMixer;
}
class SoundProvider;

// The background music: the mixer's stream voice plays a ring of 131,072 bytes round
// and round, and `Update` (the sound thread, every 10 ms) writes fresh PCM from the
// provider into the part the voice has already played. New data is heard one pass of
// the ring after it is written. At the end of a track the stream writes silence and
// reports the end; the sound manager then opens the next track in the same provider.
//
// A track whose rate or channels differ from the ring's is not squeezed into the old
// format: once the ring has played out the last track's data (a whole ring of
// silence), the ring is made again in the new format, and the mixer resamples it.
// Without a mixer, or when the first file cannot be opened, there is no ring and
// every refill reports the end.
class StreamSound {
public:
    static constexpr uint32_t kRingBytes = 131072;

    StreamSound() = default;
    ~StreamSound();
    StreamSound(const StreamSound&) = delete;
    StreamSound& operator=(const StreamSound&) = delete;

    // Opens the provider on the file and makes the ring in its format at `volume`,
    // stopped. Without a provider nothing happens and the answer is true.
    bool Open(const std::string& path, Platform::AudioMixer* mixer, SoundProvider* provider, float volume);
    // Opens the next track in the provider; the stream goes on from its data. Makes
    // the ring if the first track never opened.
    bool OpenNext(const std::string& path);
    // Ends the track and drops the ring; the stream reports the end until opened again.
    void Close();
    // Starts the ring playing round and round.
    void Start();
    // True while music data was written; false at the end of a track, without a
    // ring, after a skip, or while another refill runs.
    bool Update();
    // The next refill reports the end of the track.
    void Skip() { skip_ = true; }

    // 0 to 1: silence below 0.00001, else -10000 x (1 - v)^2 hundredths of a decibel.
    void SetVolume(float volume);
    float GetVolume() const { return volume_; }
    static int32_t AttenuationFor(float volume);

    bool HasRing() const { return hasRing_; }
    uint32_t GetTimePlayedMs() const { return timePlayedMs_; }
    uint32_t GetTrackLengthMs() const { return trackLengthMs_; }

private:
    bool MakeRing();
    uint32_t GetFreeBytes() const;
    uint32_t WriteFromProvider(uint32_t bytes);
    uint32_t WriteSilence(uint32_t bytes);
    uint32_t Write(uint32_t bytes, bool fromProvider);

    Platform::AudioMixer* mixer_ = nullptr;
    SoundProvider* provider_ = nullptr;
    bool hasRing_ = false;
    bool started_ = false;
    Platform::WaveFormat ringFormat_;
    uint32_t writeOffset_ = 0;
    uint32_t silenceSinceData_ = 0;
    uint32_t trackLengthMs_ = 0;
    int64_t startMs_ = 0;
    uint32_t timePlayedMs_ = 0;
    std::atomic<bool> busy_{false};
    std::atomic<bool> skip_{false};
    float volume_ = 1.0f;
    std::vector<uint8_t> scratch_;
};
