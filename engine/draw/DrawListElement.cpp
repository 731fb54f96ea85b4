/*
 * Keeps the position, size, depth and id of whatever a draw list holds, and supplies default
 * notification handlers that decline the event until a derived class overrides them. Edges and
 * moves go through the getters and setters, so a class that overrides GetWidth or SetX changes
 * them too. A new depth reaches the owning list as a queued re-sort, and the destructor reports
 * the element's end to the lists. Setting a coordinate or a size here marks nothing for
 * repainting; MoveTo and MoveBy do that on request.
 */
#include "engine/draw/DrawListElement.h"

#include "engine/draw/DrawList.h"

#include <functional>

namespace Brisk {
namespace {

// Stepped by each construction, so a later element gets a higher id and sorts above an earlier one
// of equal z, unless SetID changes that.
int32_t nextElementId = 0;

}  // namespace

DrawListElement::DrawListElement()
{
    // These virtual calls reach this class's setters and no override, because the derived part is
    // not built yet.
    SetX(0);
    SetY(0);
    z_ = kDefaultZ;
    SetWidth(0);
    SetHeight(0);
    id_ = nextElementId++;
}

DrawListElement::~DrawListElement()
{
    // The derived part is already gone here, so a virtual call on this element would no longer
    // reach an override.
    DrawList::ElementDestroyed(this);
}

int32_t DrawListElement::PeekNextId()
{
    return nextElementId;
}

Rect DrawListElement::GetClientRect() const
{
    return Rect{0, 0, width_, height_};
}

Rect DrawListElement::GetRect() const
{
    return Rect{GetLeft(), GetTop(), GetRight(), GetBottom()};
}

Rect DrawListElement::GetSizeRect() const
{
    return Rect{0, 0, width_, height_};
}

Rect DrawListElement::GetBoundingRect() const
{
    return Rect{GetLeft(), GetTop(), GetRight(), GetBottom()};
}

Rect DrawListElement::GetLocalRect() const
{
    return GetClientRect();
}

int32_t DrawListElement::GetLeft() const
{
    return GetX();
}

int32_t DrawListElement::GetTop() const
{
    return GetY();
}

int32_t DrawListElement::GetRight() const
{
    return GetX() + GetWidth();
}

int32_t DrawListElement::GetBottom() const
{
    return GetY() + GetHeight();
}

void DrawListElement::SetX(int32_t x)
{
    x_ = x;
}

void DrawListElement::SetY(int32_t y)
{
    y_ = y;
}

// An unchanged z returns at once, so repeating the current value queues no re-sort even with
// `resort` set.
void DrawListElement::SetZ(int32_t z, bool resort)
{
    if (z == z_)
        return;
    z_ = z;
    if (resort && owner_)
        owner_->QueueResort(this);
}

int32_t DrawListElement::GetX() const
{
    return x_;
}

int32_t DrawListElement::GetY() const
{
    return y_;
}

int32_t DrawListElement::GetZ() const
{
    return z_;
}

void DrawListElement::SetWidth(int32_t width)
{
    width_ = width;
}

void DrawListElement::SetHeight(int32_t height)
{
    height_ = height;
}

int32_t DrawListElement::GetWidth() const
{
    return width_;
}

int32_t DrawListElement::GetHeight() const
{
    return height_;
}

int32_t DrawListElement::GetHalfWidth() const
{
    // The shift rounds down while the division in GetCenterX rounds toward zero; they differ for
    // negative odd sizes: -5 gives -3 here and -2 there.
    return width_ >> 1;
}

int32_t DrawListElement::GetHalfHeight() const
{
    return height_ >> 1;
}

int32_t DrawListElement::GetCenterX() const
{
    return GetX() + width_ / 2;
}

int32_t DrawListElement::GetCenterY() const
{
    return GetY() + height_ / 2;
}

// Moves nothing: it answers where the centre would lie with the top left corner at x, y. A width
// of 5 at x 10 gives 12.
void DrawListElement::CenterAt(int32_t x, int32_t y, int32_t& centerX, int32_t& centerY) const
{
    centerX = x + GetHalfWidth();
    centerY = y + GetHalfHeight();
}

void DrawListElement::MoveTo(int32_t x, int32_t y, bool invalidate)
{
    if (x == GetX() && y == GetY())
        return;
    // The old area has to be marked before the coordinates change and the new one after, or the
    // picture left at the old place would not be repainted.
    if (invalidate)
        Invalidate();
    SetX(x);
    SetY(y);
    if (invalidate)
        Invalidate();
}

void DrawListElement::MoveBy(int32_t dx, int32_t dy, bool invalidate)
{
    MoveTo(GetX() + dx, GetY() + dy, invalidate);
}

bool DrawListElement::HitTest(int32_t x, int32_t y) const
{
    // With x 10 and width 5, columns 10 to 14 hit and 15 does not; an element of zero width or
    // height is never hit.
    return GetLeft() <= x && x < GetRight() && GetTop() <= y && y < GetBottom();
}

void DrawListElement::ScreenToLocal(int32_t x, int32_t y, int32_t& localX, int32_t& localY) const
{
    localX = x - GetX();
    localY = y - GetY();
}

void DrawListElement::SetDrawList(DrawList* list)
{
    owner_ = list;
}

void DrawListElement::SetID(int32_t id)
{
    id_ = id;
}

int32_t DrawListElement::GetID() const
{
    return id_;
}

void DrawListElement::SetSkipDraw(bool skip)
{
    skipDraw_ = skip;
}

void DrawListElement::OnElementDestroyed(DrawListElement*) {}

bool DrawListElement::OnReservedNotify(int32_t)
{
    return false;
}

bool DrawListElement::OnSliderChanged(int32_t, float, int32_t)
{
    return false;
}

bool DrawListElement::OnSelectionChanged(int32_t, int32_t)
{
    return false;
}

bool DrawListElement::OnTabKey()
{
    return false;
}

bool DrawListElement::OnEnterKey(int32_t)
{
    return false;
}

bool DrawListElement::OnChildDragMove(int32_t, int32_t, int32_t)
{
    return false;
}

bool DrawListElement::OnChildDragEnd(int32_t, int32_t, int32_t)
{
    return false;
}

bool DrawListElement::OnCommand(int32_t)
{
    return false;
}

bool DrawListElement::OnSortColumn(int32_t, int32_t)
{
    return false;
}

bool DrawListElement::OnScroll(int32_t, float, bool)
{
    return false;
}

bool DrawListElement::OnTextChanged(int32_t)
{
    return false;
}

bool DrawListElement::OnValueChanged(int32_t, int32_t)
{
    return false;
}

bool DrawListElement::OnFocusChanged(DrawListElement*)
{
    return false;
}

bool DrawListElement::OnChildFocusChanged(DrawListElement*)
{
    return false;
}

void DrawListElement::RestoreSurfaces() {}

bool DrawListElement::OnClientBroadcast(int32_t)
{
    return false;
}

bool DrawListElement::DrawsWhole() const
{
    return drawsWhole_;
}

bool DrawListElement::IsEffect() const
{
    return false;
}

bool DrawListElement::WantsRemoveNotice() const
{
    return true;
}

bool DrawListElement::AcceptsDoubleClick() const
{
    return true;
}

bool DrawListElement::GetStateFlag() const
{
    return false;
}

void DrawListElement::SetParent(DrawListElement*) {}

DrawListElement* DrawListElement::GetParent() const
{
    return nullptr;
}

bool DrawListElement::ZOrderLess(const DrawListElement& other) const
{
    if (GetZ() != other.GetZ())
        return GetZ() < other.GetZ();
    if (GetID() != other.GetID())
        return GetID() < other.GetID();
    // Ids can be equal after SetID, and std::less orders unrelated pointers consistently where a
    // plain < need not.
    return std::less<const DrawListElement*>()(this, &other);
}

}  // namespace Brisk
