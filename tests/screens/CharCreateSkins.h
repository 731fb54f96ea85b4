#pragma once

#include "tests/ui/UiTestServices.h"

#include <vector>

namespace ScreensTest {

// The creation screen's skins, each the size the screen gives it, in colours a reader
// of a screenshot tells apart, and two portraits with their five layers.
inline std::vector<UiTest::SkinSpec> CharCreateSkins()
{
    std::vector<UiTest::SkinSpec> skins{{"ArcadeBackgroundNewChar", 1, 850, 624, 0, 0, 0xFF18203Au},
                                        {"ArcadeSliderThumb", 4, 47, 49, 0, 0, 0xFFC8C85Au},
                                        {"ArcadeSliderTrack", 2, 214, 10, 0, 0, 0xFF465A8Cu},
                                        {"ArcadeScrollButtonLeft", 4, 26, 31, 0, 0, 0xFF50A0DCu},
                                        {"ArcadeScrollButtonRight", 4, 26, 31, 0, 0, 0xFF50A0DCu},
                                        {"ArcadeCheckboxBig", 2, 38, 35, 0, 0, 0xFF78C878u},
                                        {"ArcadeButtonDone", 4, 111, 66, 0, 0, 0xFF3CAA50u},
                                        {"ArcadeButtonCancel", 4, 146, 49, 0, 0, 0xFFB4463Cu}};
    for (const char* portrait : {"Portrait0018", "Portrait0025"})
        skins.push_back({portrait, 6, 250, 300, 0, 0, 0xFF806040u});
    return skins;
}

}  // namespace ScreensTest
