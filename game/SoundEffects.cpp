#include "game/SoundEffects.h"

#include "engine/core/ServiceSlot.h"
#include "game/NotHandled.h"

void PlayGameSound(int soundId, int level)
{
    if (SoundEffects* sounds = Brisk::ServiceSlot<SoundEffects>::Get())
        sounds->PlaySound(soundId, level);
    else
        LogNotHandled("SoundEffects", "PlaySound");
}
