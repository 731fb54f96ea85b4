#pragma once

#include <cstdint>
#include <deque>
#include <string>

// The music play list: about sixty tracks that rotate, each followed by a pause of
// its own. The order of three fixed lists depends on the day and one random bit, so
// players hear them in different orders over the weeks. A track whose file is missing
// is asked for from the server and stays first until it arrives.
class Playlist {
public:
    struct Track {
        int number = 0;
        std::string file;
        float gap = 0.0f;       // seconds of quiet after the track
        int64_t lastStart = 0;  // wall-clock seconds; 0 before its first start
    };

    // Track numbers: 0 title, 1-8 ambience, 9 battle, 10 colony, 11 lounge, 12 planet,
    // 13-16 space, 17 star base, 18 station, 19 extended title, 20 colony 2.
    static constexpr int kTrackCount = 21;
    static std::string FileOf(int number);

    // Replaces the list for the day of `unixTime` and a random bit (0 or 1).
    void Build(int64_t unixTime, int randomBit);
    // The first track's file and gap, moving it to the end; false with "Error" for an
    // empty list, or with "Downloading From Server" when its file is missing (the
    // client is asked for it).
    bool NextTrack(std::string& name, float& gap);
    // Moves the first track of that number not started in the last 2700 seconds to the
    // front; at most once in 300 seconds.
    bool PromoteTrack(int number);

    const std::deque<Track>& Tracks() const { return tracks_; }

private:
    std::deque<Track> tracks_;
    int64_t lastPromotion_ = 0;
};
