/*
 * Times a window's hint from pointer events and asks the client to show or hide it. Entering,
 * leaving and clicking show nothing themselves: they stamp times and set or clear pending_, and
 * Tick acts on that state later. NextTickDueIn works from the same times and ends in the same
 * MayShow test, so a change to the conditions in one must be matched in the other, or the hint
 * comes late.
 */
#include "ui/Tooltip.h"

#include "engine/core/ServiceSlot.h"
#include "ui/PointerState.h"
#include "ui/TooltipHost.h"
#include "ui/Wnd.h"
#include "ui/WndHelpers.h"

#include <algorithm>

Tooltip::Tooltip(const std::string& text, Wnd* owner, std::optional<int32_t> fixedX, std::optional<int32_t> fixedY)
    : owner_(owner), fixedX_(fixedX), fixedY_(fixedY)
{
    SetText(text);
}

void Tooltip::SetText(const std::string& text)
{
    text_ = text.substr(0, kMostChars);
}

void Tooltip::Hide()
{
    // pending_ stays as it was, so a later Tick can show the hint again if the pointer is still
    // over the owner and MayShow agrees.
    shown_ = false;
    if (owner_)
        if (TooltipHost* host = Brisk::ServiceSlot<TooltipHost>::Get())
            host->HideTooltipWnd(owner_->GetID());
}

bool Tooltip::OnPointerEnter(int32_t /*x*/, int32_t /*y*/)
{
    enterTime_ = UiTickMs();
    pending_ = true;
    return false;
}

bool Tooltip::OnPointerLeave(int32_t /*x*/, int32_t /*y*/)
{
    pending_ = false;
    Hide();
    return false;
}

bool Tooltip::OnPointerUp(int32_t /*x*/, int32_t /*y*/)
{
    clickTime_ = UiTickMs();
    return false;
}

bool Tooltip::MayShow(int32_t mouseX, int32_t mouseY) const
{
    const TooltipHost* host = Brisk::ServiceSlot<TooltipHost>::Get();
    const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
    if (!host || !pointer || !owner_)
        return false;
    // The last test wants the owner to be older than the latest pointer move, so a window that
    // opens under a resting pointer gets no hint. The signed difference keeps the order right when
    // the millisecond count wraps.
    return MillisecondsSince(enterTime_) > kDelayMs && MillisecondsSince(clickTime_) > kDelayMs && host->AreTooltipsEnabled() &&
           !owner_->IsHidden() && owner_->HitTest(mouseX, mouseY) && host->IsPointerInGame() && pointer->IsMouseIdle() &&
           static_cast<int32_t>(owner_->GetCreationTime() - host->LastPointerMoveMs()) < 0;
}

double Tooltip::NextTickDueIn() const
{
    if (shown_)
        return SecondsUntilMoreThan(shownTime_, kShownMs);
    const TooltipHost* host = Brisk::ServiceSlot<TooltipHost>::Get();
    const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
    if (!pending_ || !host || !pointer || !owner_)
        return Brisk::DrawListElement::kNoTickDue;
    const uint32_t moved = host->LastPointerMoveMs();
    if (MillisecondsSince(moved) >= kRestEndsMs)
        return Brisk::DrawListElement::kNoTickDue;
    // The longest wait decides: 1500 ms after entry, with an old click and 600 ms since the last
    // move, about half a second is left.
    const double due = std::max({SecondsUntilMoreThan(enterTime_, kDelayMs), SecondsUntilMoreThan(clickTime_, kDelayMs),
                                 SecondsUntilMoreThan(moved, kRestStartsMs)});
    if (due > 0.0)
        return due;
    int32_t mouseX = -1, mouseY = -1;
    pointer->GetMousePos(mouseX, mouseY);
    return MayShow(mouseX, mouseY) ? 0.0 : Brisk::DrawListElement::kNoTickDue;
}

void Tooltip::Tick()
{
    if (pending_ && !shown_) {
        int32_t mouseX = -1, mouseY = -1;
        if (const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
            pointer->GetMousePos(mouseX, mouseY);
        if (!MayShow(mouseX, mouseY))
            return;
        // The owner may refresh its hint texts now.
        owner_->NotifyTopLevel();
        const int32_t x = fixedX_ ? *fixedX_ : mouseX + offsetX_;
        const int32_t y = fixedY_ ? *fixedY_ : mouseY + offsetY_;
        // MayShow answers true only with a host and an owner, so neither is checked again. text_
        // is read after NotifyTopLevel, so a text refreshed there is the one shown.
        Brisk::ServiceSlot<TooltipHost>::Get()->ShowTooltipWnd(x, y, text_, owner_->GetID(), displayFlag_);
        shownTime_ = UiTickMs();
        shown_ = true;
    } else if (shown_ && MillisecondsSince(shownTime_) > kShownMs) {
        Hide();
    }
}
