#pragma once

#include "engine/core/ServiceSlot.h"

// What the space sprite sets need of the client object while they load behind the
// loading screen: the progress value its bar shows, one step of the message pump so
// the window stays alive between images, and the notice that loading is complete. The
// client implements it and installs itself. While nothing is installed the images
// still load, without progress or pumping, and the end of loading is logged as not
// handled.
class SpaceLoadClient {
public:
    virtual ~SpaceLoadClient() = default;

    // A value in [0, 1].
    virtual void SetLoadingProgress(float progress) = 0;
    // Removes and dispatches at most one window message.
    virtual void PumpMessage() = 0;
    // Every space image is loaded: the client leaves its loading screen.
    virtual void OnLoadingFinished() = 0;
};
