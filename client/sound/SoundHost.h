#pragma once

#include <string>

#include "engine/core/ServiceSlot.h"

// What the sound manager needs of the client object. The client object installs it
// when it initialises; `IsAppForeground` and `RequestDownload` may be called from the
// sound thread, so the implementation answers them without touching main-thread
// state unguarded. While nothing is installed the program counts as in the
// foreground, and downloads, loading progress and message pumping are logged as not
// handled.
class SoundHost {
public:
    // Asset kinds of a download request.
    static constexpr int kMusicAsset = 1;
    static constexpr int kSoundAsset = 2;

    virtual ~SoundHost() = default;
    // Whether the main window is the foreground window.
    virtual bool IsAppForeground() const = 0;
    // Asks the server for a missing sound or music file.
    virtual void RequestDownload(int kind, const std::string& path) = 0;
    // The loading screen's progress, 0 to 1.
    virtual void SetLoadingProgress(float progress) = 0;
    // Handles one waiting window message, keeping the window alive while sounds load.
    virtual void PumpMessage() = 0;
};
