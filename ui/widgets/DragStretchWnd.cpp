/*
 * Moves a frame with the pointer and settles where it lands. OnDragStart records where frame and
 * pointer began, OnDrag hands pointer positions to DragTo, which clamps, updates the snap state
 * and moves, and OnDragEnd picks the drop position. The snap state is previewShown_ with snapX_
 * and snapY_; preview_ is only the window that shows it and may be null while a snap is pending.
 * Frame and silhouette point at each other, so whichever goes first must cut the link.
 */
#include "ui/widgets/DragStretchWnd.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/input/VirtualKeys.h"
#include "ui/MouseCapture.h"
#include "ui/UiKeyState.h"
#include "ui/UiScreen.h"
#include "ui/WndHelpers.h"

#include <algorithm>

// The silhouette of a dragged frame at a snap target. It tells its frame when the
// draw list destroys it, and it lets the mouse through to what lies under it.
class SnapPreviewWnd : public StretchWnd {
public:
    SnapPreviewWnd(DragStretchWnd& owner, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName)
        : StretchWnd(x, y, width, height, skinName, nullptr), owner_(&owner)
    {
        SetSwallowsClicks(false, false);
        SetClaimsPointer(false);
        SetStopsHover(false);
        GetStretchSprite().SetHighlight(true);
        GetStretchSprite().SetNeverScale(true);
    }
    ~SnapPreviewWnd() override
    {
        if (owner_)
            owner_->ForgetPreview();
    }
    bool ConsumesMouse() const override { return false; }
    void Disown() { owner_ = nullptr; }

private:
    DragStretchWnd* owner_;
};

DragStretchWnd::DragStretchWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName)
    : StretchWnd(x, y, width, height, skinName, nullptr), startX_(x), startY_(y), lastValidX_(x), lastValidY_(y)
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    snapX_ = layout.width / 2 + layout.windowX;
    snapY_ = layout.height / 2 + layout.windowY;
    if (Brisk::ServiceSlot<UiScreen>::Get()) {
        const int32_t screenWidth = UiScreenWidth(), screenHeight = UiScreenHeight();
        const int32_t marginX = std::max(screenWidth * 5 / 100, 2);
        const int32_t marginY = std::max(screenHeight * 5 / 100, 2);
        // The bounds limit the top left corner, so the frame's size is subtracted on the left and
        // top. On a 1024 x 768 screen a 200 x 100 frame gets margins 51 and 38 and bounds -149,
        // -62, 922, 730: pushed fully left, it still shows 51 pixels.
        SetDragBounds(marginX - GetWidth(), marginY - GetHeight(), screenWidth - 2 * marginX, screenHeight - marginY);
    }
}

DragStretchWnd::~DragStretchWnd()
{
    ClosePreview();
}

StretchWnd* DragStretchWnd::GetPreview() const
{
    return preview_;
}

void DragStretchWnd::Tick(double seconds)
{
    StretchWnd::Tick(seconds);
    if (previewShown_ && !preview_ && IsDragging())
        ShowSnapPreview(snapX_, snapY_);
}

double DragStretchWnd::NextTickDueIn() const
{
    if (previewShown_ && !preview_ && IsDragging())
        return 0.0;
    return StretchWnd::NextTickDueIn();
}

bool DragStretchWnd::OnLButtonUp(int32_t x, int32_t y)
{
    const bool result = StretchWnd::OnLButtonUp(x, y);
    ReleaseCapture();
    return result;
}

void DragStretchWnd::Close()
{
    // Read before the base Close runs, so that a drag under way at this moment still goes through
    // OnDragEnd.
    const bool dragging = IsDragging();
    StretchWnd::Close();
    if (dragging)
        OnDragEnd();
}

bool DragStretchWnd::OnDrag(int32_t /*dx*/, int32_t /*dy*/)
{
    if (!IsDragging())
        return false;
    DragTo(GetLastPointerX(), GetLastPointerY());
    return true;
}

void DragStretchWnd::OnDragStart()
{
    startX_ = GetX();
    startY_ = GetY();
    // The pointer of the move that started the drag: the frame keeps that distance.
    startPointerX_ = GetLastPointerX();
    startPointerY_ = GetLastPointerY();
    if (MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get())
        captor->SetCapture(this);
}

void DragStretchWnd::OnDragEnd()
{
    int32_t x = GetX(), y = GetY();
    if (previewShown_) {
        x = snapX_ - GetHalfWidth();
        y = snapY_ - GetHalfHeight();
        HideSnapPreview();
    }
    // Asked about the final place, which after a snap is centred on the target, not where the
    // pointer left the frame.
    if (CanDropAt(x, y)) {
        if (x != GetX() || y != GetY())
            MoveTo(x, y, true, true);
        if (Wnd* parent = GetParentWnd())
            parent->OnChildDragEnd(GetID(), x, y);
    } else if (returnToStart_) {
        MoveTo(startX_, startY_, true, true);
    } else {
        // DragTo records its steps here without asking CanDropAt, so a refused snap undoes just
        // the jump to the target.
        MoveTo(lastValidX_, lastValidY_, true, true);
    }
    ReleaseCapture();
}

void DragStretchWnd::SetDragBounds(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    bounds_ = Brisk::Rect{left, top, right, bottom};
}

void DragStretchWnd::ClampToDragBounds(int32_t& x, int32_t& y) const
{
    // Right and bottom are exclusive. If the bounds cross, left and top win, since the maximum is
    // taken last.
    x = std::max(bounds_.left, std::min(x, bounds_.right - 1));
    y = std::max(bounds_.top, std::min(y, bounds_.bottom - 1));
}

void DragStretchWnd::DragTo(int32_t pointerX, int32_t pointerY)
{
    const int32_t oldX = GetX(), oldY = GetY();
    // Measured from the start of the drag, not from the last step: with the frame at 100 and the
    // pointer at 150, a pointer at 170 gives 120. Travel beyond the bounds thus leaves no lasting
    // offset.
    int32_t x = startX_ + pointerX - startPointerX_;
    int32_t y = startY_ + pointerY - startPointerY_;
    ClampToDragBounds(x, y);
    OnSnapMove(oldX, oldY, x, y);
    MoveTo(x, y, true, true);
    if (Wnd* parent = GetParentWnd())
        parent->OnChildDragMove(GetID(), GetX(), GetY());
    lastValidX_ = GetX();
    lastValidY_ = GetY();
}

void DragStretchWnd::OnSnapMove(int32_t oldX, int32_t oldY, int32_t newX, int32_t newY)
{
    if (!CanSnap()) {
        if (previewShown_)
            HideSnapPreview();
        // Remembered so that letting go of the key while near a target counts as arriving there.
        snapBlocked_ = true;
        return;
    }
    const bool wasBlocked = snapBlocked_;
    snapBlocked_ = false;
    int32_t oldCenterX, oldCenterY, newCenterX, newCenterY;
    CenterAt(oldX, oldY, oldCenterX, oldCenterY);
    CenterAt(newX, newY, newCenterX, newCenterY);
    for (const SnapTo& target : targets_) {
        const bool wasNear = target.IsNear(oldCenterX, oldCenterY);
        const bool isNear = target.IsNear(newCenterX, newCenterY);
        // Acts on arrival only: a frame picked up on its target shows no silhouette until it
        // leaves and returns, unless the previous step was blocked.
        if (isNear && (!wasNear || wasBlocked))
            ShowSnapPreview(target.x, target.y);
        else if (wasNear && !isNear)
            HideSnapPreview();
    }
}

bool DragStretchWnd::CanSnap() const
{
    const UiKeyState* keys = Brisk::ServiceSlot<UiKeyState>::Get();
    return !keys || !(keys->IsKeyDown(Platform::VirtualKey::Menu) || keys->IsKeyDown(Platform::VirtualKey::Control));
}

void DragStretchWnd::ShowSnapPreview(int32_t x, int32_t y)
{
    if (preview_)
        return;
    snapX_ = x;
    snapY_ = y;
    // Set before a draw list is looked for, so that Tick can retry at the same target if there is
    // none.
    previewShown_ = true;
    UiScreen* uiScreen = Brisk::ServiceSlot<UiScreen>::Get();
    Brisk::DrawList* list = uiScreen ? uiScreen->GetDrawList() : GetDrawList();
    if (!list)
        return;
    preview_ = new SnapPreviewWnd(*this, x - GetWidth() / 2, y - GetHeight() / 2, GetWidth(), GetHeight(), GetSkinName());
    preview_->SetZ(GetZ() - 5, false);
    list->Add(preview_, false);
}

void DragStretchWnd::HideSnapPreview()
{
    previewShown_ = false;
    ClosePreview();
}

void DragStretchWnd::ClosePreview()
{
    if (!preview_)
        return;
    SnapPreviewWnd* preview = preview_;
    // Both links are cut before Close, since destroying the silhouette would otherwise call
    // ForgetPreview on a frame that may itself be in its destructor.
    preview_ = nullptr;
    preview->Disown();
    preview->Close();
}
