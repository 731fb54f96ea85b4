#include "client/sound/Playlist.h"
#include "client/sound/SoundFileTable.h"
#include "tools/sample-data/AudioEncoders.h"
#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// A short tone for each of the 109 sound effects, its pitch rising with the id; most
// are 8-bit mono at 22,050 Hz, every tenth 16-bit stereo at 44,100 Hz, so both
// conversions run.
bool WriteSoundEffects(const std::string& root)
{
    for (int id = 0; id < SoundFileTable::kCount; ++id) {
        double hertz = 220.0 + 10.0 * id;
        bool stereo = id % 10 == 0;
        int rate = stereo ? 44100 : 22050;
        std::vector<double> channels = stereo ? std::vector<double>{hertz, hertz * 1.5} : std::vector<double>{hertz};
        std::string wav = EncodeWav(SineTone(0.2, rate, channels, 0.4), int(channels.size()), rate, stereo ? 16 : 8);
        if (!WriteBytes(root + "/" + SoundFileTable::FileFor(id), wav))
            return false;
    }
    return true;
}

// Two seconds of a chord for each music track: the title music in 44,100 Hz stereo,
// the others in 22,050 Hz mono.
bool WriteMusic(const std::string& root)
{
    for (int number = 0; number < Playlist::kTrackCount; ++number) {
        bool stereo = number == 0;
        double hertz = 196.0 + 22.0 * number;
        int rate = stereo ? 44100 : 22050;
        std::vector<double> channels = stereo ? std::vector<double>{hertz, hertz * 1.25} : std::vector<double>{hertz};
        std::string ogg;
        if (!EncodeOggVorbis(SineTone(2.0, rate, channels, 0.3), int(channels.size()), rate, 0.1f, ogg))
            return false;
        if (!WriteBytes(root + "/" + Playlist::FileOf(number), ogg))
            return false;
    }
    return true;
}

const SampleWriter effects("sounds", &WriteSoundEffects);
const SampleWriter music("music", &WriteMusic);

}  // namespace
}  // namespace SampleData
