#pragma once

#include "engine/SpriteLoadClient.h"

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
    LoadRecorder() { Brisk::InstallSpriteLoadClient(this); }
    ~LoadRecorder() override { Brisk::InstallSpriteLoadClient(nullptr); }

    void SetLoadingProgress(float value) override { progress.push_back(value); }
    void PumpMessage() override { ++pumps; }
    void NoteBiodomeSpriteLoaded() override { ++biodomeNotices; }

    std::vector<float> progress;
    int pumps = 0;
    int biodomeNotices = 0;
};

}  // namespace KvTest
