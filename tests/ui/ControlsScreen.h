#pragma once

#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"

#include <cstdint>
#include <vector>

class ButtonWnd;
class DropDownListWnd;
class ListWnd;
class RadioButtonGroupWnd;
class ScrollBarWnd;
class SliderWnd;
class StretchWnd;
class TabWnd;
class TextEditWnd;
class TextWnd;

namespace UiTest {

// A screen of the toolkit's controls for tests and benchmarks that drive a real
// window: every control under one owner that records what they report, at fixed
// places in a 640 x 400 window that never overlap, with skins in colours told apart
// on screen. The list and its bar fill the left 320 x 240; the other controls stand
// one above the other in the column right of x 330.
struct ControlsScreen {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;
    // The list: 30 rows of 20 pixels in "Courier New" 16, data 100 + row.
    static constexpr int kListX = 10, kListY = 10, kListWidth = 220, kListHeight = 220;
    static constexpr int kListMargin = 10, kListBarWidth = 20, kRowHeight = 20, kRows = 30;
    // The standalone bar beside the owner's text area (240 - 280): 100 items of 20, 10 shown.
    static constexpr int kBarX = 284, kBarY = 10, kBarWidth = 24, kBarHeight = 220;
    // The column of the other controls: each row's top, all kColumnWidth wide.
    static constexpr int kColumnX = 330, kColumnWidth = 300;
    static constexpr int kButtonY = 10, kButtonWidth = 100, kButtonHeight = 30;  // with the hint kButtonHint
    static constexpr int kPanelX = 460, kPanelY = 10, kPanelWidth = 170, kPanelHeight = 60;
    static constexpr int kTextY = 48, kTextWidth = 120, kTextHeight = 20;
    static constexpr int kRadioY = 80, kRadioHeight = 40;
    static constexpr int kTabsY = 130, kTabsHeight = 30;
    static constexpr int kSliderY = 170, kSliderHeight = 30;
    static constexpr int kEditY = 210, kEditWidth = 200, kEditHeight = 24;
    static constexpr int kDropY = 250, kDropWidth = 150, kDropHeight = 30, kDropChoices = 4;  // opens downward
    static constexpr const char* kButtonHint = "Launch the probe";
    // The ids the owner's log names.
    static constexpr int kButtonId = 10, kRadioId = 11, kTabsId = 12, kSliderId = 13, kEditId = 14, kDropId = 15;
    static constexpr uint32_t kButtonColor = 0xFF6A1010;   // four frames
    static constexpr uint32_t kPanelColor = 0xFF104A30;
    static constexpr uint32_t kRadioColor = 0xFF1A1A5A;    // four frames
    static constexpr uint32_t kTabColor = 0xFF300A40;      // four frames
    static constexpr uint32_t kSliderTrackColor = 0xFF404000;  // two frames
    static constexpr uint32_t kSliderThumbColor = 0xFF00C0C0;  // two frames
    static constexpr uint32_t kDropColor = 0xFF0A3A3A;     // four frames
    static constexpr uint32_t kBackdropColor = 0xFF101010;  // under everything, as a screen's backdrop is
    static constexpr uint32_t kFrameColor = 0xFF202840;
    static constexpr uint32_t kRowColor = 0xFF203070;  // highlighted: FrameColor(1, kRowColor)
    static constexpr uint32_t kTrackColor = 0xFF505050;
    static constexpr uint32_t kThumbColor = 0xFFC0A000;
    static constexpr uint32_t kArrowColor = 0xFF008000;

    RecordingParentWnd* owner = nullptr;
    StretchWnd* backdrop = nullptr;
    ListWnd* list = nullptr;
    ScrollBarWnd* bar = nullptr;
    ButtonWnd* button = nullptr;
    StretchWnd* panel = nullptr;
    TextWnd* text = nullptr;
    RadioButtonGroupWnd* radio = nullptr;
    TabWnd* tabs = nullptr;
    SliderWnd* slider = nullptr;
    TextEditWnd* edit = nullptr;
    DropDownListWnd* drop = nullptr;
};

// The skins every control of the screen uses.
std::vector<SkinSpec> ControlSkins();

// Builds the screen in the manager's draw list (the skins must be installed).
ControlsScreen BuildControlsScreen(TestWndManager& manager);

}  // namespace UiTest
