#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/sound/OGGProvider.h"
#include "client/sound/Playlist.h"
#include "client/sound/StreamSound.h"
#include "platform/audio/SoundClip.h"
#include "ui/UiSounds.h"

namespace Platform {
class AudioDevice;
}

// The game's sound effects and music. Effects are WAV files loaded once into 109
// numbered slots and played through voices of the mixer that share the slot's
// converted samples, so one sound can play several times at once (at most 33 plays).
// Music is one streamed Ogg Vorbis track at a time from the play list, with a pause
// after each track. A sound thread, started by `Init`, makes a pass every 10 ms: it
// starts deferred plays (one per pass), refills the music stream and changes tracks,
// and removes finished plays, starting their follow-up sounds.
//
// Without an audio device nothing plays: `PlaySound` answers -2, loads are ignored
// and no thread runs. A missing WAV file marks its slot missing; a later play of it
// loads it once the file has appeared, or asks the client to download it. A missing
// music file is asked for too, again every 10 seconds while it stays missing, and
// the music stays silent until it exists.
//
// Threads: the main thread and the sound thread share the manager. One recursive
// lock guards the slots, the active plays, the stream and its timers; the
// deferred-play queue has a lock of its own, so a play can be queued from any thread.
//
// It is also what the toolkit's controls play their clicks through (UiSounds); the
// program installs it for that while it lives.
class SoundManager final : public UiSounds {
public:
    static constexpr int kSlotCount = 109;
    static constexpr int kMaxPlays = 33;

    // Results of PlaySound below 0.
    static constexpr int kSoundOff = -1;
    static constexpr int kNoDevice = -2;
    static constexpr int kInBackground = -3;
    static constexpr int kBadSoundId = -4;
    static constexpr int kBadLevel = -5;
    static constexpr int kFoundAndLoaded = -6;
    static constexpr int kDownloadRequested = -7;
    static constexpr int kSlotNotLoaded = -8;
    static constexpr int kTooManyPlays = -9;
    static constexpr int kNoBuffer = -10;
    static constexpr int kNoVoice = -11;

    enum class SlotState { NotLoaded = 0, Missing = 1, Loading = 2, Loaded = 3 };

    SoundManager();
    // Ends the sound thread and releases every play, slot and the device.
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Opens the audio device, builds the play list and opens the stream on its first
    // track; with `runThread` the sound thread starts (tests pass false and call
    // `Step` themselves).
    void Init(bool runThread = true);
    bool HasDevice() const { return device_ != nullptr; }

    // Every slot not yet loaded, from the sound file table, with the loading screen's
    // progress running from 0.7 to 0.8.
    void LoadAllSounds();
    // Reads and checks the file now: a file that cannot be read or played leaves the
    // slot Missing at once. The effect is converted into the mixer's format by its
    // first play (ClipFor), not here: most effects of a start are never played.
    void LoadSound(int slot, const std::string& file, bool unloadAfterPlay);
    void UnloadSound(int slot);
    SlotState GetSlotState(int slot) const;
    // The clip a play of the slot mixes, converted now if no play has needed it yet;
    // null for a slot without a loaded sound. The conversion runs on the calling
    // thread outside the manager's lock, so neither the sound thread nor the mixer
    // waits on it.
    std::shared_ptr<const Platform::SoundClip> ClipFor(int slot);

    // A play handle (0 or more) or one of the negative results above.
    int PlaySound(int soundId, int level, bool loop, bool evenInBackground, int followUpId = -1,
                  float followUpDelay = 0.0f);
    // UiSounds: a control's click, close or alert, whatever PlaySound answers.
    void PlayUiSound(int32_t soundId, int32_t level) override { PlaySound(soundId, level, false, false); }
    // Plays the sound after `delay` seconds, from the sound thread.
    void QueueSound(int soundId, int level, float delay);
    // Stopped plays are removed by the next pass.
    void StopSound(int handle);
    void StopLoopingSounds();
    void StopAllSounds();
    int ActivePlays() const;

    // The options' effects volume, 0 to 1, applied to each play as it starts.
    void SetEffectsVolume(float volume);
    // Off: every play stops, the music pauses, and no sound starts until it is
    // switched on again (the music only when `resumeMusic` is set).
    void SetSoundOff(bool off, bool resumeMusic);
    bool IsSoundOff() const { return soundOff_; }

    // The options' music volume, 0 to 1; during a pause it is kept for its end.
    void SetMusicVolume(float volume);
    float GetMusicVolume() const;
    // Whether a track has opened, so music can play (false while files are missing).
    bool HasMusicStream() const;
    // What the stream plays at now: 0 during a pause.
    float GetStreamVolume() const;
    // Pauses the music for that many seconds (above 0.00001), or ends a running pause.
    // A new pause while one runs only replaces the time left.
    void PauseMusic(double seconds);
    bool IsMusicPaused() const;
    // Starts the stream playing and stamps its start time.
    void StartMusic();
    // The next refill ends the track; the next one follows after its gap.
    void SkipTrack();
    bool PromoteMusicTrack(int trackNumber);
    // Seconds of quiet before the next track.
    void SetMusicGap(float seconds);

    static int DistanceVolume(int minimum, int maximum, float distance, float nearDistance, float farDistance);
    static int VolumeForPositions(float x1, float y1, float x2, float y2);
    // The level of a sound the server asks for at level 0.
    static int DefaultLevel(int soundId);
    // Hundredths of a decibel for an effective level 0-255.
    static int32_t Attenuation(int effectiveLevel);

    // Silences the music, releases the slots and marks the manager shut down; the
    // sound thread ends at its next pass, which this waits for.
    void Shutdown();
    // One pass of the sound thread, timed from the previous one; false once shut down.
    bool Update();
    // One pass with a given elapsed time in seconds.
    bool Step(double seconds);

private:
    // A loaded effect's file, its PCM format and where its samples lie in it, until
    // its first play converts it.
    struct UnconvertedEffect {
        std::string file;
        Platform::WaveFormat format;
        size_t offset = 0;
        size_t size = 0;
    };
    struct Slot {
        std::shared_ptr<const Platform::SoundClip> clip;
        std::shared_ptr<const UnconvertedEffect> unconverted;
        bool unloadAfterPlay = false;
        SlotState state = SlotState::NotLoaded;
    };
    struct Play {
        int voice = -1;
        int soundId = 0;
        int handle = 0;
        int followUpId = -1;
        float followUpDelay = 0.0f;
        bool loop = false;
        int level = 0;
    };
    struct Deferred {
        int soundId = 0;
        int level = 0;
        float delay = 0.0f;
    };

    bool IsForeground() const;
    void StartDeferredPlay(double seconds);
    void UpdateMusic(double seconds);
    void RemoveFinishedPlays();
    void ThreadMain();

    std::unique_ptr<Platform::AudioDevice> device_;
    mutable std::recursive_mutex mutex_;
    std::array<Slot, kSlotCount> slots_;
    std::vector<Play> plays_;
    int nextHandle_ = 0;
    std::mutex queueMutex_;
    std::deque<Deferred> deferred_;
    Playlist playlist_;
    OGGProvider provider_;
    StreamSound stream_;
    float gapTime_ = 10.0f;
    double pauseTime_ = 0.0;
    float pausedVolume_ = 0.45f;
    float musicVolume_ = 0.45f;
    std::atomic<float> effectsVolume_{0.7f};
    std::atomic<bool> soundOff_{false};
    std::atomic<bool> shutDown_{false};
    int64_t lastUpdateMs_ = 0;
    std::thread thread_;
};
