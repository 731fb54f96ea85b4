#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SampleData {

// Sound files for the sample installation and the sound tests: RIFF WAV and Ogg
// Vorbis made by libvorbisenc, from interleaved 16-bit samples.

// Sine tones, one frequency per channel, at a fraction of full scale.
std::vector<int16_t> SineTone(double seconds, int rate, const std::vector<double>& hertzPerChannel, double amplitude);

// A canonical WAV file ("fmt " then "data"); with `bits` 8 the samples are stored as
// unsigned bytes.
std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int rate, int bits);

// Ogg Vorbis at a quality from -0.1 to 1; false (after printing why) on failure.
bool EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality, std::string& out);

}  // namespace SampleData
