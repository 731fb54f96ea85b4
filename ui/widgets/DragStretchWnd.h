#pragma once

#include "ui/SnapTo.h"
#include "ui/widgets/StretchWnd.h"

#include <cstdint>
#include <string>
#include <vector>

class SnapPreviewWnd;

// A stretch frame the player drags with the left button: panels, and the full-size
// screen frame. The frame stays within its drag bounds (by default enough of it stays
// on screen to grab it again), and it can snap to target points: while its centre is
// near a target a silhouette of the frame shows where it will land, and a release then
// drops it centred on the target. Holding Alt or Control suspends snapping. The parent
// hears every drag step (OnChildDragMove) and every accepted drop (OnChildDragEnd).
//
// The mouse capture is held from the start of a drag to its end. A subclass refuses a
// drop position through CanDropAt; the frame then goes back to where dragging last
// left it, or to where the drag started. Without a window manager the silhouette goes
// into the frame's own draw list, and without one it is not shown (the drop still
// snaps).
class DragStretchWnd : public StretchWnd {
public:
    DragStretchWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName);
    ~DragStretchWnd() override;

    // --- window
    void Tick(double seconds) override;
    // Every tick while a drag waits for its snap preview.
    double NextTickDueIn() const override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    void Close() override;
    bool OnDrag(int32_t dx, int32_t dy) override;
    bool CanStartDrag(int32_t /*pressX*/, int32_t /*pressY*/) override { return true; }
    void OnDragStart() override;
    void OnDragEnd() override;

    // --- dragging
    void SetDragBounds(int32_t left, int32_t top, int32_t right, int32_t bottom);
    Brisk::Rect GetDragBounds() const { return bounds_; }
    void ClampToDragBounds(int32_t& x, int32_t& y) const;
    virtual bool CanDropAt(int32_t /*x*/, int32_t /*y*/) { return true; }
    // Moves the frame by the pointer's way since the drag started.
    void DragTo(int32_t pointerX, int32_t pointerY);
    void OnSnapMove(int32_t oldX, int32_t oldY, int32_t newX, int32_t newY);
    // False while Alt or Control is held.
    bool CanSnap() const;
    void ShowSnapPreview(int32_t x, int32_t y);
    void HideSnapPreview();
    void AddSnapTarget(int32_t x, int32_t y, int32_t distance) { targets_.emplace_back(x, y, distance); }
    void ClearSnapTargets() { targets_.clear(); }
    void ClosePreview();
    void ForgetPreview() { preview_ = nullptr; }
    StretchWnd* GetPreview() const;
    bool IsPreviewShown() const { return previewShown_; }
    void SetReturnToStart(bool on) { returnToStart_ = on; }

private:
    Brisk::Rect bounds_{0, 0, 1014, 758};
    int32_t startX_, startY_;
    int32_t startPointerX_ = 0, startPointerY_ = 0;
    int32_t lastValidX_, lastValidY_;
    bool returnToStart_ = false;
    bool previewShown_ = false;
    int32_t snapX_, snapY_;
    std::vector<SnapTo> targets_;
    bool snapBlocked_ = false;
    SnapPreviewWnd* preview_ = nullptr;
};
