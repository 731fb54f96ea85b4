#pragma once

#include <string>

// The WAV file of each sound id 0-108: "data/Sounds/" + name + ".wav". Empty for an
// id outside the table.
class SoundFileTable {
public:
    static constexpr int kCount = 109;
    static std::string FileFor(int soundId);
};
