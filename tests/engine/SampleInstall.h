#pragma once

#include "engine/draw/SpriteLoadClient.h"

#include <string>
#include <vector>

namespace KvTest {

// Writes the sample installation of the sample-data program into the current folder
// ("data/..."); false when the program failed.
bool WriteSampleInstall();

// A loading client that records the progress values, pumps and notices it gets;
// installed for its lifetime.
class LoadRecorder : public Brisk::SpriteLoadClient {
public:
    LoadRecorder() { Brisk::ServiceSlot<Brisk::SpriteLoadClient>::Install(this); }
    ~LoadRecorder() override { Brisk::ServiceSlot<Brisk::SpriteLoadClient>::Install(nullptr); }

    void SetLoadingProgress(float value) override { progress.push_back(value); }
    void PumpMessage() override { ++pumps; }
    void NoteBiodomeSpriteLoaded() override { ++biodomeNotices; }

    std::vector<float> progress;
    int pumps = 0;
    int biodomeNotices = 0;
};

}  // namespace KvTest
