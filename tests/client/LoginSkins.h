#pragma once

#include "tests/ui/UiTestServices.h"

#include <vector>

namespace ClientTest {

// The login window's skins, each of the size the window gives its element, in colours
// a reader of a screenshot tells apart.
inline std::vector<UiTest::SkinSpec> LoginSkins()
{
    return {{"ArcadeBackgroundLogin", 1, 432, 517, 0, 0, 0xFF14284Au}, {"ArcadeButtonEnter", 4, 126, 85, 0, 0, 0xFF2E7D32u},
            {"ArcadeButtonNewUser", 4, 239, 48, 0, 0, 0xFF1565C0u}, {"ArcadeButtonExit", 4, 160, 49, 0, 0, 0xFF8E2424u},
            {"ArcadeCheckboxSmall", 2, 20, 17, 0, 0, 0xFF9E9E9Eu}};
}

}  // namespace ClientTest
