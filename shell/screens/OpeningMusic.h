#pragma once

#include <cstdint>

class SoundManager;
struct SessionTimers;

// The music a place's opening asks for: the bar's lounge track and the colony's track
// on every eighth opening (the count the session's heavy hits share), the star base's
// track at every opening of the star dock. The sound manager decides whether the track
// may come now (at most once in five minutes, not one heard lately); when it comes, it
// follows the current track without a pause. Without a sound manager nothing is asked.
class OpeningMusic {
public:
    static constexpr int kBarTrack = 11;
    static constexpr int kStarDockTrack = 18;
    static constexpr int kColonyTrack = 20;

    OpeningMusic(SoundManager* sound, SessionTimers& timers) : sound_(sound), timers_(timers) {}

    // `counted`: only every eighth such opening asks (the count's value 1 modulo 8).
    void Cue(int track, bool counted);

private:
    SoundManager* sound_;
    SessionTimers& timers_;
};
