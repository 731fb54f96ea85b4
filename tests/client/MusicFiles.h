#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/sample-data/AudioEncoders.h"

namespace KvTest {

// A real Ogg Vorbis file of sine tones, one frequency per channel, made by
// libvorbisenc.
inline void WriteTone(const std::string& path, double seconds, int rate, const std::vector<double>& hertz)
{
    std::string ogg;
    ASSERT_TRUE(SampleData::EncodeOggVorbis(SampleData::SineTone(seconds, rate, hertz, 0.5), int(hertz.size()), rate,
                                            0.4f, ogg));
    WriteFile(path, ogg);
}

// What a stretch of recorded stereo output sounds like: where the sound starts and
// ends (frames), and the pitch of each channel from its rising zero crossings over
// the middle of the sound.
struct Heard {
    size_t start = 0;
    size_t end = 0;
    double leftHertz = 0;
    double rightHertz = 0;
};

inline double Pitch(const std::vector<int16_t>& samples, int channel, size_t from, size_t to, int rate)
{
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (samples[2 * (i - 1) + channel] < 0 && samples[2 * i + channel] >= 0) {
            if (crossings++ == 0)
                first = i;
            last = i;
        }
    }
    return crossings < 2 ? 0.0 : double(crossings - 1) * rate / double(last - first);
}

// The sounds in a recording, split at silences of at least a tenth of a second.
inline std::vector<Heard> Listen(const std::vector<int16_t>& samples, int rate)
{
    std::vector<Heard> heard;
    size_t frames = samples.size() / 2;
    size_t quietRun = 0;
    bool inSound = false;
    Heard current;
    auto loud = [&](size_t i) { return std::abs(samples[2 * i]) > 200 || std::abs(samples[2 * i + 1]) > 200; };
    for (size_t i = 0; i < frames; ++i) {
        if (loud(i)) {
            if (!inSound) {
                inSound = true;
                current = Heard{i, i};
            }
            current.end = i + 1;
            quietRun = 0;
        } else if (inSound && ++quietRun > size_t(rate / 10)) {
            inSound = false;
            heard.push_back(current);
        }
    }
    if (inSound)
        heard.push_back(current);
    for (Heard& h : heard) {
        size_t margin = (h.end - h.start) / 10;
        h.leftHertz = Pitch(samples, 0, h.start + margin, h.end - margin, rate);
        h.rightHertz = Pitch(samples, 1, h.start + margin, h.end - margin, rate);
    }
    return heard;
}

inline std::vector<int16_t> ReadRecording(const std::string& path)
{
    std::string raw = ReadFile(path);
    std::vector<int16_t> samples(raw.size() / 4 * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint16_t(uint8_t(raw[2 * i]) | uint8_t(raw[2 * i + 1]) << 8));
    return samples;
}

}  // namespace KvTest
