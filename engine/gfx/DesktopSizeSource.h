#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>

namespace Brisk {

// What the screen layout needs of the application shell: the size of the primary
// display as the shell stored it at start-up. The client object implements it and
// installs itself before it chooses the drawing size; while nothing is installed the
// desktop size is unknown and `ScreenLayout::ChooseMode` keeps the current size.
class DesktopSizeSource {
public:
    struct Size {
        int32_t width = 0;
        int32_t height = 0;
    };

    virtual ~DesktopSizeSource() = default;
    virtual Size GetDesktopSize() const = 0;
};

}  // namespace Brisk
