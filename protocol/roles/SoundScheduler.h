#pragma once

// The sound manager's default levels and its deferred plays, for the sound
// handlers (effects that play at once go through the world model's SoundEffects).
// The sound manager installs it; with none installed a deferred play is logged as
// not handled and the default level is 0.
class SoundScheduler {
public:
    virtual int DefaultLevel(int soundId) const = 0;
    // Plays the effect `delaySeconds` from now.
    virtual void QueueSound(int soundId, int level, double delaySeconds) = 0;

protected:
    ~SoundScheduler() = default;
};
