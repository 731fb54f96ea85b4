#pragma once

#include "ui/widgets/ButtonWnd.h"

#include <cstdint>
#include <string>

// The draggable thumb of a scroll bar. A press on it takes the mouse capture, every
// move while it is held reports the distance moved to the parent bar
// (ScrollBarWnd::ThumbDraggedTo), and the next release anywhere ends the drag. Its
// own mouse handlers replace the button's, so it never lights up, clicks or sends a
// command. A thumb whose parent is not a scroll bar drags nothing; a hidden one
// ignores the mouse.
class ThumbButtonWnd : public ButtonWnd {
public:
    ThumbButtonWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName, int32_t skinKind);

    // Moves the thumb and its skin only: the thumb has no children to take along.
    void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren) override;
    using ButtonWnd::MoveTo;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;

    bool IsThumbDragging() const { return dragging_; }

private:
    bool dragging_ = false;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
};
