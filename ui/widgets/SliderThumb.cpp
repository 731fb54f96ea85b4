/*
 * Turns a press, drag and release of a slider's handle into calls on the slider. The press records
 * how far the centre lies from the pointer, a move adds that back and asks the parent slider to
 * place the thumb, and the release sends the final notice through the owner.
 */
#include "ui/widgets/SliderThumb.h"

#include "ui/MouseCapture.h"
#include "ui/widgets/SliderWnd.h"

SliderThumb::SliderThumb(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName, int32_t skinKind)
    : ButtonWnd(x, y, width, height, skinName, skinKind, false)
{
}

SliderThumb::~SliderThumb() = default;

void SliderThumb::PostDraw()
{
    PostDrawParts();
}

bool SliderThumb::OnLButtonDown(int32_t x, int32_t y)
{
    const Brisk::Rect r = GetBoundingRect();
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
        return false;
    draggingThumb_ = true;
    moved_ = false;
    // Centre minus pointer: with the thumb at 100, 16 wide, and a press at 103 the offset is 5, so
    // a pointer at 120 asks for centre 125.
    grabOffsetX_ = GetX() + GetWidth() / 2 - x;
    grabOffsetY_ = GetY() + GetHeight() / 2 - y;
    if (MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get())
        captor->SetCapture(this);
    return true;
}

bool SliderThumb::OnMouseMove(int32_t x, int32_t y)
{
    auto* slider = dynamic_cast<SliderWnd*>(GetParentWnd());
    if (!draggingThumb_ || !slider)
        return false;
    // MoveThumbTo returns true even when the thumb stays put, so comparing positions is what tells
    // a drag from a click.
    const int32_t oldX = GetX(), oldY = GetY();
    slider->MoveThumbTo(x + grabOffsetX_, y + grabOffsetY_, 0);
    if (GetX() != oldX || GetY() != oldY)
        moved_ = true;
    return true;
}

bool SliderThumb::OnLButtonUp(int32_t /*x*/, int32_t /*y*/)
{
    if (draggingThumb_) {
        if (owner_) {
            // The -1 and -1.0f make the slider fill in its own ID and current value.
            owner_->OnSliderChanged(-1, -1.0f, SliderWnd::kFinal);
            // A click on the thumb without a move switches the active look.
            if (!moved_)
                owner_->TouchTimestamp();
        }
        draggingThumb_ = false;
    }
    if (MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get())
        if (captor->GetCapture() == this)
            captor->ClearCapture();
    // The release goes on to the windows below.
    return false;
}
