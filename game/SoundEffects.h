#pragma once

// What the world model asks of the sound manager: play effect `soundId` (0-108, the
// position in the effect table) at a level. The sound manager implements it. With
// none installed nothing plays and the call is logged as not handled.
class SoundEffects {
public:
    virtual void PlaySound(int soundId, int level) = 0;

protected:
    ~SoundEffects() = default;
};

// Plays through the installed sound manager, or logs that none is there.
void PlayGameSound(int soundId, int level);
