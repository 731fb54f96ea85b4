#pragma once

#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"

#include <cstdint>
#include <vector>

class ListWnd;
class ScrollBarWnd;

namespace UiTest {

// A screen of the toolkit's controls for tests that drive a real window: every
// control under one owner that records what they report, at fixed places in a 320 x
// 240 window, with skins in colours told apart on screen. Tests of new controls add
// them here, in the free area right of x 240 below y 240 or in a larger window.
struct ControlsScreen {
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    // The list: 30 rows of 20 pixels in "Courier New" 16, data 100 + row.
    static constexpr int kListX = 10, kListY = 10, kListWidth = 220, kListHeight = 220;
    static constexpr int kListMargin = 10, kListBarWidth = 20, kRowHeight = 20, kRows = 30;
    // The standalone bar beside the owner's text area (240 - 280): 100 items of 20, 10 shown.
    static constexpr int kBarX = 284, kBarY = 10, kBarWidth = 24, kBarHeight = 220;
    static constexpr uint32_t kFrameColor = 0xFF202840;
    static constexpr uint32_t kRowColor = 0xFF203070;  // highlighted: FrameColor(1, kRowColor)
    static constexpr uint32_t kTrackColor = 0xFF505050;
    static constexpr uint32_t kThumbColor = 0xFFC0A000;
    static constexpr uint32_t kArrowColor = 0xFF008000;

    RecordingParentWnd* owner = nullptr;
    ListWnd* list = nullptr;
    ScrollBarWnd* bar = nullptr;
};

// The skins every control of the screen uses.
std::vector<SkinSpec> ControlSkins();

// Builds the screen in the manager's draw list (the skins must be installed).
ControlsScreen BuildControlsScreen(TestWndManager& manager);

}  // namespace UiTest
