#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/SoundEffects.h"
#include "protocol/roles/SoundScheduler.h"

class SoundManager;

// The game's effect sounds as the world model and the sound messages ask for them,
// played and deferred through the program's sound manager: an effect at a level now,
// the level of a sound the server names without one, and an effect some seconds from
// now. It installs itself as both roles for its life; the program makes it right
// after the sound manager and drops it before. What the manager refuses (no device,
// sound off, an id outside its slots) simply does not play; a delay that is not a
// number or is below zero plays at the next pass of the sound thread, and one above
// 1000 seconds is dropped.
class GameSoundEffects final : public SoundEffects, public SoundScheduler {
public:
    static constexpr double kLongestDelaySeconds = 1000.0;

    explicit GameSoundEffects(SoundManager& sound);
    ~GameSoundEffects();
    GameSoundEffects(const GameSoundEffects&) = delete;
    GameSoundEffects& operator=(const GameSoundEffects&) = delete;

    // --- SoundEffects
    void PlaySound(int soundId, int level) override;
    // --- SoundScheduler
    int DefaultLevel(int soundId) const override;
    void QueueSound(int soundId, int level, double delaySeconds) override;

private:
    SoundManager& sound_;
    Brisk::ScopedService<SoundEffects> effectsInstalled_;
    Brisk::ScopedService<SoundScheduler> schedulerInstalled_;
};
