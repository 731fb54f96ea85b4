#pragma once

#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "ui/widgets/TiledBackdrop.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace UiTest {

// The full-size screen frame as the Xvfb screen tests paint it: the plasma background,
// the metal border tiles and the title bar's close and history buttons, each skin a
// flat colour a test can look for on the screen.
inline constexpr uint32_t kFramePlasma = 0xFF182848u, kFrameBorder = 0xFF707070u, kFrameButton = 0xFF6A1010u;

// The frame's skins followed by a screen's own.
inline std::vector<SkinSpec> WithFrameSkins(const std::vector<SkinSpec>& screenSkins)
{
    std::vector<SkinSpec> skins{{"BackgroundLargeBluePlasma", 1, 840, 576, 0, 0, kFramePlasma},
                                {"BorderSmallGrayMetal", 11, 50, 50, 0, 0, kFrameBorder},
                                {"BlueXButton36", 4, 36, 36, 0, 0, kFrameButton},
                                {"BlueLeftArrowButton36", 4, 36, 36, 0, 0, kFrameButton},
                                {"BlueRightArrowButton36", 4, 36, 36, 0, 0, kFrameButton}};
    skins.insert(skins.end(), screenSkins.begin(), screenSkins.end());
    return skins;
}

// Writes a screen's border map (a game path such as "data/Interface/Defs/bank.def",
// relative to the current folder) as a plain frame of border tiles, making its folder.
inline void WriteFrameBorderMap(const std::string& path)
{
    const std::filesystem::path file(path);
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    std::string map;
    for (int row = 0; row < TiledBackdrop::kRows; ++row)
        map += row == 0 || row == TiledBackdrop::kRows - 1 ? "BCCCCCCCCCCCCCCCD\n" : "E...............E\n";
    KvTest::WriteFile(path, map);
}

}  // namespace UiTest
