/*
 * Keeps a thumb position, the value it stands for and a timed active look in step. Drags, track
 * clicks and keys go through MoveThumbTo, which holds the request inside the slider, sets the
 * value and notifies the parent; MoveToFraction goes from a fraction to a thumb position and stays
 * silent. The thumb's release comes in through OnSliderChanged, which starts the active look if
 * something had moved. Tick applies changes of that look, and NextTickDueIn tells when the next
 * one falls due.
 */
#include "ui/widgets/SliderWnd.h"

#include "engine/core/MathUtil.h"
#include "engine/draw/Sprite.h"
#include "platform/input/VirtualKeys.h"
#include "ui/WndHelpers.h"
#include "ui/widgets/SliderThumb.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <cmath>

SliderWnd::SliderWnd(const Params& params)
    : Wnd(params.x, params.y, params.width, params.height, -1.0), activatable_(params.activatable)
{
    const int32_t x = params.x, y = params.y, width = params.width, height = params.height;
    const std::string& thumbSkin = params.thumbSkin;
    const std::string& trackSkin = params.trackSkin;
    int32_t thumbWidth = kFixedThumbWidth;
    int32_t thumbHeight = kFixedThumbHeight;
    if (params.scaledThumb) {
        // At width 150 this gives (8 + 16) / 2 = 12, so a 12 by 24 thumb; at width 300 it is 16 by
        // 32.
        thumbWidth = (static_cast<int32_t>(std::trunc(width / 300.0 * 16)) + 16) / 2;
        thumbHeight = 2 * thumbWidth;
    }
    ownThumb_ = std::make_unique<SliderThumb>(x, y + height / 2 - thumbHeight / 2, thumbWidth, thumbHeight, thumbSkin, ButtonLook::kSkinFrame);
    thumb_ = ownThumb_.get();
    thumb_->SetOwner(this);
    ownTrack_ = std::make_unique<StretchWnd>(x, y + height / 2 - 5, width, 8, trackSkin, nullptr);
    track_ = ownTrack_.get();
    // A press on the track goes on to the slider, so a click moves the thumb there.
    track_->SetSwallowsClicks(false, false);
    // Needs the thumb to exist: it centres it on the left end and takes the row from GetThumbRow,
    // one pixel above the row used at creation.
    MoveToFraction(0.0f);
}

SliderWnd::~SliderWnd() = default;

void SliderWnd::OnAttached()
{
    // Releasing the pointer hands ownership to the draw list; track_ and thumb_ keep pointing at
    // the parts, and a second call attaches nothing.
    if (ownTrack_)
        AttachChild(ownTrack_.release(), kNextChildSlot, nullptr, false);
    if (ownThumb_)
        AttachChild(ownThumb_.release(), kNextChildSlot, nullptr, false);
}

int32_t SliderWnd::GetThumbRow() const
{
    if (!thumb_)
        return GetY();
    return GetY() + GetHeight() / 2 - thumb_->GetHeight() / 2 - 1;
}

void SliderWnd::SetValue(float value)
{
    value_ = std::clamp(value, 0.0f, kMostValue);
}

void SliderWnd::MoveToFraction(float fraction)
{
    // A fraction worked out from a server's figure may be no number: the slider then rests at its start.
    const float f = Brisk::ClampFinite(fraction, 0.0f, kMostFraction, 0.0f);
    const int32_t thumbWidth = thumb_ ? thumb_->GetWidth() : 0;
    int32_t x = static_cast<int32_t>(std::trunc(GetWidth() * f)) + GetX() - thumbWidth / 2;
    const Wnd* parent = GetParentWnd();
    if (limitToParent_ && parent) {
        // Here x is the thumb's left edge, held inside the parent's box, while the value still
        // comes from the fraction. Without a parent, or with the limit off, the edge flags keep
        // their earlier state.
        atStart_ = atEnd_ = false;
        if (x <= parent->GetX()) {
            x = parent->GetX();
            atStart_ = true;
        }
        if (x >= parent->GetX() + parent->GetWidth() - 1) {
            x = parent->GetX() + parent->GetWidth() - 1;
            atEnd_ = true;
        }
    }
    if (thumb_)
        thumb_->MoveTo(x, GetThumbRow(), true, false);
    SetValue(f);
}

bool SliderWnd::MoveThumbTo(int32_t x, int32_t /*y*/, int32_t flags)
{
    const int32_t left = GetX();
    const int32_t right = GetX() + GetWidth();
    atStart_ = atEnd_ = false;
    if (x <= left) {
        atStart_ = true;
        x = left;
    }
    // For a slider at 100, 200 wide, a request for 350 is held at 299, so the value is 199 / 200 =
    // 0.995 and the notice carries kAtEnd.
    if (x >= right - 1) {
        x = right - 1;
        atEnd_ = true;
    }
    const int32_t thumbWidth = thumb_ ? thumb_->GetWidth() : 0;
    // A thumb already in place ends the call here: the edge flags are renewed, but the value,
    // changed_ and the parent are left alone, even with kFinal.
    if (thumb_ && thumb_->GetX() == x - thumbWidth / 2)
        return true;
    if (thumb_)
        thumb_->MoveTo(x - thumbWidth / 2, GetThumbRow(), true, false);
    const float t = GetWidth() > 0 ? static_cast<float>(x - left) / static_cast<float>(GetWidth()) : 0.0f;
    SetValue(t);
    changed_ = true;
    if (DrawListElement* parent = GetParent())
        parent->OnSliderChanged(GetID(), t, flags | EdgeFlags());
    return true;
}

bool SliderWnd::OnTrackClick(int32_t& x, int32_t& y)
{
    MoveThumbTo(x, y, kFinal);
    return true;
}

void SliderWnd::StartActive()
{
    stamped_ = true;
    activeStamp_ = UiTickMs();
}

bool SliderWnd::TouchTimestamp()
{
    if (IsActive(true))
        stamped_ = false;
    else
        StartActive();
    return true;
}

bool SliderWnd::IsActive(bool useTimer) const
{
    // Not activatable wins over forced, and forced wins over the clock, so useTimer false asks for
    // the forced state alone.
    if (!activatable_)
        return false;
    if (forcedActive_)
        return true;
    if (!useTimer)
        return false;
    return stamped_ && MillisecondsSince(activeStamp_) < static_cast<int32_t>(kActiveMs);
}

void SliderWnd::SetActiveLook(bool active)
{
    const int32_t frame = active ? 1 : 0;
    if (track_)
        track_->SetFrame(frame);
    if (thumb_)
        if (Brisk::Sprite* sprite = thumb_->GetSprite())
            sprite->SetFrame(static_cast<uint32_t>(frame));
}

void SliderWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    const bool active = IsActive(true);
    if (active != lastActive_)
        SetActiveLook(active);
    lastActive_ = active;
}

double SliderWnd::NextTickDueIn() const
{
    // A look that lags behind the state wants a tick at once; otherwise the wait is at most the
    // rest of the active time, 90 seconds when 30000 ms have passed. A forced look has no end to
    // wait for.
    const bool active = IsActive(true);
    if (active != lastActive_)
        return 0.0;
    double due = Wnd::NextTickDueIn();
    if (active && !forcedActive_)
        due = std::min(due, std::max(double(int64_t(kActiveMs) - MillisecondsSince(activeStamp_)) * 0.001, 0.0));
    return due;
}

bool SliderWnd::IsHighlightedForKeys() const
{
    if (GetHighlightFlag())
        return true;
    const Wnd* parent = GetParentWnd();
    return parent && parent->GetHighlightFlag();
}

bool SliderWnd::OnLButtonUp(int32_t x, int32_t y)
{
    if (IsPressed() && HitTest(x, y))
        OnTrackClick(x, y);
    Wnd::OnLButtonUp(x, y);
    return false;
}

bool SliderWnd::OnKeyDown(int32_t key)
{
    if (!IsHighlightedForKeys() && !IsPointerInside())
        return false;
    int32_t centerX = GetX();
    int32_t centerY = GetY();
    int32_t step = 1;
    if (thumb_) {
        centerX = thumb_->GetX() + thumb_->GetWidth() / 2;
        centerY = thumb_->GetY() + thumb_->GetHeight() / 2;
        step = keyStep_;
    }
    // With a step of 10 and the centre at 200, Left asks for 191 and Right for 210.
    int32_t target;
    // Left moves one pixel less than Right when the step is above one; owners rely on
    // the stepping as it is.
    if (key == Platform::VirtualKey::Left)
        target = step > 1 ? centerX - (step - 1) : centerX - step;
    else if (key == Platform::VirtualKey::Right)
        target = centerX + step;
    else
        return false;
    if (target == centerX)
        return false;
    MoveThumbTo(target, centerY, kKeyMove);
    // A key move carries no kFinal, so the active look is started here directly, also when the
    // thumb is already held at an end.
    StartActive();
    return true;
}

bool SliderWnd::OnSliderChanged(int32_t sender, float value, int32_t flags)
{
    if ((flags & kFinal) && changed_) {
        changed_ = false;
        StartActive();
    }
    if (DrawListElement* parent = GetParent())
        parent->OnSliderChanged(sender >= 1 ? sender : GetID(), value >= 0.0f ? value : value_, flags | EdgeFlags());
    return true;
}
