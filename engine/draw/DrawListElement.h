#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <limits>

namespace Brisk {

class DrawList;

// The base of everything shown on screen: a rectangle at a depth (z), ticked and
// drawn by the draw list that holds it. Windows and sprites are its two families.
// Higher z draws later (on top); equal z keeps creation order through the id, which
// a process-wide counter hands out. The notification operations are how a child
// reports to its parent window; each answers whether it handled the event.
//
// An element added to a draw list belongs to it: its owner asks the list to remove
// it and the list destroys it at its next update. An element destroyed any other way
// still leaves its list and the watcher registry cleanly.
class DrawListElement {
public:
    static constexpr int32_t kDefaultZ = 2210;

    DrawListElement();
    virtual ~DrawListElement();
    DrawListElement(const DrawListElement&) = delete;
    DrawListElement& operator=(const DrawListElement&) = delete;

    // No tick of this element will change anything until input or a call from outside
    // does (see NextTickDueIn).
    static constexpr double kNoTickDue = std::numeric_limits<double>::infinity();

    virtual void Tick(double seconds) = 0;
    // How long the element's ticks may be left out, with nothing arriving from
    // outside, before one of them changes what it shows or does: 0 while it animates
    // or polls something each tick, the time left on its earliest timer, or kNoTickDue.
    // A resting front end sleeps that long between frames (the time missed is handed
    // to the next tick whole), so a class that gives Tick work of its own answers for
    // that work here as well; the answer of every update (0) is always safe. Only the
    // front end's lists are asked: the game world is drawn every frame.
    virtual double NextTickDueIn() const { return 0.0; }
    virtual bool IsHidden() const = 0;
    // Called once after every Draw.
    virtual void PostDraw() = 0;
    // Draws the part of the element inside the clip rectangle.
    virtual void Draw(const Rect& clip) = 0;
    Rect GetClientRect() const;
    Rect GetRect() const;
    Rect GetSizeRect() const;
    // The rectangle the list uses for its cells and for invalidation.
    virtual Rect GetBoundingRect() const;
    Rect GetLocalRect() const;
    int32_t GetLeft() const;
    int32_t GetTop() const;
    int32_t GetRight() const;
    int32_t GetBottom() const;
    virtual void SetX(int32_t x);
    virtual void SetY(int32_t y);
    // Without re-sort the caller must not change the z of an element already in a list.
    virtual void SetZ(int32_t z, bool resort);
    int32_t GetX() const;
    int32_t GetY() const;
    int32_t GetZ() const;
    virtual void SetWidth(int32_t width);
    virtual void SetHeight(int32_t height);
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;
    int32_t GetHalfWidth() const;
    int32_t GetHalfHeight() const;
    int32_t GetCenterX() const;
    int32_t GetCenterY() const;
    virtual void CenterAt(int32_t x, int32_t y, int32_t& centerX, int32_t& centerY) const;
    virtual void MoveTo(int32_t x, int32_t y, bool invalidate);
    virtual void MoveBy(int32_t dx, int32_t dy, bool invalidate);
    // Inside the bounding rectangle, right and bottom edges excluded.
    virtual bool HitTest(int32_t x, int32_t y) const;
    // Marks the element's area dirty.
    virtual void Invalidate() = 0;
    virtual void ScreenToLocal(int32_t x, int32_t y, int32_t& localX, int32_t& localY) const;
    virtual void SetDrawList(DrawList* list);
    virtual void SetID(int32_t id);
    int32_t GetID() const;
    virtual void SetSkipDraw(bool skip);
    // Called on a watcher when an element it watches is destroyed.
    virtual void OnElementDestroyed(DrawListElement* element);

    // Input handlers answer whether they handled the event; by default nothing is.
    virtual bool OnMouseMove(int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnMouseEnter(int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnMouseLeave(int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnLButtonDown(int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnLButtonUp(int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnMouseWheel(int32_t /*delta*/) { return false; }
    virtual bool OnRButtonDown(int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnRButtonUp(int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnChildRightClick(DrawListElement* /*child*/, int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnChar(int32_t /*character*/) { return false; }
    virtual bool OnKeyDown(int32_t /*key*/) { return false; }
    virtual bool OnKeyUp(int32_t /*key*/) { return false; }

    virtual bool OnReservedNotify(int32_t value);
    virtual bool OnSliderChanged(int32_t sender, float position, int32_t flags);
    virtual bool OnSelectionChanged(int32_t sender, int32_t value);
    virtual bool OnTabKey();
    virtual bool OnEnterKey(int32_t sender);
    virtual bool OnChildDragMove(int32_t sender, int32_t x, int32_t y);
    virtual bool OnChildDragEnd(int32_t sender, int32_t x, int32_t y);
    virtual bool OnCommand(int32_t sender);
    virtual bool OnSortColumn(int32_t sender, int32_t column);
    virtual bool OnScroll(int32_t sender, float position, bool flag);
    virtual bool OnTextChanged(int32_t sender);
    virtual bool OnValueChanged(int32_t sender, int32_t value);
    virtual bool OnFocusChanged(DrawListElement* focus);
    virtual bool OnChildFocusChanged(DrawListElement* focus);
    // Elements that own display surfaces rebuild them here after the display lost them.
    virtual void RestoreSurfaces();
    virtual bool OnClientBroadcast(int32_t event);
    bool DrawsWhole() const;
    virtual bool IsEffect() const;
    bool WantsRemoveNotice() const;
    bool AcceptsDoubleClick() const;
    virtual bool ConsumesMouse() const = 0;
    bool GetStateFlag() const;
    virtual void SetParent(DrawListElement* parent);
    virtual DrawListElement* GetParent() const;
    // Depth order: z, then id, then address.
    bool ZOrderLess(const DrawListElement& other) const;

    DrawList* GetDrawList() const { return owner_; }
    bool IsSkipDraw() const { return skipDraw_; }
    // Scrolled out of its owner's view (a list row): the draw list neither ticks nor
    // draws it until its owner brings it back.
    void SetOutOfView(bool on) { outOfView_ = on; }
    bool IsOutOfView() const { return outOfView_; }
    void SetAutoTop(bool on) { autoTop_ = on; }
    bool IsAutoTop() const { return autoTop_; }
    void SetDrawsWhole(bool on) { drawsWhole_ = on; }
    bool IsPendingDelete() const { return pendingDelete_; }
    void SetPendingDelete(bool on) { pendingDelete_ = on; }

    // The next id the counter will hand out.
    static int32_t PeekNextId();

private:
    DrawList* owner_ = nullptr;
    int32_t x_ = 0, y_ = 0, z_ = 0;
    int32_t width_ = 0, height_ = 0;
    bool skipDraw_ = false;
    bool outOfView_ = false;
    bool autoTop_ = false;
    bool drawsWhole_ = false;
    int32_t id_ = 0;
    bool pendingDelete_ = false;
};

}  // namespace Brisk
