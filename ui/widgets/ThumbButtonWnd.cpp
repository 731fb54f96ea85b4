/*
 * Turns mouse movement into steps for a scroll bar. The press stores a starting point, each move
 * reports the distance from the last stored point and then stores its own, and the release clears
 * dragging_, the flag that lets moves through.
 */
#include "ui/widgets/ThumbButtonWnd.h"

#include "ui/KeyboardFocus.h"
#include "ui/MouseCapture.h"
#include "ui/widgets/ScrollBarWnd.h"

ThumbButtonWnd::ThumbButtonWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName, int32_t skinKind)
    : ButtonWnd(x, y, width, height, skinName, skinKind, false)
{
}

void ThumbButtonWnd::MoveTo(int32_t x, int32_t y, bool /*invalidate*/, bool /*withChildren*/)
{
    // The first call marks the old place for redrawing, the second the new one; both flags of the
    // caller are ignored.
    Invalidate();
    SetX(x);
    SetY(y);
    Invalidate();
}

bool ThumbButtonWnd::OnLButtonDown(int32_t x, int32_t y)
{
    if (IsHidden() || !GetBoundingRect().Contains(x, y))
        return false;
    dragging_ = true;
    lastX_ = x;
    lastY_ = y;
    // Without a capture service the drag still starts, but nothing is captured.
    if (MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get())
        captor->SetCapture(this);
    return true;
}

bool ThumbButtonWnd::OnMouseMove(int32_t x, int32_t y)
{
    if (IsHidden() || !dragging_)
        return false;
    // Distances run from move to move, not from the press: a press at y = 40 followed by moves to
    // 47 and 45 reports 7 and then -2. The pointer may leave the thumb meanwhile, as its bounds
    // are tested on the press alone.
    const int32_t dx = x - lastX_;
    const int32_t dy = y - lastY_;
    lastX_ = x;
    lastY_ = y;
    if (auto* bar = dynamic_cast<ScrollBarWnd*>(GetParentWnd()))
        bar->ThumbDraggedTo(dx, dy, true);
    return true;
}

bool ThumbButtonWnd::OnLButtonUp(int32_t /*x*/, int32_t /*y*/)
{
    if (IsHidden())
        return false;
    // The flag is saved before it is cleared, so the release counts as handled only if it ended a
    // drag.
    const bool wasDragging = dragging_;
    dragging_ = false;
    if (MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get())
        captor->ClearCapture();
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get())
        keyboard->SetFocusClaimed(true);
    return wasDragging;
}
