/*
 * Forwards a control's sound to whichever sound manager is installed at the moment of the call.
 */
#include "ui/UiSounds.h"

#include "engine/core/ServiceSlot.h"

void PlayControlSound(int32_t soundId, int32_t level)
{
    if (UiSounds* sounds = Brisk::ServiceSlot<UiSounds>::Get())
        sounds->PlayUiSound(soundId, level);
    else
        Brisk::LogNotHandled("UiSounds", "PlayUiSound");
}
