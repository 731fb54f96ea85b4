#pragma once

#include "ui/text/RichTextEdit.h"

#include <cstdint>

// One of the options screen's two key boxes: a text field the screen writes the key's
// name into, which a click gives the keyboard focus so the screen can capture the next
// key. It takes no typing, pasting or Escape of its own: the screen decides what every
// key means while the box holds the focus.
class KeyBox : public RichTextEdit {
public:
    KeyBox(int32_t x, int32_t y, int32_t width, int32_t height);

    bool OnLButtonUp(int32_t x, int32_t y) override;
};
