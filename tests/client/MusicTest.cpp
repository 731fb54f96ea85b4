#include "client/sound/Playlist.h"
#include "client/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "client/settings/ClientOptions.h"
#include "tests/client/MusicFiles.h"
#include "tests/client/SoundTestHost.h"
#include "tests/engine/SampleInstall.h"

namespace {

using KvTest::DiskAudio;
using KvTest::SoundTestHost;
using KvTest::TempDir;

// Writes one mono tone for each track number. The paths are relative, so a TempDir must already
// have set the working folder.
void WriteAllMusic(double seconds)
{
    std::filesystem::create_directories("data/Sounds");
    for (int number = 0; number < Playlist::kTrackCount; ++number)
        KvTest::WriteTone(Playlist::FileOf(number), seconds, 22050, {300.0});
}

// A day number whose month parity and week parity are as asked.
int64_t DayWith(bool oddMonth, bool evenWeek)
{
    // Tries the days from 0 upwards and returns the first that fits. For an odd month and an odd
    // week that is day 35: 35 / 30 is 1 and 35 / 7 is 5. Day 30 fails because 30 / 7 is 4. The
    // four combinations give days 0, 7, 30 and 35, so the loop ends.
    for (int64_t day = 0;; ++day) {
        if (((day / 30) % 2 != 0) == oddMonth && ((day / 7) % 2 == 0) == evenWeek)
            return day;
    }
}

TEST(PlaylistTest, OrderOfTheThreeListsByDayAndChance)
{
    // The second track tells the lists apart: A Ambience 1, B Ambience 4, C Space 4.
    const int kSecondOf[3] = {1, 4, 16};
    struct Case {
        bool oddMonth, evenWeek;
        int bit;
        const char* order;
    };
    const Case cases[] = {
        {true, true, 1, "CBA"},  {true, true, 0, "BAC"},  {true, false, 1, "ABC"},  {true, false, 0, "BAC"},
        {false, true, 1, "ACB"}, {false, true, 0, "ABC"}, {false, false, 1, "BCA"}, {false, false, 0, "CAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        Playlist list;
        // The 5000 seconds put the time inside the day rather than at its start, without reaching
        // the next day.
        list.Build(DayWith(c.oddMonth, c.evenWeek) * 86400 + 5000, c.bit);
        ASSERT_EQ(list.Tracks().size(), 65u);
        // Each list takes 20 places and opens with track 0, so the second place identifies it. For
        // "CBA" places 1, 21 and 41 hold 16, 4 and 1.
        for (int part = 0; part < 3; ++part) {
            EXPECT_EQ(list.Tracks()[size_t(part) * 20].number, 0);
            EXPECT_EQ(list.Tracks()[size_t(part) * 20 + 1].number, kSecondOf[c.order[part] - 'A']);
        }
        // Places 60 to 64 follow the three lists and are the same whatever their order.
        EXPECT_EQ(list.Tracks()[60].file, "data/Sounds/Wharfhold_Music_Title_Extended.ogg");
        EXPECT_FLOAT_EQ(list.Tracks()[64].gap, 24.0f);
    }
}

TEST(PlaylistTest, TracksRotateAndMissingOnesAreAskedFor)
{
    TempDir dir(true);
    SoundTestHost host;
    Playlist list;
    std::string name;
    float gap = 0;
    // Before Build the list is empty, which gives the name "Error" and no track.
    EXPECT_FALSE(list.NextTrack(name, gap));
    EXPECT_EQ(name, "Error");

    list.Build(DayWith(false, true) * 86400, 0);  // A, B, C
    EXPECT_FALSE(list.NextTrack(name, gap));
    EXPECT_EQ(name, "Downloading From Server");
    ASSERT_EQ(host.Downloads().size(), 1u);
    EXPECT_EQ(host.Downloads()[0], std::make_pair(SoundHost::kMusicAsset, Playlist::FileOf(0)));
    // A missing track keeps its place at the front, so the next call tries the same file again.
    EXPECT_EQ(list.Tracks().front().number, 0);

    WriteAllMusic(0.1);
    ASSERT_TRUE(list.NextTrack(name, gap));
    EXPECT_EQ(name, "data/Sounds/Wharfhold_Music_Title.ogg");
    EXPECT_FLOAT_EQ(gap, 1.0f);
    // A track that could be played moves to the back with its start time noted, which brings the
    // next one to the front.
    EXPECT_EQ(list.Tracks().back().number, 0);
    EXPECT_GT(list.Tracks().back().lastStart, 0);
    ASSERT_TRUE(list.NextTrack(name, gap));
    EXPECT_EQ(name, "data/Sounds/Wharfhold_Ambience_1.ogg");
    EXPECT_FLOAT_EQ(gap, 3.0f);
}

TEST(PlaylistTest, PromotionAtMostOnceInFiveMinutes)
{
    TempDir dir(true);
    WriteAllMusic(0.1);
    Playlist list;
    list.Build(DayWith(false, true) * 86400, 0);
    std::string name;
    float gap = 0;
    ASSERT_TRUE(list.NextTrack(name, gap));  // list A's title music has just started
    EXPECT_TRUE(list.PromoteTrack(0));       // list B's, never started, comes first
    EXPECT_EQ(list.Tracks().front().number, 0);
    EXPECT_EQ(list.Tracks().front().lastStart, 0);
    EXPECT_FALSE(list.PromoteTrack(9));  // too soon after the last promotion
    EXPECT_EQ(list.Tracks().front().number, 0);
    // The refused call moved nothing: behind the promoted track still comes list A's second, track
    // 1.
    EXPECT_EQ(list.Tracks()[1].number, 1);
}

// The tests create their SoundManager as a local, so it is destroyed before the host, the audio
// and the folder it works with.
class MusicTest : public ::testing::Test {
protected:
    TempDir dir_{true};
    DiskAudio disk_;
    SoundTestHost host_;
};

TEST_F(MusicTest, PauseKeepsTheVolumeForItsEnd)
{
    WriteAllMusic(0.2);
    SoundManager sound;
    sound.Init(false);
    sound.SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(sound.GetStreamVolume(), 0.5f);
    sound.PauseMusic(60.0);
    EXPECT_TRUE(sound.IsMusicPaused());
    EXPECT_FLOAT_EQ(sound.GetStreamVolume(), 0.0f);
    sound.SetMusicVolume(0.3f);  // remembered for the end of the pause
    EXPECT_FLOAT_EQ(sound.GetStreamVolume(), 0.0f);
    sound.PauseMusic(20.0);  // only the time left changes
    // The second pause replaced the 60 seconds with 20. After 19 the music is still paused, and
    // 1.5 more pass the end and bring in the 0.3 set meanwhile.
    sound.Step(19.0);
    EXPECT_TRUE(sound.IsMusicPaused());
    sound.Step(1.5);
    EXPECT_FALSE(sound.IsMusicPaused());
    EXPECT_FLOAT_EQ(sound.GetStreamVolume(), 0.3f);
}

TEST_F(MusicTest, SoundOffSilencesUntilSwitchedOnWithTheMusic)
{
    WriteAllMusic(0.2);
    SoundManager sound;
    sound.Init(false);
    sound.SetMusicVolume(0.6f);
    sound.SetSoundOff(true, true);
    EXPECT_EQ(sound.PlaySound(0, 100, false, true), SoundManager::kSoundOff);
    EXPECT_FLOAT_EQ(sound.GetStreamVolume(), 0.0f);
    // Sound comes back here but the music does not: the second argument decides whether the music
    // returns too, and until it is true the music counts as paused.
    sound.SetSoundOff(false, false);
    EXPECT_TRUE(sound.IsMusicPaused());
    sound.SetSoundOff(false, true);
    EXPECT_FALSE(sound.IsMusicPaused());
    EXPECT_FLOAT_EQ(sound.GetStreamVolume(), 0.6f);
}

TEST_F(MusicTest, MissingMusicIsAskedForEveryTenSeconds)
{
    SoundManager sound;
    sound.Init(false);
    ASSERT_EQ(host_.Downloads().size(), 1u);
    EXPECT_EQ(host_.Downloads()[0].first, SoundHost::kMusicAsset);
    sound.Step(10.5);  // the first gap
    // The step that uses up the gap does not ask by itself; the next one does, however short it
    // is.
    EXPECT_EQ(host_.Downloads().size(), 1u);
    sound.Step(0.01);
    EXPECT_EQ(host_.Downloads().size(), 2u);
    // These steps add up to 0.2 seconds, far short of the next gap, so a request must not be
    // repeated on every step.
    for (int i = 0; i < 20; ++i)
        sound.Step(0.01);
    EXPECT_EQ(host_.Downloads().size(), 2u);
    sound.Step(10.0);
    sound.Step(0.01);
    EXPECT_EQ(host_.Downloads().size(), 3u);
    EXPECT_FALSE(sound.HasMusicStream());

    WriteAllMusic(0.2);  // the download arrived
    // The file is looked for again only after the gap, and this time it opens, so the download
    // count stays at 3.
    sound.Step(10.0);
    sound.Step(0.01);
    EXPECT_TRUE(sound.HasMusicStream());
    EXPECT_EQ(host_.Downloads().size(), 3u);
}

TEST_F(MusicTest, OptionsHandTheirSoundSettingsToTheManager)
{
    SoundManager sound;
    ClientOptions written;
    written.effectsVolume = 0.2f;
    written.musicVolume = 0.8f;
    written.soundOff = false;
    written.musicOff = true;
    ASSERT_TRUE(written.Store());
    // Built with a manager, the options read the stored file and pass its sound settings on
    // without a further call.
    ClientOptions options(&sound);
    EXPECT_FALSE(sound.IsSoundOff());
    EXPECT_TRUE(sound.IsMusicPaused());
    EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 0.8f);
    // A pause of no length ends the one that musicOff started, which lets the stored volume reach
    // the stream.
    sound.PauseMusic(0);
    EXPECT_FLOAT_EQ(sound.GetStreamVolume(), 0.8f);

    options.soundOff = true;
    options.ApplySound();
    EXPECT_TRUE(sound.IsSoundOff());
}

// The sample installation has every sound effect and every music track the client
// asks for, in formats the client plays.
TEST_F(MusicTest, SampleInstallationSoundsAllLoad)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    SoundManager sound;
    // Keeps what Init writes to stderr out of the test output; the captured text is dropped.
    testing::internal::CaptureStderr();
    sound.Init(false);
    testing::internal::GetCapturedStderr();
    sound.LoadAllSounds();
    for (int slot = 0; slot < SoundManager::kSlotCount; ++slot)
        EXPECT_EQ(sound.GetSlotState(slot), SoundManager::SlotState::Loaded) << slot;
    EXPECT_TRUE(host_.Downloads().empty());
    Playlist list;
    list.Build(0, 0);
    std::string name;
    float gap = 0;
    // NextTrack moves each track it finds to the back, so as many calls as there are entries go
    // round the list once.
    for (size_t i = 0; i < list.Tracks().size(); ++i)
        EXPECT_TRUE(list.NextTrack(name, gap)) << name;
    // Opens each file with the decoder as well, which checks its format and not just that
    // NextTrack accepts it.
    OGGProvider provider;
    testing::internal::CaptureStderr();
    for (int number = 0; number < Playlist::kTrackCount; ++number)
        EXPECT_TRUE(provider.Open(Playlist::FileOf(number))) << number;
    testing::internal::GetCapturedStderr();
}

}  // namespace
