// The music an opening asks for, through the real sound manager with no music files
// installed: the track the manager asks the server for next is the one it would play
// next, so a promoted track shows there as soon as its (zero) gap is over.
#include "client/sound/Playlist.h"
#include "client/sound/SoundManager.h"
#include "shell/screens/OpeningMusic.h"
#include "space/SessionTimers.h"
#include "tests/client/SoundTestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace FileOpeningMusicTest {
namespace {

TEST(OpeningMusicTest, EveryEighthBarOrColonyOpeningAndEveryStarDockAskForTheirTrack)
{
    struct Case {
        const char* what;
        uint32_t counter;
        int track;
        bool counted;
        bool asks;
    };
    const Case cases[] = {
        {"a counted opening at 1977 (1 modulo 8)", 1977, OpeningMusic::kColonyTrack, true, true},
        {"the next counted opening", 1978, OpeningMusic::kBarTrack, true, false},
        {"the star dock, at any count", 1978, OpeningMusic::kStarDockTrack, false, true},
    };
    for (const Case& c : cases) {
        KvTest::TempDir dir(true);
        KvTest::DiskAudio audio;
        KvTest::SoundTestHost host;
        SoundManager sound;
        sound.Init(false);
        ASSERT_EQ(host.Downloads().size(), 1u) << c.what << ": the first track is missing";
        sound.Step(10.5);
        SessionTimers timers;
        timers.musicCueCounter = c.counter;
        OpeningMusic(&sound, timers).Cue(c.track, c.counted);
        EXPECT_EQ(timers.musicCueCounter, c.counter + (c.counted ? 1u : 0u)) << c.what;
        sound.Step(0.01);
        const bool asked = host.Downloads().size() > 1 && host.Downloads().back().second == Playlist::FileOf(c.track);
        EXPECT_EQ(asked, c.asks) << c.what;
    }
}

}  // namespace
}  // namespace FileOpeningMusicTest
