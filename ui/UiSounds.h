#pragma once

#include <cstdint>

// What the toolkit's controls ask of the sound manager: the click of a button, the
// close button of a screen, an alert. It plays effect `soundId` (a position in the
// effect table) at `level`, as the sound manager's effects do; the control neither
// waits for nor reads the outcome. The sound manager implements it and installs it
// through `Brisk::ServiceSlot<UiSounds>`; while none is installed nothing plays and
// the call is logged as not handled.
class UiSounds {
public:
    virtual void PlayUiSound(int32_t soundId, int32_t level) = 0;

protected:
    ~UiSounds() = default;
};

// Plays through the installed sound manager, or logs that none is there.
void PlayControlSound(int32_t soundId, int32_t level);
