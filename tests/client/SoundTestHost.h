#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "client/sound/SoundHost.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace KvTest {

// The client as the sound manager sees it, recording what it is asked; installed for
// its lifetime. The sound thread may call it, so it guards what it records.
class SoundTestHost : public SoundHost {
public:
    SoundTestHost() : installed_(*this) {}

    bool IsAppForeground() const override { return foreground; }
    void RequestDownload(int kind, const std::string& path) override
    {
        std::lock_guard lock(mutex_);
        downloads.emplace_back(kind, path);
    }
    void SetLoadingProgress(float value) override { progress.push_back(value); }
    void PumpMessage() override { ++pumps; }

    std::vector<std::pair<int, std::string>> Downloads()
    {
        std::lock_guard lock(mutex_);
        return downloads;
    }

    bool foreground = true;
    std::vector<std::pair<int, std::string>> downloads;
    std::vector<float> progress;
    int pumps = 0;

private:
    std::mutex mutex_;
    Brisk::ScopedService<SoundHost> installed_;
};

// SDL's disk audio driver for the life of a test, writing what the device plays to a
// file in a temporary folder.
class DiskAudio {
public:
    DiskAudio() : driver_("SDL_AUDIODRIVER", "disk"), file_("SDL_DISKAUDIOFILE", dir_ / "played.raw") {}
    std::string Output() const { return dir_ / "played.raw"; }

private:
    TempDir dir_;
    ScopedEnv driver_;
    ScopedEnv file_;
};

}  // namespace KvTest
