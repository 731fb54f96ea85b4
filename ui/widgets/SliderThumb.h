#pragma once

#include "ui/widgets/ButtonWnd.h"

#include <cstdint>
#include <string>

class SliderWnd;

// The handle of a slider: pressed, it captures the mouse and drags the slider's value
// with it, keeping the distance between the pointer and its centre; released, it
// sends the slider's final notice. It never clicks, sends a command or changes its
// frame by itself: the slider chooses its look. Without a slider as parent a drag
// does nothing; without an owner the release sends nothing.
class SliderThumb : public ButtonWnd {
public:
    SliderThumb(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName, int32_t skinKind);
    ~SliderThumb() override;

    void PostDraw() override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;

    void SetOwner(SliderWnd* owner) { owner_ = owner; }
    bool IsDraggingThumb() const { return draggingThumb_; }

private:
    bool draggingThumb_ = false;
    bool moved_ = false;
    int32_t grabOffsetX_ = 0;
    int32_t grabOffsetY_ = 0;
    SliderWnd* owner_ = nullptr;
};
