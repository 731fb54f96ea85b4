/*
 * Plays effects as mixer voices and music as a stream fed from the play list. LoadSound keeps a
 * file's bytes, ClipFor converts them at the first play, and PlaySound gives the clip a voice
 * recorded in plays_. Each Step starts at most one deferred sound, moves the music on and releases
 * finished voices. Slots, plays and music share mutex_, which nested calls take again on the same
 * thread, so it must be recursive. Init must open the device before anything can load or play.
 */
#include "client/sound/SoundManager.h"

#include "client/sound/SoundFileTable.h"
#include "client/sound/SoundHost.h"
#include "client/sound/WavFile.h"
#include "engine/core/CRand.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "platform/audio/AudioDevice.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kPassMilliseconds = 10;
constexpr float kFollowUpQueueThreshold = 0.0001f;
// Music off is only a very long pause: this one counts down for about 115 days.
constexpr double kSoundManagerMusicOffSeconds = 10000000.0;
constexpr double kShortestPause = 0.00001;
// After a missing music file was asked for, the next try waits this long.
constexpr float kMissingTrackRetry = 10.0f;

SoundHost* Host()
{
    return Brisk::ServiceSlot<SoundHost>::Get();
}

}  // namespace

SoundManager::SoundManager() : lastUpdateMs_(Brisk::GetTickMs()) {}

SoundManager::~SoundManager()
{
    // Ends the thread at its next Step. The join comes before the lock, because a pass needs
    // mutex_ and would otherwise never finish.
    shutDown_ = true;
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    if (device_) {
        for (const Play& play : plays_)
            device_->Mixer().ReleaseVoice(play.voice);
    }
    plays_.clear();
    for (Slot& slot : slots_) {
        slot.clip.reset();
        slot.unconverted.reset();
    }
    stream_.Close();
    device_.reset();
}

// The thread is started last, so its first pass finds the device, play list and stream set up.
void SoundManager::Init(bool runThread)
{
    std::string error;
    device_ = Platform::AudioDevice::Open(error);
    if (!device_) {
        Brisk::AppendLogString("debug.log", "No sound device: " + error, true, true);
        return;
    }
    lastUpdateMs_ = Brisk::GetTickMs();
    {
        std::lock_guard lock(mutex_);
        playlist_.Build(Brisk::GetUnixTime(), Brisk::SharedCRand().Next() & 1);
        std::string track;
        float gap = 0.0f;
        float volume = IsMusicPaused() ? 0.0f : musicVolume_;
        // Without a first track the stream still gets its mixer and provider, so the
        // track that arrives later can open.
        bool haveTrack = playlist_.NextTrack(track, gap);
        if (stream_.Open(haveTrack ? track : std::string(), &device_->Mixer(), &provider_, volume) && haveTrack)
            gapTime_ = gap;
        if (soundOff_)
            PauseMusic(kSoundManagerMusicOffSeconds);
    }
    if (runThread)
        thread_ = std::thread(&SoundManager::ThreadMain, this);
}

void SoundManager::ThreadMain()
{
    while (Update())
        Platform::SleepMilliseconds(kPassMilliseconds);
}

// Cubes the distance from full level, so the fall is slow near 255 and steep towards 0. Level 255
// gives 0, 200 gives -99, 127 gives -1254 and 0 gives -9922.
int32_t SoundManager::Attenuation(int effectiveLevel)
{
    double quiet = 255 - std::clamp(effectiveLevel, 0, 255);
    double hundredths = std::trunc(-(quiet * quiet * quiet) * 0.00059839303);
    return int32_t(std::max(-10000.0, std::min(0.0, hundredths)));
}

// The level falls with the square of f; minimum must not exceed maximum, as the last clamp
// requires. With 50, 200 and a range of 16 to 1600, distance 808 gives f = 0.5 and 150 * 0.25 + 50
// = 87.5, cut to 87. Nearer than nearDistance, f is held at 1.
int SoundManager::DistanceVolume(int minimum, int maximum, float distance, float nearDistance, float farDistance)
{
    float farEnd = nearDistance < farDistance ? farDistance : nearDistance + 0.0001f;
    float f = std::clamp(1.0f - (distance - nearDistance) / (farEnd - nearDistance), 0.00001f, 1.0f);
    int level = int(std::trunc(float(maximum - minimum) * f * f + float(minimum)));
    return std::clamp(level, minimum, maximum);
}

int SoundManager::VolumeForPositions(float x1, float y1, float x2, float y2)
{
    return DistanceVolume(50, 200, std::hypot(x2 - x1, y2 - y1), 16.0f, 1600.0f);
}

int SoundManager::DefaultLevel(int soundId)
{
    if (soundId == 108)
        return 190;
    if (soundId >= 92 && soundId <= 95)
        return 210;
    if ((soundId >= 56 && soundId <= 89) || (soundId >= 97 && soundId <= 107))
        return 200;
    return 127;
}

bool SoundManager::IsForeground() const
{
    const SoundHost* host = Host();
    return host ? host->IsAppForeground() : true;
}

void SoundManager::LoadAllSounds()
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        {
            // Held only for the state change: LoadSound reads the disk and PumpMessage runs window
            // code, and neither should make the sound thread wait.
            std::lock_guard lock(mutex_);
            if (slots_[slot].state == SlotState::Loaded)
                continue;
            slots_[slot].state = SlotState::Loading;
        }
        LoadSound(slot, SoundFileTable::FileFor(slot), false);
        if (SoundHost* host = Host()) {
            host->SetLoadingProgress(0.7f + 0.1f * float(slot) / float(kSlotCount));
            host->PumpMessage();
        } else {
            Brisk::LogNotHandled("SoundHost", "SetLoadingProgress");
        }
    }
}

void SoundManager::LoadSound(int slot, const std::string& file, bool unloadAfterPlay)
{
    if (!device_ || slot < 0 || slot >= kSlotCount)
        return;
    // Read and check outside the lock, so the sound thread never waits on a disk. The
    // checks are the conversion's own: a file refused here would have been refused by
    // it, and one kept here converts at its first play.
    auto effect = std::make_shared<UnconvertedEffect>();
    const uint8_t* samples = nullptr;
    bool playable = Brisk::ReadWholeFile(file, effect->file) && WavFile::Parse(effect->file, effect->format, samples, effect->size)
                    && Platform::SoundClip::CanMake(effect->format, effect->size, device_->Mixer().Rate());
    if (playable)
        effect->offset = size_t(samples - reinterpret_cast<const uint8_t*>(effect->file.data()));
    std::lock_guard lock(mutex_);
    Slot& s = slots_[slot];
    s.unloadAfterPlay = unloadAfterPlay;
    if (!playable) {
        s.state = SlotState::Missing;
        return;
    }
    s.clip.reset();
    s.unconverted = std::move(effect);
    s.state = SlotState::Loaded;
}

// Converts in three steps: take a reference to the bytes under the lock, convert with this
// function's lock released, then store the result under the lock. Null when the slot is empty or
// the device is missing.
std::shared_ptr<const Platform::SoundClip> SoundManager::ClipFor(int slot)
{
    if (!device_ || slot < 0 || slot >= kSlotCount)
        return nullptr;
    std::shared_ptr<const UnconvertedEffect> effect;
    {
        std::lock_guard lock(mutex_);
        const Slot& s = slots_[slot];
        if (s.clip || !s.unconverted)
            return s.clip;
        effect = s.unconverted;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(effect->file.data());
    std::shared_ptr<const Platform::SoundClip> clip =
        Platform::SoundClip::FromPcm(effect->format, bytes + effect->offset, effect->size, device_->Mixer().Rate());
    std::lock_guard lock(mutex_);
    Slot& s = slots_[slot];
    // Kept only while the slot still holds the effect converted (not unloaded or
    // loaded again meanwhile); a clip another caller kept first is the same samples.
    if (s.unconverted != effect)
        return s.clip;
    if (!s.clip)
        s.clip = std::move(clip);
    s.unconverted.reset();
    return s.clip;
}

void SoundManager::UnloadSound(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    std::lock_guard lock(mutex_);
    slots_[slot].clip.reset();
    slots_[slot].unconverted.reset();
    slots_[slot].state = SlotState::NotLoaded;
}

SoundManager::SlotState SoundManager::GetSlotState(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return SlotState::NotLoaded;
    std::lock_guard lock(mutex_);
    return slots_[slot].state;
}

// Returns the new play's handle, or the code of the first check that refuses. A Missing effect
// whose file has since arrived is loaded but not played by this call; the next one can play it.
int SoundManager::PlaySound(int soundId, int level, bool loop, bool evenInBackground, int followUpId,
                            float followUpDelay)
{
    if (soundOff_)
        return kSoundOff;
    if (!device_)
        return kNoDevice;
    if (!evenInBackground && !IsForeground())
        return kInBackground;
    if (soundId < 0 || soundId >= kSlotCount)
        return kBadSoundId;
    if (level < 1)
        return kBadLevel;
    SlotState state = GetSlotState(soundId);
    if (state == SlotState::Missing) {
        std::string file = SoundFileTable::FileFor(soundId);
        if (Brisk::FileExists(file)) {
            LoadSound(soundId, file, false);
            return kFoundAndLoaded;
        }
        if (SoundHost* host = Host())
            host->RequestDownload(SoundHost::kSoundAsset, file);
        else
            Brisk::LogNotHandled("SoundHost", "RequestDownload");
        return kDownloadRequested;
    }
    if (state != SlotState::Loaded)
        return kSlotNotLoaded;
    // Converted here, before the lock, if this is the effect's first play.
    ClipFor(soundId);

    std::lock_guard lock(mutex_);
    if (plays_.size() >= size_t(kMaxPlays))
        return kTooManyPlays;
    const Slot& slot = slots_[soundId];
    if (!slot.clip)
        return kNoBuffer;
    Platform::AudioMixer& mixer = device_->Mixer();
    int voice = mixer.CreateVoice(slot.clip);
    if (voice < 0)
        return kNoVoice;
    Play play;
    play.voice = voice;
    play.soundId = soundId;
    play.handle = nextHandle_++;
    play.followUpId = followUpId;
    play.followUpDelay = followUpDelay;
    play.loop = loop;
    // Kept unscaled, because a follow-up passes this level back to PlaySound, which applies the
    // effects volume itself.
    play.level = level;
    plays_.push_back(play);
    // Level 200 at an effects volume of 0.5 gives 100. The attenuation is set before the voice
    // starts, so no part of it sounds at another loudness.
    int effective = std::clamp(int(float(level) * effectsVolume_.load()), 0, 255);
    mixer.SetVoiceAttenuation(voice, Attenuation(effective));
    mixer.StartVoice(voice, loop);
    return play.handle;
}

// Nothing is checked here: a bad id or level is refused by PlaySound when the delay runs out.
void SoundManager::QueueSound(int soundId, int level, float delay)
{
    std::lock_guard lock(queueMutex_);
    deferred_.push_back(Deferred{soundId, level, delay});
}

// Stops the voice only; the entry stays in plays_ until RemoveFinishedPlays finds the voice idle.
// An unknown handle does nothing.
void SoundManager::StopSound(int handle)
{
    std::lock_guard lock(mutex_);
    for (const Play& play : plays_) {
        if (play.handle == handle)
            device_->Mixer().StopVoice(play.voice);
    }
}

void SoundManager::StopLoopingSounds()
{
    std::lock_guard lock(mutex_);
    for (const Play& play : plays_) {
        if (play.loop)
            device_->Mixer().StopVoice(play.voice);
    }
}

void SoundManager::StopAllSounds()
{
    std::lock_guard lock(mutex_);
    for (const Play& play : plays_)
        device_->Mixer().StopVoice(play.voice);
}

int SoundManager::ActivePlays() const
{
    std::lock_guard lock(mutex_);
    return int(plays_.size());
}

// Applies to plays started from now on; voices already running keep the attenuation they got in
// PlaySound.
void SoundManager::SetEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// While off, deferred sounds still count down and are dropped when due, since PlaySound refuses
// them. Turning sound on without resumeMusic leaves the long music pause running.
void SoundManager::SetSoundOff(bool off, bool resumeMusic)
{
    if (off) {
        StopAllSounds();
        PauseMusic(kSoundManagerMusicOffSeconds);
        soundOff_ = true;
    } else {
        soundOff_ = false;
        if (resumeMusic)
            PauseMusic(0.0);
    }
}

void SoundManager::SetMusicVolume(float volume)
{
    std::lock_guard lock(mutex_);
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // A paused stream must stay silent, so the new volume waits in pausedVolume_ until the pause
    // ends.
    if (IsMusicPaused())
        pausedVolume_ = musicVolume_;
    else
        stream_.SetVolume(musicVolume_);
}

float SoundManager::GetMusicVolume() const
{
    std::lock_guard lock(mutex_);
    return musicVolume_;
}

bool SoundManager::HasMusicStream() const
{
    std::lock_guard lock(mutex_);
    return stream_.HasRing();
}

float SoundManager::GetStreamVolume() const
{
    std::lock_guard lock(mutex_);
    return stream_.GetVolume();
}

bool SoundManager::IsMusicPaused() const
{
    std::lock_guard lock(mutex_);
    return pauseTime_ > 0.0;
}

// A new pause replaces the time left: 30 seconds followed by 5 leaves 5. A value of 0.00001 or
// less ends the pause at once.
void SoundManager::PauseMusic(double seconds)
{
    std::lock_guard lock(mutex_);
    if (seconds > kShortestPause) {
        if (!IsMusicPaused()) {
            pausedVolume_ = musicVolume_;
            stream_.SetVolume(0.0f);
        }
        pauseTime_ = seconds;
    } else if (IsMusicPaused()) {
        pauseTime_ = 0.0;
        stream_.SetVolume(pausedVolume_);
    }
}

void SoundManager::StartMusic()
{
    std::lock_guard lock(mutex_);
    stream_.Start();
}

void SoundManager::SkipTrack()
{
    stream_.Skip();
}

bool SoundManager::PromoteMusicTrack(int trackNumber)
{
    std::lock_guard lock(mutex_);
    return playlist_.PromoteTrack(trackNumber);
}

void SoundManager::SetMusicGap(float seconds)
{
    std::lock_guard lock(mutex_);
    gapTime_ = seconds;
}

// Voices and device are left to the destructor. The lock is let go before the join, because the
// last pass needs it. A call from the sound thread itself skips the join, as a thread cannot wait
// for itself.
void SoundManager::Shutdown()
{
    {
        std::lock_guard lock(mutex_);
        stream_.SetVolume(0.0f);
        for (Slot& slot : slots_) {
            slot.clip.reset();
            slot.unconverted.reset();
            slot.state = SlotState::NotLoaded;
        }
        shutDown_ = true;
    }
    // The thread's last pass ends before the client object, which it asks about the
    // foreground, can go away.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

bool SoundManager::Update()
{
    int64_t now = Brisk::GetTickMs();
    double seconds = double(now - lastUpdateMs_) / 1000.0;
    lastUpdateMs_ = now;
    return Step(seconds);
}

bool SoundManager::Step(double seconds)
{
    if (!device_)
        return true;
    if (shutDown_)
        return false;
    // Done before mutex_ is taken, because PlaySound may load or convert an effect and other
    // callers should not wait for that.
    StartDeferredPlay(seconds);
    std::lock_guard lock(mutex_);
    UpdateMusic(seconds);
    RemoveFinishedPlays();
    return true;
}

// Runs with mutex_ held. While paused, the stream is not updated and the gap does not count down.
// The gap also stands still in the background; the pass after it runs out opens the next track.
void SoundManager::UpdateMusic(double seconds)
{
    if (pauseTime_ > 0.0) {
        pauseTime_ -= seconds;
        if (pauseTime_ <= 0.0) {
            pauseTime_ = 0.0;
            stream_.SetVolume(pausedVolume_);
        }
        return;
    }
    if (stream_.Update() || !IsForeground())
        return;
    if (gapTime_ > 0.0f) {
        gapTime_ -= float(seconds);
        return;
    }
    std::string track;
    float gap = 0.0f;
    // The new gap is the quiet after the track now opened, so it is counted only once that track
    // has ended. After a failure, a missing file is still first in the list, while a track that
    // would not open has already moved to the end.
    if (playlist_.NextTrack(track, gap) && stream_.OpenNext(track))
        gapTime_ = gap;
    else
        gapTime_ = kMissingTrackRetry;
}

// Counts the queue down and takes out at most one due sound; others wait for later passes. A delay
// of 0 is due at the first pass in which time has passed, because the test is strictly below zero.
void SoundManager::StartDeferredPlay(double seconds)
{
    Deferred due;
    bool found = false;
    {
        std::lock_guard lock(queueMutex_);
        for (auto it = deferred_.begin(); it != deferred_.end(); ++it) {
            it->delay -= float(seconds);
            if (it->delay < 0.0f) {
                due = *it;
                deferred_.erase(it);
                found = true;
                break;
            }
        }
    }
    if (found)
        PlaySound(due.soundId, due.level, false, true);
}

void SoundManager::RemoveFinishedPlays()
{
    Platform::AudioMixer& mixer = device_->Mixer();
    std::vector<Play> finished;
    std::vector<Play> running;
    for (const Play& play : plays_)
        (mixer.IsVoicePlaying(play.voice) ? running : finished).push_back(play);
    // Swapped before the follow-ups start: PlaySound adds to plays_ and checks its size against
    // kMaxPlays, so finished plays must be gone by then and new ones must not be lost.
    plays_.swap(running);
    for (const Play& play : finished) {
        if (play.followUpId >= 0) {
            if (play.followUpDelay > kFollowUpQueueThreshold)
                QueueSound(play.followUpId, play.level, play.followUpDelay);
            else
                PlaySound(play.followUpId, play.level, false, true);
        }
        if (slots_[play.soundId].unloadAfterPlay)
            UnloadSound(play.soundId);
        mixer.ReleaseVoice(play.voice);
    }
}
