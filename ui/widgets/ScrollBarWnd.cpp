/*
 * Turns arrow clicks, track clicks, thumb drags, the wheel and keys into one position from 0 to
 * maximum_ and reports changes to the parent through OnScroll. Clicks, wheel and keys end in
 * SetPosition, which clamps the value, places the thumb and then notifies. A drag runs the other
 * way: ThumbDraggedToAbs places the thumb first and works out the position from it. The thumb's
 * length decides how far it can travel, so a change of range must resize it before it is placed
 * again.
 */
#include "ui/widgets/ScrollBarWnd.h"

#include "engine/core/MathUtil.h"
#include "platform/input/VirtualKeys.h"
#include "ui/KeyboardFocus.h"
#include "ui/PointerState.h"
#include "ui/ScreenRegistry.h"
#include "ui/WndHelpers.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/ThumbButtonWnd.h"

#include <algorithm>
#include <cmath>

namespace VK = Platform::VirtualKey;

ScrollBarWnd::Skins ScrollBarWnd::BlueVertical()
{
    return Skins{"BlueScrollBarInteriorVert", "BlueScrollBarThumbVert", "BlueUpArrowButton32", "BlueDownArrowButton32"};
}

ScrollBarWnd::ScrollBarWnd(const Params& params) : Wnd(params.x, params.y, params.width, params.height, -1.0)
{
    // Has to come first: it zeroes the arrow size, inset and direction that the next lines take
    // from the parameters.
    ResetState();
    arrowSize_ = params.arrowSize;
    maximum_ = 0;
    thumbInset_ = params.thumbInset;
    horizontal_ = params.horizontal;
    const int32_t x = params.x, y = params.y, width = params.width, height = params.height;
    const Skins& skins = params.skins;
    const int32_t a = params.arrowSize;
    const int32_t f = params.thumbInset;
    if (params.horizontal) {
        track_ = new StretchWnd(x + a, y, width - 2 * a, height, skins.track, nullptr);
        firstArrow_ = new ButtonWnd(x, y, a, height, skins.firstArrow, ButtonLook::kSkinFrame, false);
        secondArrow_ = new ButtonWnd(x + width - a, y, a, height, skins.secondArrow, ButtonLook::kSkinFrame, false);
        thumb_ = new ThumbButtonWnd(x + a, y + f, width - 2 * a, height - f, skins.thumb, ButtonLook::kSkinFrame);
    } else {
        // The track lies between the arrows, and the thumb starts out as long as the track. With
        // arrows of 32, a bar 200 high has a track of 136.
        track_ = new StretchWnd(x, y + a, width, height - 2 * a, skins.track, nullptr);
        firstArrow_ = new ButtonWnd(x, y, width, a, skins.firstArrow, ButtonLook::kSkinFrame, false);
        secondArrow_ = new ButtonWnd(x, y + height - a, width, a, skins.secondArrow, ButtonLook::kSkinFrame, false);
        thumb_ = new ThumbButtonWnd(x + f, y + a, width - f, height - 2 * a, skins.thumb, ButtonLook::kSkinFrame);
    }
    firstArrow_->SetAutoRepeat(true);
    secondArrow_->SetAutoRepeat(true);
}

ScrollBarWnd::~ScrollBarWnd()
{
    // After attaching, the draw list owns the four parts, and deleting them here would free them
    // twice.
    if (attached_)
        return;
    delete track_;
    delete firstArrow_;
    delete secondArrow_;
    delete thumb_;
}

void ScrollBarWnd::ResetState()
{
    step_ = 20;
    position_ = 0;
    maximum_ = 1;
    contentSize_ = 1;
    horizontal_ = false;
    wheelDisabled_ = false;
    thumbInset_ = 0;
    pageSize_ = 0;
    arrowSize_ = 0;
    arrowKeys_ = true;
    wheelFactor_ = 1.0;
    lastWheelTime_ = 0;
}

void ScrollBarWnd::OnAttached()
{
    attached_ = true;
    AttachChild(track_, kNextChildSlot, nullptr, false);
    AttachChild(firstArrow_, kNextChildSlot, nullptr, false);
    AttachChild(secondArrow_, kNextChildSlot, nullptr, false);
    AttachChild(thumb_, kNextChildSlot, nullptr, false);
    SetPosition(0, false);
}

int32_t ScrollBarWnd::GetStepCount(bool ofMaximum) const
{
    if (step_ == 0)
        return -1;
    return (ofMaximum ? maximum_ : contentSize_) / step_;
}

// Works in units of count times step. For 100 rows, 20 visible and a step of 30, the content is
// 3000, the page 600 and the maximum 2400. When every row fits, visible is cut down to count and
// the maximum becomes 0.
void ScrollBarWnd::SetRange(int32_t count, int32_t visible, int32_t step, bool toEnd)
{
    SetContentSize(count * step);
    const int32_t v = std::min(count, visible);
    SetPageSize(step * v);
    SetMaximum(step * (count - v), toEnd);
    step_ = step;
    UpdateThumbSize();
    // A thumb that changed length is put back where the position says, so it never
    // reaches past the track.
    SetPosition(position_, false);
}

void ScrollBarWnd::SetMaximum(int32_t value, bool toEnd)
{
    maximum_ = std::max(value, 0);
    // A position past the new end is pulled back to it, and the parent is not notified of that.
    if (toEnd || position_ > maximum_)
        SetPosition(maximum_, false);
    UpdateThumbSize();
}

void ScrollBarWnd::SetContentSize(int32_t size)
{
    if (size == contentSize_)
        return;
    contentSize_ = size;
    UpdateThumbSize();
}

// The thumb takes the page's share of the track, but at least a tenth of it and at least 5 pixels.
// A page of 600 in a content of 3000 on a track of 136 gives 27. With nothing to scroll it fills
// the track.
int32_t ScrollBarWnd::GetThumbLength() const
{
    const int32_t length = TrackLength();
    if (maximum_ == 0)
        return std::max(length, 5);
    const float r = contentSize_ != 0 ? static_cast<float>(pageSize_) / static_cast<float>(contentSize_) : 1.0f;
    return std::max(static_cast<int32_t>(std::max(0.1f, r) * static_cast<float>(length)), 5);
}

int32_t ScrollBarWnd::GetPageCount() const
{
    return std::max(contentSize_ / std::max(pageSize_, 1), 1);
}

void ScrollBarWnd::UpdateThumbSize()
{
    if (!thumb_)
        return;
    Invalidate();
    // The outer minimum wins: the thumb is at least 16 long, yet on a track of 10 it is 10, so it
    // cannot cover the arrows.
    const int32_t n = std::min(std::max(16, GetThumbLength()), TrackLength());
    if (horizontal_)
        thumb_->SetWidth(n);
    else
        thumb_->SetHeight(n);
    thumb_->FitSkinFrame();
    Invalidate();
}

void ScrollBarWnd::SetPosition(int32_t value, bool notify)
{
    const int32_t old = position_;
    position_ = std::max(std::min(value, maximum_), 0);
    const float fraction = maximum_ > 0 ? static_cast<float>(position_) / static_cast<float>(maximum_) : 0.0f;
    if (horizontal_) {
        const int32_t x = arrowSize_ + GetX() + static_cast<int32_t>(static_cast<float>(GetTrackWidth() - thumb_->GetWidth()) * fraction);
        ThumbDraggedToAbs(x, GetY(), false);
    } else {
        // Only the free part of the track counts as travel: a track of 136 with a thumb of 27
        // leaves 109, so position 1200 of 2400 puts the thumb 54 pixels past the arrow. Notify is
        // false because ThumbDraggedToAbs would otherwise work the position out again from whole
        // pixels and lose the exact value.
        const int32_t y = arrowSize_ + GetY() + static_cast<int32_t>(static_cast<float>(GetTrackHeight() - thumb_->GetHeight()) * fraction);
        ThumbDraggedToAbs(GetX(), y, false);
    }
    if (position_ != old && notify)
        Notify();
}

void ScrollBarWnd::SetFraction(float fraction, bool notify)
{
    const int32_t m = std::max(maximum_, 0);
    // Scales by maximum + 1 to mirror GetScrollFraction. A fraction of 1 with a maximum of 2400
    // asks for 2401, which SetPosition cuts to 2400.
    SetPosition(Brisk::SaturatingInt(static_cast<float>(m + 1) * Brisk::ClampFinite(fraction, 0.0f, 1.0f, 0.0f)), notify);
}

float ScrollBarWnd::GetScrollFraction() const
{
    // The added 1 avoids a division by zero when the maximum is 0 and keeps the result below 1:
    // the end of a 2400 range reads 2400 / 2401. Notify sends the same fraction.
    const int32_t divisor = maximum_ < 0 ? 1 : maximum_ + 1;
    return static_cast<float>(position_) / static_cast<float>(divisor);
}

void ScrollBarWnd::Notify()
{
    DrawListElement* parent = GetParent();
    if (parent && maximum_ != 0)
        parent->OnScroll(GetID(), static_cast<float>(position_) / static_cast<float>(maximum_ + 1), !horizontal_);
}

void ScrollBarWnd::ThumbDraggedTo(int32_t dx, int32_t dy, bool notify)
{
    ThumbDraggedToAbs(thumb_->GetX() + dx, thumb_->GetY() + dy, notify);
}

// Only the coordinate along the bar is used, clamped so that the thumb stays between the arrows.
// With notify false the thumb moves and the position is left alone.
void ScrollBarWnd::ThumbDraggedToAbs(int32_t x, int32_t y, bool notify)
{
    int32_t first;
    int32_t last;
    int32_t t;
    if (horizontal_) {
        first = GetX() + arrowSize_;
        last = GetX() + GetWidth() - arrowSize_ - thumb_->GetWidth();
        t = std::max(std::min(x, last), first);
        thumb_->MoveTo(t, thumb_->GetY(), true, false);
    } else {
        first = GetY() + arrowSize_;
        last = GetY() + GetHeight() - arrowSize_ - thumb_->GetHeight();
        t = std::max(std::min(y, last), first);
        thumb_->MoveTo(thumb_->GetX(), t, true, false);
    }
    if (!notify)
        return;
    const float fraction = last != first ? static_cast<float>(t - first) / static_cast<float>(last - first) : 0.0f;
    const int32_t old = position_;
    // Rounds to the nearest unit: 54 pixels of a travel of 109 with a maximum of 2400 give 1189.
    // It is set directly, because SetPosition would move the thumb a second time while it is being
    // dragged.
    position_ = static_cast<int32_t>(static_cast<float>(maximum_) * fraction + 0.5f);
    if (position_ != old)
        Notify();
}

void ScrollBarWnd::PageBy(bool forward)
{
    // Keeps one step of the old page in view: a page of 600 with a step of 30 moves by 570.
    const int32_t amount = pageSize_ - step_;
    SetPosition(forward ? position_ + amount : position_ - amount, true);
}

void ScrollBarWnd::StepBy(int32_t steps)
{
    SetPosition(position_ + steps * step_, true);
}

int32_t ScrollBarWnd::GetTrackHeight() const
{
    return track_ ? track_->GetHeight() : 0;
}

int32_t ScrollBarWnd::GetTrackWidth() const
{
    return track_ ? track_->GetWidth() : 0;
}

void ScrollBarWnd::SetPartsHidden(bool hidden)
{
    // The arrows may not be shown while the bar itself is hidden, for instance when a resize
    // arrives in that state.
    if (!hidden && IsHidden())
        return;
    firstArrow_->SetHidden(hidden, true);
    secondArrow_->SetHidden(hidden, true);
}

void ScrollBarWnd::SetHitRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    hitRectSet_ = bottom > top && right > left;
    // The rectangle is in the same coordinates as the pointer. A vertical bar widens it by its own
    // width, so that the wheel also works over a bar standing at its right edge. An empty or
    // inverted rectangle brings back the test against the parent's area.
    if (hitRectSet_)
        hitRect_ = horizontal_ ? Brisk::Rect{left, top, right, bottom} : Brisk::Rect{left, top, right + GetWidth(), bottom};
}

void ScrollBarWnd::SetHeight(int32_t height)
{
    if (!track_) {  // still being built
        Wnd::SetHeight(height);
        return;
    }
    track_->SetHeight(height - 2 * arrowSize_);
    // A bar too short for both arrows hides them and keeps the height of two arrows: with arrows
    // of 32, a height of 50 is stored as 64.
    SetPartsHidden(height < 2 * arrowSize_);
    height = std::max(height, 2 * arrowSize_);
    secondArrow_->MoveTo(secondArrow_->GetX(), GetY() + height - arrowSize_, false, true);
    Wnd::SetHeight(height);
}

void ScrollBarWnd::MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren)
{
    // The shift must be taken before the base call changes the position. The wheel area then moves
    // by the same amount.
    const int32_t dx = x - GetX();
    const int32_t dy = y - GetY();
    Wnd::MoveTo(x, y, invalidate, withChildren);
    hitRect_ = Brisk::Rect{hitRect_.left + dx, hitRect_.top + dy, hitRect_.right + dx, hitRect_.bottom + dy};
}

void ScrollBarWnd::PlaceParts(int32_t x, int32_t y, int32_t length)
{
    if (horizontal_) {
        SetX(x);
        track_->MoveTo(x + arrowSize_, track_->GetY(), false, true);
        track_->SetWidth(length - 2 * arrowSize_);
        firstArrow_->MoveTo(x, firstArrow_->GetY(), false, true);
        secondArrow_->MoveTo(x + length - arrowSize_, secondArrow_->GetY(), false, true);
        SetWidth(length);
    } else {
        // SetY has to precede SetHeight, which places the second arrow from the bar's y and also
        // sizes the track; that is why neither is done here as in the horizontal case.
        SetY(y);
        track_->MoveTo(track_->GetX(), y + arrowSize_, false, true);
        firstArrow_->MoveTo(firstArrow_->GetX(), y, false, true);
        SetHeight(length);
    }
    firstArrow_->FitSkinFrame();
    secondArrow_->FitSkinFrame();
    track_->SetSpriteRect(track_->GetBoundingRect());
    UpdateThumbSize();
}

void ScrollBarWnd::RestoreSurfaces()
{
    PlaceParts(GetX(), GetY(), horizontal_ ? GetWidth() : GetHeight());
}

bool ScrollBarWnd::OnCommand(int32_t sender)
{
    if (IsHidden())
        return false;
    if (sender == firstArrow_->GetID() && !firstArrow_->IsHidden()) {
        StepBy(-1);
        return true;
    }
    if (sender == secondArrow_->GetID() && !secondArrow_->IsHidden()) {
        StepBy(+1);
        return true;
    }
    return false;
}

bool ScrollBarWnd::OnLButtonUp(int32_t x, int32_t y)
{
    if (IsHidden())
        return false;
    Wnd::OnLButtonUp(x, y);
    if (!HitTest(x, y))
        return false;
    // Compares with the thumb's leading edge only: a click beyond it pages forward, and one before
    // it or exactly on it pages back.
    PageBy(horizontal_ ? x > thumb_->GetX() : y > thumb_->GetY());
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get())
        keyboard->SetFocusClaimed(true);
    return true;
}

bool ScrollBarWnd::OnMouseWheel(int32_t delta)
{
    if (IsHidden() || wheelDisabled_)
        return false;
    int32_t x = -1;
    int32_t y = -1;
    if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
        pointer->GetMousePos(x, y);
    if (hitRectSet_) {
        if (!hitRect_.Contains(x, y))
            return false;
    } else {
        const Wnd* parent = GetParentWnd();
        if (!parent || !parent->HitTest(x, y))
            return false;
    }
    if (horizontal_)
        return true;
    const uint32_t now = UiTickMs();
    // The unsigned subtraction gives the right interval even when the millisecond counter wraps,
    // and the floor of 1 keeps the division below from meeting zero.
    const double dt = std::max<double>(1.0, static_cast<double>(static_cast<int32_t>(now - lastWheelTime_)));
    // A delta of -120 becomes one step towards the end, before the wheel factor is applied.
    double g = delta / -120.0 * wheelFactor_;
    const int32_t h = GetStepCount(true);
    if (h > 0) {
        // Quick turns are sped up, more so in long ranges. With 200 steps the range factor is
        // capped at 1.5, so a notch 30 ms after the last one counts 1.5 x 3 = 4.5 and moves 4
        // steps. Slow turns are never reduced below their plain amount.
        const double s = std::max(1.0, std::min(1.5, h * 0.01)) * (90.0 / dt);
        g *= std::max(1.0, s);
    }
    auto n = static_cast<int32_t>(std::trunc(g));
    // Small deltas truncate to zero, so from 40 upwards they still move one step: -60 gives 0.5
    // and then 1. Anything smaller does nothing.
    if (n == 0)
        n = delta <= -40 ? 1 : delta >= 40 ? -1 : 0;
    StepBy(n);
    lastWheelTime_ = UiTickMs();
    return true;
}

bool ScrollBarWnd::OnKeyDown(int32_t key)
{
    if (IsHidden())
        return false;
    // While another screen that is not this bar's parent has the focus, the keys are left to it.
    if (ScreenRegistry* screens = Brisk::ServiceSlot<ScreenRegistry>::Get())
        if (Wnd* screen = screens->GetCurrentScreen(); screen && screen->HasFocus() && screen != GetParentWnd())
            return false;
    // The arrow keys step the bar but still end in a false result, so the caller sees them as not
    // handled.
    if (arrowKeys_) {
        if (key == VK::Down)
            StepBy(+1);
        else if (key == VK::Up)
            StepBy(-1);
    }
    // The page count is rounded down, so content shorter than two full pages leaves the paging
    // keys unhandled.
    if (GetPageCount() <= 1)
        return false;
    switch (key) {
    case VK::PageUp:
        // At the end of the range the key moves nothing but still counts as handled; the other
        // three paging keys do the same.
        if (!IsAtStart())
            PageBy(false);
        return true;
    case VK::PageDown:
        if (!IsAtEnd())
            PageBy(true);
        return true;
    case VK::Home:
        if (!IsAtStart())
            ScrollToStart();
        return true;
    case VK::End:
        if (!IsAtEnd())
            ScrollToEnd();
        return true;
    default:
        return false;
    }
}
