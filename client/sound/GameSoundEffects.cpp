/*
 * Passes the game's sound requests on to the sound manager, and bounds the id and delay of
 * deferred ones first because the manager's queue takes both unchecked.
 */
#include "client/sound/GameSoundEffects.h"

#include "client/sound/SoundManager.h"

#include <cmath>

GameSoundEffects::GameSoundEffects(SoundManager& sound)
    : sound_(sound), effectsInstalled_(*this), schedulerInstalled_(*this)
{
}

GameSoundEffects::~GameSoundEffects() = default;

void GameSoundEffects::PlaySound(int soundId, int level)
{
    sound_.PlaySound(soundId, level, false, false);
}

int GameSoundEffects::DefaultLevel(int soundId) const
{
    return SoundManager::DefaultLevel(soundId);
}

void GameSoundEffects::QueueSound(int soundId, int level, double delaySeconds)
{
    if (soundId < 0 || soundId >= SoundManager::kSlotCount)
        return;
    // Negated so that NaN, which fails the comparison, becomes 0 as well.
    if (!(delaySeconds >= 0.0))
        delaySeconds = 0.0;
    if (delaySeconds > kLongestDelaySeconds)
        return;
    sound_.QueueSound(soundId, level, static_cast<float>(delaySeconds));
}
