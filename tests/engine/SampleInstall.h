#pragma once

#include "engine/draw/SpriteLoadClient.h"

#include <string>
#include <vector>

namespace KvTest {

// The sample installation of the sample-data program, written once: by the build
// (tests/sample-install beside the test programs), else by the first call in this
// process. Read it only; empty when the program failed.
const std::string& SampleInstallFolder();

// Copies the sample installation into a folder ("data/...", "client.cfg", ...),
// replacing files of the same names as the sample-data program would; false when
// it could not be written or copied. A copy costs milliseconds where writing the
// installation costs seconds under the sanitizers.
bool CopySampleInstall(const std::string& folder);

// The sample installation in the current folder.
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
