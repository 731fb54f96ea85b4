/*
 * Implements the base window: hit testing, press and drag tracking, hover, tooltip, lifetime, and
 * a tree of children that follows its parent's clipping and closing and, on request, its moves and
 * hiding. OnLButtonDown stores the press point, OnMouseMove turns later movement into hover and
 * drag calls, and OnLButtonUp ends the press and the drag. Pointer, capture, focus and screen are
 * looked up in their service slots at each use, so a window also works while none is installed.
 * AttachChild enters a child in the tree first and the draw list second; Close takes down the
 * children before the window itself.
 */
#include "ui/Wnd.h"

#include "engine/draw/DrawList.h"
#include "ui/KeyboardFocus.h"
#include "ui/MouseCapture.h"
#include "ui/PointerState.h"
#include "ui/Tooltip.h"
#include "ui/UiScreen.h"
#include "ui/WndHelpers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A local static is initialised on first use, so windows built during static initialisation also
// get valid serials.
int32_t& SerialCounter()
{
    static int32_t counter = 0;
    return counter;
}

}  // namespace

int32_t Wnd::PeekNextSerial()
{
    return SerialCounter();
}

// A lifetime of -1 never runs out, because Tick counts down only values above 0.1.
Wnd::Wnd() : Wnd(0, 0, 0, 0, -1.0) {}

Wnd::Wnd(int32_t x, int32_t y, int32_t width, int32_t height, double lifetime)
    : serial_(SerialCounter()++), lifetime_(lifetime), creationTime_(UiTickMs())
{
    key_ = serial_;
    SetX(x);
    SetY(y);
    SetWidth(width);
    SetHeight(height);
}

Wnd::~Wnd()
{
    // A window destroyed without Close (its draw list going, say) must not stay the
    // capture or the focus.
    if (MouseCapture* capture = Brisk::ServiceSlot<MouseCapture>::Get())
        capture->ReleaseCapture(this);
    if (KeyboardFocus* focus = Brisk::ServiceSlot<KeyboardFocus>::Get(); focus && focus->GetFocus() == this)
        focus->StoreFocus(nullptr);
}

bool Wnd::HitTest(int32_t x, int32_t y) const
{
    return DrawListElement::HitTest(x, y) && ClipContains(x, y);
}

void Wnd::Invalidate()
{
    if (Brisk::DrawList* list = GetDrawList()) {
        list->Invalidate(GetBoundingRect());
        return;
    }
    if (UiScreen* screen = Brisk::ServiceSlot<UiScreen>::Get())
        if (Brisk::DrawList* main = screen->GetDrawList())
            main->Invalidate(GetBoundingRect());
}

void Wnd::SetSkipDraw(bool skip)
{
    DrawListElement::SetSkipDraw(skip);
    for (Wnd* child : children_)
        child->SetSkipDraw(skip);
}

// Leaving a list (null) is not passed on to the children; only joining one brings them along.
void Wnd::SetDrawList(Brisk::DrawList* list)
{
    DrawListElement::SetDrawList(list);
    if (list)
        AddChildrenToDrawList();
}

void Wnd::Tick(double seconds)
{
    if (tooltip_)
        tooltip_->Tick();
    // Expiry fires once: a lifetime of 1.0 with ticks of 0.25 s falls to 0.75, 0.5, 0.25 and 0.0,
    // calls OnLifetimeExpired on the fourth tick, and then fails the outer test.
    if (lifetime_ > 0.1) {
        lifetime_ -= seconds;
        if (lifetime_ <= 0.1)
            OnLifetimeExpired();
    }
    const Brisk::Rect bounds = GetBoundingRect();
    // OnRectChanged still finds the previous rectangle in lastBounds_. Since bounds was read
    // beforehand, a move made inside OnRectChanged is noticed at the next tick.
    if (bounds.left != lastBounds_.left || bounds.top != lastBounds_.top || bounds.right != lastBounds_.right ||
        bounds.bottom != lastBounds_.bottom)
        OnRectChanged();
    lastBounds_ = bounds;
}

double Wnd::NextTickDueIn() const
{
    // The bounds are compared each tick, but they change only through calls, which
    // invalidate the window and so bring the next frame.
    double due = tooltip_ ? tooltip_->NextTickDueIn() : kNoTickDue;
    // Uses the same 0.1 threshold as Tick, so the tick asked for is the one that expires the
    // window.
    if (lifetime_ > 0.1)
        due = std::min(due, lifetime_ - 0.1);
    return due;
}

bool Wnd::OnMouseMove(int32_t x, int32_t y)
{
    PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
    bool result = false;
    if (pressed_) {
        if (pointer && !pointer->IsLeftButtonDown()) {
            pressed_ = false;  // the release was missed
        } else {
            // These are steps since the previous move, not the distance from the press point.
            const int32_t dx = x - lastX_;
            const int32_t dy = y - lastY_;
            lastX_ = x;
            lastY_ = y;
            // A drag needs more than 4 pixels of horizontal plus vertical travel: from (100, 100),
            // a move to (102, 102) makes 4 and does not start one, (103, 102) makes 5 and does.
            // The press point, not the present one, decides whether dragging is allowed there.
            if (!dragging_ && std::abs(x - pressX_) + std::abs(y - pressY_) > 4 && CanStartDrag(pressX_, pressY_)) {
                OnDragStart();
                dragging_ = true;
            }
            if (dragging_ && (lastX_ != pressX_ || lastY_ != pressY_))
                result = OnDrag(dx, dy);
        }
    }
    if (HitTest(x, y) && !IsHidden() && ClipContains(x, y)) {
        // A window made while this very event is delivered hears of the pointer later.
        if (!mouseOver_ && pointer && static_cast<int32_t>(creationTime_ - pointer->GetEventTime()) < 0)
            OnMouseEnter(x, y);
        if (claimsPointer_ && pointer)
            pointer->SetPointerFree(false);
        // A window that consumes the mouse and stops hover answers true whatever OnDrag said;
        // otherwise the drag's answer is passed on.
        if (ConsumesMouse() && stopsHover_)
            return true;
        return result;
    }
    if (mouseOver_)
        OnMouseLeave(x, y);
    return result;
}

bool Wnd::OnMouseEnter(int32_t x, int32_t y)
{
    if (tooltip_)
        tooltip_->OnPointerEnter(x, y);
    mouseOver_ = true;
    return false;
}

bool Wnd::OnMouseLeave(int32_t x, int32_t y)
{
    if (tooltip_)
        tooltip_->OnPointerLeave(x, y);
    mouseOver_ = false;
    return false;
}

bool Wnd::OnLButtonDown(int32_t x, int32_t y)
{
    if (!HitTest(x, y) || IsHidden())
        return false;
    pressed_ = true;
    lastX_ = pressX_ = x;
    lastY_ = pressY_ = y;
    pressTime_ = UiTickMs();
    return SwallowsClicks();
}

bool Wnd::OnLButtonUp(int32_t x, int32_t y)
{
    if (tooltip_)
        tooltip_->OnPointerUp(x, y);
    // Only a release over the visible window is recorded, but the press and any drag end below
    // wherever the button comes up.
    if (HitTest(x, y) && !IsHidden()) {
        releaseTime_ = UiTickMs();
        released_ = true;
    }
    pressed_ = false;
    if (dragging_) {
        OnDragEnd();
        dragging_ = false;
    }
    return false;
}

bool Wnd::OnChar(int32_t /*character*/)
{
    charTime_ = UiTickMs();
    return false;
}

bool Wnd::OnKeyDown(int32_t /*key*/)
{
    keyDownTime_ = UiTickMs();
    return false;
}

bool Wnd::OnKeyUp(int32_t /*key*/)
{
    keyUpTime_ = UiTickMs();
    return false;
}

void Wnd::MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren)
{
    // The old position must be read before the base call overwrites it, as the children's offsets
    // are taken from it: a window at 10 with a child at 15, moved to 50, puts the child at 50 +
    // (15 - 10) = 55.
    const int32_t oldX = GetX();
    const int32_t oldY = GetY();
    DrawListElement::MoveTo(x, y, invalidate);
    if (withChildren)
        for (Wnd* child : children_)
            child->MoveTo(x + (child->GetX() - oldX), y + (child->GetY() - oldY), invalidate, true);
}

void Wnd::MoveBy(int32_t dx, int32_t dy, bool invalidate, bool withChildren)
{
    // The qualified call moves this window alone; a Wnd::MoveTo that included the children would
    // shift them twice.
    DrawListElement::MoveTo(GetX() + dx, GetY() + dy, invalidate);
    if (withChildren)
        for (Wnd* child : children_)
            child->MoveBy(dx, dy, invalidate, true);
}

void Wnd::SetHidden(bool hidden, bool recursive)
{
    if (hidden != hidden_) {
        hidden_ = hidden;
        Invalidate();
        if (hidden && HasFocus())
            ReleaseFocus();
        if (hidden && tooltip_)
            tooltip_->Hide();
    }
    // Runs even when this window's own state did not change, so children that differ are brought
    // into line.
    if (recursive)
        SetChildrenHidden(hidden, recursive);
}

void Wnd::SetChildrenHidden(bool hidden, bool recursive)
{
    for (Wnd* child : children_)
        child->SetHidden(hidden, recursive);
}

void Wnd::SetClipRect(const Brisk::Rect& clip)
{
    clip_ = clip;
    for (Wnd* child : children_)
        child->SetClipRect(clip);
}

void Wnd::SetTooltip(const char* text, uint8_t displayFlag)
{
    if (!text) {
        tooltip_.reset();
        return;
    }
    // An existing Tooltip is kept along with its times, so changing the text under a resting
    // pointer does not restart the delay.
    if (!tooltip_)
        tooltip_ = std::make_unique<Tooltip>(text, this, std::nullopt, std::nullopt);
    else
        tooltip_->SetText(text);
    tooltip_->SetDisplayFlag(displayFlag);
}

void Wnd::AddChild(Wnd* child)
{
    children_.insert(child);
    child->SetParent(this);
}

// Climbs from parent to parent; at a window without one, this version does nothing.
void Wnd::NotifyTopLevel()
{
    if (Wnd* parent = GetParentWnd())
        parent->NotifyTopLevel();
}

void Wnd::Close()
{
    if (tooltip_)
        tooltip_->OnPointerLeave(0, 0);
    ReleaseCapture();
    ReleaseFocus();
    // Without ownership of its children the window gives up only hint, capture and focus here; the
    // list removal, the parent's notice and closed_ are not reached.
    if (!ownsChildren_)
        return;
    // Children closing now must not erase themselves from the set being walked.
    const std::set<Wnd*> children = children_;
    for (Wnd* child : children) {
        // Tells the child's own Close to skip RemoveChild. The parent link is cut only after
        // Close, which needs it to call OnChildClosed.
        closingChild_ = child;
        child->Close();
        child->SetParent(nullptr);
        closingChild_ = nullptr;
    }
    children_.clear();
    if (Brisk::DrawList* list = GetDrawList())
        list->Remove(this);
    if (Wnd* parent = GetParentWnd()) {
        if (parent->closingChild_ != this)
            parent->RemoveChild(this);
        parent->OnChildClosed(this);
    }
    closed_ = true;
}

bool Wnd::SetHighlightAll(bool on)
{
    SetHighlightFlag(on);
    SetHighlighted(on);
    return true;
}

void Wnd::SetHighlighted(bool on)
{
    if (on == highlighted_)
        return;
    highlighted_ = on;
    Invalidate();
}

void Wnd::SetSwallowsClicks(bool on, bool recursive)
{
    swallowsClicks_ = on;
    if (recursive)
        for (Wnd* child : children_)
            child->SetSwallowsClicks(on, true);
}

Wnd* Wnd::GetParentWnd() const
{
    // Answers null both without a parent and when the parent is a draw list element that is not a
    // Wnd.
    return dynamic_cast<Wnd*>(parent_);
}

Wnd* Wnd::GetGrandParentWnd() const
{
    Wnd* parent = GetParentWnd();
    return parent ? dynamic_cast<Wnd*>(parent->GetParent()) : nullptr;
}

bool Wnd::HasFocus() const
{
    const KeyboardFocus* focus = Brisk::ServiceSlot<KeyboardFocus>::Get();
    return focus && focus->GetFocus() == this;
}

void Wnd::SetFocus()
{
    if (KeyboardFocus* focus = Brisk::ServiceSlot<KeyboardFocus>::Get())
        focus->SetFocus(this);
}

void Wnd::ReleaseFocus()
{
    if (KeyboardFocus* focus = Brisk::ServiceSlot<KeyboardFocus>::Get())
        focus->ReleaseFocus(this);
}

void Wnd::ShowPointerCursor(int32_t cursor)
{
    if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
        pointer->SetCursor(cursor, true, false);
}

void Wnd::SetCapture()
{
    if (MouseCapture* capture = Brisk::ServiceSlot<MouseCapture>::Get())
        capture->SetCapture(this);
}

void Wnd::ReleaseCapture()
{
    if (MouseCapture* capture = Brisk::ServiceSlot<MouseCapture>::Get())
        capture->ReleaseCapture(this);
}

bool Wnd::IsPointerInside() const
{
    int32_t x = -1;
    int32_t y = -1;
    // With no pointer state installed, the test runs on (-1, -1).
    if (const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
        pointer->GetMousePos(x, y);
    return HitTest(x, y);
}

float Wnd::SecondsSinceRelease() const
{
    return SecondsSince(releaseTime_);
}

float Wnd::SecondsSinceTyping() const
{
    // The smaller time belongs to the later event: a key pressed 3 s ago and a character 1 s ago
    // give 1.
    return std::min(SecondsSince(keyDownTime_), SecondsSince(charTime_));
}

void Wnd::AttachChild(Wnd* child, int32_t zOffset, Brisk::DrawList* list, bool onTop)
{
    if (!child)
        return;
    AddChild(child);
    const int32_t ownZ = GetZ();
    int32_t z;
    switch (zOffset) {
    case kNextChildSlot:
        // Each such child goes 2 above the highest step so far: with ownZ 100 and a step of 4, it
        // gets z 106. Once the step reaches kMostChildStep, further children share one z.
        childZStep_ = std::min(childZStep_ + 2, kMostChildStep);
        z = ownZ + childZStep_;
        break;
    case kTopOfList:
        z = GetDrawList() ? GetDrawList()->NextZ() : ownZ - 76;
        break;
    case kKeepZ:
        z = child->GetZ();
        break;
    default:
        z = ownZ + zOffset;
        break;
    }
    // Remembers the highest offset used, so a child given offset 10 makes the next slot 12, if the
    // cap allows it.
    if (z - ownZ > childZStep_)
        childZStep_ = z - ownZ;
    child->SetZ(z, false);
    child->OnAttached();
    // The z is set before the child joins the list. With no list at hand the child waits in
    // children_ until SetDrawList adds it.
    if (Brisk::DrawList* target = list ? list : GetDrawList())
        target->Add(child, onTop);
}

void Wnd::AddChildrenToDrawList()
{
    Brisk::DrawList* list = GetDrawList();
    if (!list)
        return;
    // Children already in a list are left there, such as those AttachChild put in a list of the
    // caller's choice.
    for (Wnd* child : children_)
        if (!child->GetDrawList())
            list->Add(child, false);
}
