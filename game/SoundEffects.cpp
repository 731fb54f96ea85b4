/*
 * Looks the sound manager up on each call, so installing or removing one takes effect at once.
 */
#include "game/SoundEffects.h"

#include "engine/core/ServiceSlot.h"

void PlayGameSound(int soundId, int level)
{
    if (SoundEffects* sounds = Brisk::ServiceSlot<SoundEffects>::Get())
        sounds->PlaySound(soundId, level);
    else
        Brisk::LogNotHandled("SoundEffects", "PlaySound");
}
