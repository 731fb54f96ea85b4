/*
 * Paints a square or strip of colours into a held bitmap and turns the mouse into a choice on it.
 * The setters store the colour's numbers and may move the marker, but the picture changes only in
 * Render. Clicks, drags on the plane and drags of the marker all end in PickAt, which updates the
 * numbers this plane governs and passes all three to the pick handler. PickAt does not repaint;
 * that is left to whoever handles the pick. Marker positions are screen coordinates of its corner,
 * so the drag limits have to follow each move of the plane.
 */
#include "screens/player/CoordinatePlaneWnd.h"

#include "engine/core/Log.h"
#include "engine/gfx/DDResultText.h"
#include "engine/gfx/HsvTables.h"
#include "engine/gfx/SurfaceLock.h"
#include "ui/WndHelpers.h"
#include "ui/widgets/DragStretchWnd.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kMarkerSkin = "InterfaceIcons";
constexpr int32_t kSquareMarkerSize = 16;
constexpr int32_t kStripMarkerWidth = 64;
constexpr int32_t kMarkerHeight = 16;
constexpr int32_t kSquareMarkerFrame = 0;
constexpr int32_t kStripMarkerFrame = 3;
// The strip's marker stays in this one column, relative to the strip.
constexpr int32_t kStripMarkerColumn = -15;
constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

CoordinatePlaneWnd::CoordinatePlaneWnd(Kind kind, int32_t x, int32_t y, int32_t width, int32_t height)
    : BitmapHolder(width, height), StretchWnd(x, y, width, height, "", &heldBitmap), kind_(kind)
{
    const bool square = kind == kSquare;
    auto marker = std::make_unique<DragStretchWnd>(0, 0, square ? kSquareMarkerSize : kStripMarkerWidth, kMarkerHeight, kMarkerSkin);
    marker->SetFrame(square ? kSquareMarkerFrame : kStripMarkerFrame);
    // Presses on the marker reach the plane too, and so does the pointer moving over it.
    marker->SetSwallowsClicks(false, false);
    marker->SetStopsHover(false);
    marker_.Reset(std::move(marker));
    // The limits have to be set before MarkerCornerFor, which clamps to them. The marker starts at
    // the plane's top-left corner.
    UpdateMarkerBounds();
    int32_t markerX = 0, markerY = 0;
    MarkerCornerFor(x, y, markerX, markerY);
    marker_->MoveTo(markerX, markerY, false, true);
}

CoordinatePlaneWnd::~CoordinatePlaneWnd() = default;

ColorPlaneMath::PlaneRect CoordinatePlaneWnd::Plane() const
{
    return ColorPlaneMath::PlaneRect{GetX(), GetY(), GetWidth(), GetHeight()};
}

// On the square the limits are the plane's rectangle shifted by the marker's offset. On the strip
// they are one pixel wide, so the marker can only slide up and down.
void CoordinatePlaneWnd::UpdateMarkerBounds()
{
    if (!marker_)
        return;
    const int32_t x = GetX(), y = GetY();
    const int32_t top = y + ColorPlaneMath::kMarkerDy;
    if (kind_ == kSquare) {
        const int32_t left = x + ColorPlaneMath::kSquareMarkerDx;
        marker_->SetDragBounds(left, top, left + GetWidth(), top + GetHeight());
    } else {
        const int32_t column = x + kStripMarkerColumn;
        marker_->SetDragBounds(column, top, column + 1, top + GetHeight());
    }
}

// Turns a pointer position into the corner of a marker pointing there, held within the drag
// limits. On the strip the offset of -16 is pulled to the fixed column at -15.
void CoordinatePlaneWnd::MarkerCornerFor(int32_t x, int32_t y, int32_t& markerX, int32_t& markerY) const
{
    markerX = x + (kind_ == kSquare ? ColorPlaneMath::kSquareMarkerDx : ColorPlaneMath::kStripMarkerDx);
    markerY = y + ColorPlaneMath::kMarkerDy;
    if (marker_)
        marker_->ClampToDragBounds(markerX, markerY);
}

// Goes through MoveBy so that the marker and its limits follow in this case too.
void CoordinatePlaneWnd::MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren)
{
    MoveBy(x - GetX(), y - GetY(), invalidate, withChildren);
}

void CoordinatePlaneWnd::MoveBy(int32_t dx, int32_t dy, bool invalidate, bool withChildren)
{
    // An attached marker is moved by the base class along with the other children; moving it here
    // as well would shift it twice.
    const bool markerIsChild = marker_ && GetChildren().count(marker_.get()) != 0;
    StretchWnd::MoveBy(dx, dy, invalidate, withChildren);
    // Before it is attached the marker is no child yet, but it belongs to the plane all the same.
    if (marker_ && !markerIsChild && withChildren)
        marker_->MoveBy(dx, dy, invalidate, true);
    UpdateMarkerBounds();
}

void CoordinatePlaneWnd::OnAttached()
{
    StretchWnd::OnAttached();
    marker_.Attach(*this);
}

void CoordinatePlaneWnd::OnChildClosed(Wnd* child)
{
    marker_.Forget(child);
}

// Each setter moves the marker only where its number decides the position: hue on the strip,
// saturation and value on the square. On the other kind it affects just the picture.
void CoordinatePlaneWnd::SetHue(int32_t hue, bool moveMarker)
{
    hue_ = std::clamp(hue, 0, 360);
    if (moveMarker && kind_ == kStrip)
        PlaceMarker();
}

void CoordinatePlaneWnd::SetSaturation(int32_t saturation, bool moveMarker)
{
    saturation_ = std::clamp(saturation, 0, 100);
    if (moveMarker && kind_ == kSquare)
        PlaceMarker();
}

void CoordinatePlaneWnd::SetValue(int32_t value, bool moveMarker)
{
    value_ = std::clamp(value, 0, 100);
    if (moveMarker && kind_ == kSquare)
        PlaceMarker();
}

void CoordinatePlaneWnd::PlaceMarker()
{
    if (!marker_)
        return;
    const ColorPlaneMath::PlaneRect plane = Plane();
    int32_t x = plane.x + ColorPlaneMath::kStripMarkerDx, y = 0;
    if (kind_ == kSquare)
        ColorPlaneMath::SquareMarker(plane, std::max(saturation_, 0), std::max(value_, 0), x, y);
    else
        y = ColorPlaneMath::StripMarkerY(plane, std::max(hue_, 0));
    marker_->ClampToDragBounds(x, y);
    marker_->MoveTo(x, y, true, true);
}

// When painting fails, the sprite made from the last picture is left as it was.
void CoordinatePlaneWnd::Render()
{
    if (!Paint())
        return;
    // The stretched copy on screen is made from the picture, which must be unlocked by now.
    RebuildSprite();
    Invalidate();
}

bool CoordinatePlaneWnd::Paint()
{
    Brisk::Bitmap& bitmap = heldBitmap;
    // Gives a defined colour to whatever the loops below do not reach, as when the bitmap is
    // larger than the window.
    bitmap.Fill(kUnpainted);
    Brisk::SurfaceLock lock(bitmap.GetSurface(), Brisk::SurfaceLock::kSource);
    if (!lock.Ok()) {
        Brisk::AppendLogString("debug.log", std::string("Colour plane not drawn: ").append(Brisk::DDErrorText(static_cast<uint32_t>(lock.Result()))), true,
                               true);
        return false;
    }
    // Writing stays within both the bitmap and the window, while the colour scale below uses the
    // window's size alone.
    const int32_t width = std::min(lock.Width(), GetWidth());
    const int32_t height = std::min(lock.Height(), GetHeight());
    if (kind_ == kStrip) {
        for (int32_t row = 0; row < height; ++row)
            std::fill(lock.Row(row), lock.Row(row) + width,
                      kOpaque | Brisk::HSVToRGB(ColorPlaneMath::StripHue(row, GetHeight()), saturation_, value_));
        return true;
    }
    // A row of the square holds at most one colour per saturation step: each is looked
    // up once a row, and the columns take theirs, the same colours a lookup per pixel
    // gives.
    std::vector<uint8_t> columnSaturation(static_cast<size_t>(std::max(width, 0)));
    // The result is at most 100, so it fits a byte and is a valid index into the 101 row colours.
    for (int32_t column = 0; column < width; ++column)
        columnSaturation[size_t(column)] = static_cast<uint8_t>(ColorPlaneMath::SquareSaturation(column, GetWidth()));
    std::array<uint32_t, 101> rowColours {};
    for (int32_t row = 0; row < height; ++row) {
        // Rows run from full value to black: at height 360 row 0 gives 100 and row 359 gives 100 -
        // 100 = 0.
        const int32_t value = ColorPlaneMath::SquareValue(row, GetHeight());
        for (int32_t saturation = 0; saturation <= 100; ++saturation)
            rowColours[size_t(saturation)] = kOpaque | Brisk::HSVToRGB(hue_, saturation, value);
        uint32_t* pixels = lock.Row(row);
        for (int32_t column = 0; column < width; ++column)
            pixels[column] = rowColours[columnSaturation[size_t(column)]];
    }
    return true;
}

// Takes the marker's corner, not the pointer. The setters clamp what the arithmetic overshoots: a
// marker at the very top of the square gives value 101, stored as 100. The marker is not moved,
// since the callers deal with it.
void CoordinatePlaneWnd::PickAt(int32_t markerX, int32_t markerY)
{
    const ColorPlaneMath::PlaneRect plane = Plane();
    if (kind_ == kSquare) {
        int32_t saturation = 0, value = 0;
        ColorPlaneMath::SquarePick(plane, markerX, markerY, saturation, value);
        SetSaturation(saturation, false);
        SetValue(value, false);
    } else {
        SetHue(ColorPlaneMath::StripPick(plane, markerY), false);
    }
    if (pickHandler_)
        pickHandler_(hue_, saturation_, value_);
}

void CoordinatePlaneWnd::PickAtPoint(int32_t x, int32_t y)
{
    int32_t markerX = 0, markerY = 0;
    MarkerCornerFor(x, y, markerX, markerY);
    if (marker_)
        marker_->MoveTo(markerX, markerY, true, true);
    PickAt(markerX, markerY);
}

bool CoordinatePlaneWnd::OnLButtonDown(int32_t x, int32_t y)
{
    // Remembers that the press began on the visible plane, as only such a press may pick on
    // release.
    pressBeganInside_ = HitTest(x, y) && !IsHidden();
    return StretchWnd::OnLButtonDown(x, y);
}

bool CoordinatePlaneWnd::OnLButtonUp(int32_t x, int32_t y)
{
    // The flag is cleared before anything else runs, so one press picks once. A release outside
    // the plane still picks, at the nearest place the limits allow.
    const bool pressed = pressBeganInside_;
    pressBeganInside_ = false;
    StretchWnd::OnLButtonUp(x, y);
    if (pressed)
        PickAtPoint(x, y);
    return pressed;
}

// Uses the pointer's position and ignores the deltas, so no error builds up over a long drag. The
// colour follows at once, while the marker is moved on release by PickAtPoint.
bool CoordinatePlaneWnd::OnDrag(int32_t /*dx*/, int32_t /*dy*/)
{
    if (!IsDragging())
        return false;
    int32_t markerX = 0, markerY = 0;
    MarkerCornerFor(GetLastPointerX(), GetLastPointerY(), markerX, markerY);
    PickAt(markerX, markerY);
    return true;
}

void CoordinatePlaneWnd::OnDragStart()
{
    // The moves and the release of a drag that leaves the plane still come here.
    SetCapture();
}

void CoordinatePlaneWnd::OnDragEnd()
{
    ReleaseCapture();
}

// The marker reports its own corner, already moved, so it goes to PickAt without the pointer
// offset.
bool CoordinatePlaneWnd::OnChildDragMove(int32_t /*sender*/, int32_t x, int32_t y)
{
    PickAt(x, y);
    return true;
}

bool CoordinatePlaneWnd::OnChildDragEnd(int32_t /*sender*/, int32_t x, int32_t y)
{
    // The marker held the mouse, so the plane's own press ends here.
    pressBeganInside_ = false;
    // The base version ends the plane's press without the pick that this class's own release
    // handler may add; the marker's final corner is picked below instead.
    StretchWnd::OnLButtonUp(x, y);
    PickAt(x, y);
    return true;
}
