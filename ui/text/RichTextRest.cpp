#include "ui/text/RichTextSprite.h"

#include "ui/PointerState.h"
#include "ui/WndHelpers.h"

#include <algorithm>

// When rich text needs its next tick: what a resting front end may sleep through.

double RichTextSprite::NextTickDueIn() const
{
    if (rebuildRequested_ || renderRequested_ || InAutoScrollBand())
        return 0.0;
    double due = Wnd::NextTickDueIn();
    if (!deferred_.empty())
        due = std::min(due, SecondsUntilMoreThan(deferred_.front().time, static_cast<int32_t>(kDeferMs)));
    return due;
}

bool RichTextSprite::InAutoScrollBand() const
{
    // The band AutoScrollSelection scrolls in.
    const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
    if (!pointer || !IsSelectionShown())
        return false;
    int32_t x = 0;
    int32_t y = 0;
    pointer->GetMousePos(x, y);
    const int32_t bottom = GetY() + GetHeight();
    return y >= bottom - 4 && y <= bottom + 63;
}
