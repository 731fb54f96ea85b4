#pragma once

#include "tests/ui/UiTestServices.h"

#include <cstdint>
#include <vector>

namespace ClientTest {

// The galaxy list's skins in colours told apart on screen, each at the size the
// window gives it.
struct GalaxyListSkins {
    // Tests compare screen pixels with these values. Two skins of the same colour could not be
    // told apart, and a wrongly placed one would pass.
    static constexpr uint32_t kBackground = 0xFF0C1A2E;
    static constexpr uint32_t kEnter = 0xFF206020;
    static constexpr uint32_t kExit = 0xFF602020;
    static constexpr uint32_t kCheckBox = 0xFF505010;
    static constexpr uint32_t kTrack = 0xFF303030;
    static constexpr uint32_t kThumb = 0xFF8080A0;
    static constexpr uint32_t kArrow = 0xFF406080;

    static std::vector<UiTest::SkinSpec> All()
    {
        return {{"ArcadeBackgroundServers", 1, 8, 8, 0, 0, kBackground}, {"ArcadeButtonEnter", 4, 126, 85, 0, 0, kEnter},
            {"ArcadeButtonExit", 4, 126, 85, 0, 0, kExit}, {"ArcadeCheckboxSmall", 4, 20, 17, 0, 0, kCheckBox},
            {"ArcadeScrollTrack", 1, 8, 8, 0, 0, kTrack}, {"ArcadeScrollThumb", 1, 8, 8, 0, 0, kThumb},
            {"ArcadeScrollButtonUp", 2, 24, 24, 0, 0, kArrow}, {"ArcadeScrollButtonDown", 2, 24, 24, 0, 0, kArrow}};
    }
};

}  // namespace ClientTest
