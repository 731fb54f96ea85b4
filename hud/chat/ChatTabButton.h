#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class Sprite;
}
class ButtonWnd;

// Where the pieces of a chat tab's skin go for a label of a given length: the left
// cap at 0, the middle pieces every 11 pixels (the last one pulled back so that it
// ends exactly where the right cap starts), the right cap after the label's room.
struct ChatTabLayout {
    int32_t inner = 0;
    int32_t width = 0;
    std::vector<int32_t> middleXs;
    int32_t rightX = 0;
};

// The chat bar's tab button: a toggle whose two frames (unselected, selected) are
// built from the left, middle and right pieces of the tab skin on a key-coloured
// surface, under a small label. A piece missing from the sprite registry leaves its
// place transparent; the button still works and keeps its size.
class ChatTabButton {
public:
    static constexpr int32_t kHeight = 16;
    static constexpr int32_t kCapWidth = 5;
    static constexpr int32_t kMiddleStep = 11;
    static constexpr int32_t kLabelFontSize = 10;
    static constexpr uint32_t kLabelColor = 0xC7C7C7;
    static constexpr uint32_t kKeyColor = 0xFF00FF;

    static ChatTabLayout Layout(size_t labelLength);
    // The two-frame skin for a label of that length.
    static std::unique_ptr<Brisk::Sprite> MakeSkin(size_t labelLength);
    // The button at (x, y) of the screen, its label two pixels inside it.
    static std::unique_ptr<ButtonWnd> Make(int32_t x, int32_t y, const std::string& label);
};
