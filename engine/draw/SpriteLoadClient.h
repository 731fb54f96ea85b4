#pragma once

#include "engine/core/ServiceSlot.h"

namespace Brisk {

// What the sprite registry needs of the client object while it fills itself at
// start-up: the loading-progress value the loading screen shows as a bar, one step
// of the message pump so the window stays alive, and the notice that the biodome
// destruction sprite is in. The client implements it and installs itself; without
// it loading runs silently.
class SpriteLoadClient {
public:
    virtual ~SpriteLoadClient() = default;

    // A value in [0, 1].
    virtual void SetLoadingProgress(float progress) = 0;
    // Removes and dispatches at most one window message, and may run one frame tick.
    virtual void PumpMessage() = 0;
    // The pack entry "BiodomeGroundDestruction" has been read.
    virtual void NoteBiodomeSpriteLoaded() = 0;
};

}  // namespace Brisk
