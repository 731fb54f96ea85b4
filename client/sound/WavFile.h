#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/WaveFormat.h"

// Finds the PCM format and samples of a RIFF WAV file held in memory: after the
// 12-byte header come chunks (4-byte id, 4-byte length, data); "fmt " gives the
// format (its first 16 bytes), "data" the samples and ends the search, other chunks
// are skipped without padding, as the game's files were written. A chunk never
// reaches past the file: a "data" chunk longer than what remains is cut to it, any
// other ends the search. False (nothing found) for a file that ends before a "data"
// chunk, a "fmt " chunk shorter than 16 bytes, samples without a format before them,
// or a format the mixer cannot play.
class WavFile {
public:
    static bool Parse(const std::string& file, Platform::WaveFormat& format, const uint8_t*& samples, size_t& size);
};
