#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Lifeline.h"
#include "engine/draw/DrawListElement.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Brisk {
class DrawList;
class Sprite;
}  // namespace Brisk
class Tooltip;

// The base of every window and widget: a draw-list element with a parent, a set of
// child windows, a clip rectangle, an optional lifetime, press and drag tracking of
// the left button, hover tracking and a delayed hint (Tooltip). Children report to their parent through the
// notification operations of DrawListElement.
//
// A window is created by its owner, attached under a parent (or added to a draw list)
// and from then on belongs to the list that holds it: Close closes its children and
// asks the list to remove it, and the list destroys it at its next update. A closed
// window must not be closed or attached again. Calls to the window manager are
// skipped while none is installed (see WndManager).
class Wnd : public Brisk::DrawListElement {
public:
    // AttachChild offsets with a meaning of their own.
    static constexpr int32_t kNextChildSlot = -77;
    static constexpr int32_t kTopOfList = -76;
    static constexpr int32_t kKeepZ = -75;
    static constexpr int32_t kMostChildStep = 900000;

    Wnd();
    Wnd(int32_t x, int32_t y, int32_t width, int32_t height, double lifetime);
    ~Wnd() override;

    // --- draw-list element
    void Tick(double seconds) override;
    // The hint's next change and the end of the lifetime.
    double NextTickDueIn() const override;
    bool IsHidden() const override { return hidden_; }
    void PostDraw() override {}
    void Draw(const Brisk::Rect& /*clip*/) override {}
    void MoveTo(int32_t x, int32_t y, bool invalidate) override { MoveTo(x, y, invalidate, true); }
    void MoveBy(int32_t dx, int32_t dy, bool invalidate) override { MoveBy(dx, dy, invalidate, true); }
    bool HitTest(int32_t x, int32_t y) const override;
    void Invalidate() override;
    void SetSkipDraw(bool skip) override;
    void SetDrawList(Brisk::DrawList* list) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnMouseEnter(int32_t x, int32_t y) override;
    bool OnMouseLeave(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnChildRightClick(DrawListElement* /*child*/, int32_t /*x*/, int32_t /*y*/) override { return false; }
    bool OnChar(int32_t character) override;
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;
    bool ConsumesMouse() const override { return true; }
    void SetParent(DrawListElement* parent) override { parent_ = parent; }
    DrawListElement* GetParent() const override { return parent_; }

    // Moves the window and, with `withChildren`, every child by the same distance.
    virtual void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren);
    virtual void MoveBy(int32_t dx, int32_t dy, bool invalidate, bool withChildren);

    // --- window operations
    virtual void OnAttached() {}
    // A null text drops the hint; otherwise the hint takes the text (cut to 511
    // characters) and the flag the hint window is shown with.
    virtual void SetTooltip(const char* text, uint8_t displayFlag);
    virtual void OnLifetimeExpired() { Close(); }
    virtual void OnRectChanged() {}
    virtual bool IsVisible() const { return !IsHidden(); }
    virtual void SetHidden(bool hidden, bool recursive);
    virtual void Show() { SetHidden(false, true); }
    virtual void Hide() { SetHidden(true, true); }
    virtual void SetChildrenHidden(bool hidden, bool recursive);
    virtual bool SortsBefore(const Wnd* /*other*/) const { return false; }
    virtual void SetClipRect(const Brisk::Rect& clip);
    virtual Brisk::Rect GetClipRect() const { return clip_; }
    virtual bool ClipContains(int32_t x, int32_t y) const { return clip_.Contains(x, y); }
    virtual float GetScrollFraction() const { return 0.0f; }
    virtual void Redraw() { Invalidate(); }
    virtual void AddChild(Wnd* child);
    virtual void AddToAuxList(DrawListElement* element) { aux_.push_back(element); }
    virtual void RemoveChild(Wnd* child) { children_.erase(child); }
    virtual void OnChildClosed(Wnd* /*child*/) {}
    virtual void NotifyTopLevel();
    virtual void Close();
    virtual bool Refresh() { return false; }
    virtual bool OnDrag(int32_t /*dx*/, int32_t /*dy*/) { return false; }
    virtual bool CanStartDrag(int32_t /*pressX*/, int32_t /*pressY*/) { return true; }
    virtual bool OnClientEvent(int32_t /*event*/) { return false; }
    virtual bool SetHighlightAll(bool on);
    virtual void OnDragStart() {}
    virtual void OnDragEnd() {}
    virtual void SetHighlighted(bool on);
    virtual bool SwallowsClicks() const { return swallowsClicks_; }
    virtual void SetClaimsPointer(bool on) { claimsPointer_ = on; }
    bool ClaimsPointer() const { return claimsPointer_; }
    virtual void SetSwallowsClicks(bool on, bool recursive);
    virtual bool IsSingleLine() const { return singleLine_; }
    virtual void SetSingleLine(bool on) { singleLine_ = on; }
    virtual Brisk::Sprite* GetSprite() const { return nullptr; }
    virtual bool IsRichText() const { return false; }
    // Edit fields that give up the focus when the player clicks elsewhere answer true.
    virtual bool DropsFocusOnOutsideClick() const { return false; }

    // Adds a child under this window: `zOffset` is one of the constants above or a z
    // distance; the child joins `list`, else this window's list, else this window's
    // list once it has one. A null child is ignored.
    void AttachChild(Wnd* child, int32_t zOffset, Brisk::DrawList* list, bool onTop);
    // Adds the children that are in no list yet to this window's list.
    void AddChildrenToDrawList();

    const std::set<Wnd*>& GetChildren() const { return children_; }
    Tooltip* GetTooltip() const { return tooltip_.get(); }
    Wnd* GetParentWnd() const;
    Wnd* GetGrandParentWnd() const;
    bool IsMouseOver() const { return mouseOver_; }
    void SetMouseOver(bool on) { mouseOver_ = on; }
    int32_t GetData() const { return data_; }
    void SetData(int32_t data) { data_ = data; }
    int32_t GetKey() const { return key_; }
    void SetKey(int32_t key) { key_ = key; }
    int32_t GetSerial() const { return serial_; }
    void SetHighlightFlag(bool on) { highlightFlag_ = on; }
    bool GetHighlightFlag() const { return highlightFlag_; }
    bool IsHighlighted() const { return highlighted_; }
    bool HasFocus() const;
    bool IsClosed() const { return closed_; }
    bool IsDragging() const { return dragging_; }
    bool IsPressed() const { return pressed_; }
    void SetFocus();
    void ReleaseFocus();
    // Shows `cursor` (0 the arrow, 2 the hand) for the pointer move being delivered; only
    // the first call during one move takes effect. Nothing without a window manager.
    void ShowPointerCursor(int32_t cursor);
    // Takes the pointer: its moves and the release come here until released.
    void SetCapture();
    void ReleaseCapture();
    bool IsPointerInside() const;
    void SetLifetime(double seconds) { lifetime_ = seconds; }
    double GetLifetime() const { return lifetime_; }
    uint32_t GetCreationTime() const { return creationTime_; }
    void SetStopsHover(bool on) { stopsHover_ = on; }
    bool IsSnapPreview() const { return snapPreview_; }
    void SetSnapPreview(bool on) { snapPreview_ = on; }
    void SetOwnsChildren(bool on) { ownsChildren_ = on; }
    int32_t GetChildZStep() const { return childZStep_; }
    // Where the left button went down, and the pointer's last position while it is held.
    int32_t GetPressX() const { return pressX_; }
    int32_t GetPressY() const { return pressY_; }
    int32_t GetLastPointerX() const { return lastX_; }
    int32_t GetLastPointerY() const { return lastY_; }
    float SecondsSinceRelease() const;
    float SecondsSinceTyping() const;
    // The left button was released on the window at least once (before that the time
    // since a release means nothing).
    bool WasReleasedOn() const { return released_; }

    // The serial the next window will get.
    static int32_t PeekNextSerial();
    // What a `WndRef` to this window follows: it ends as the window is destroyed.
    const Brisk::Lifeline& GetLifeline() const { return lifeline_; }

private:
    bool hidden_ = false;
    bool released_ = false;
    bool mouseOver_ = false;
    std::vector<DrawListElement*> aux_;
    DrawListElement* parent_ = nullptr;
    std::unique_ptr<Tooltip> tooltip_;
    Wnd* closingChild_ = nullptr;
    int32_t childZStep_ = 1;
    int32_t data_ = -1;
    int32_t key_;
    int32_t serial_;
    double lifetime_ = -1.0;
    uint32_t creationTime_;
    bool closed_ = false;
    std::set<Wnd*> children_;
    Brisk::Rect clip_{0, 0, 16384, 16384};
    bool highlighted_ = false;
    bool highlightFlag_ = false;
    bool claimsPointer_ = true;
    bool swallowsClicks_ = true;
    bool stopsHover_ = true;
    bool singleLine_ = false;
    bool pressed_ = false;
    int32_t lastX_ = 0, lastY_ = 0, pressX_ = 0, pressY_ = 0;
    bool dragging_ = false;
    bool snapPreview_ = false;
    bool ownsChildren_ = true;
    uint32_t pressTime_ = 0, releaseTime_ = 0, charTime_ = 0, keyDownTime_ = 0, keyUpTime_ = 0;
    Brisk::Rect lastBounds_;
    Brisk::Lifeline lifeline_;
};
