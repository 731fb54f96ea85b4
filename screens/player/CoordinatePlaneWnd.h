#pragma once

#include "screens/player/BitmapHolder.h"
#include "screens/player/ColorPlaneMath.h"
#include "ui/ChildPart.h"
#include "ui/widgets/StretchWnd.h"

#include <cstdint>
#include <functional>

class DragStretchWnd;

// One of the colour picker's planes: the saturation/value square or the hue strip
// (ColorPlaneMath has their geometry), drawn into a picture of the plane's own size,
// with a marker the player drags. A click or a release of a press that began on the
// plane (inside it or not) puts the marker's centre there; dragging the plane itself
// picks the colour under the pointer at each move and puts the marker there at the
// release. Every pick hands the plane's hue, saturation and value to the pick
// handler; the marker always stays within the plane.
//
// A picture that cannot be locked is left as it was for that render, and the failure
// written to "debug.log". Without a pick handler a pick only moves the plane's own
// colour.
class CoordinatePlaneWnd : private BitmapHolder, public StretchWnd {
public:
    enum Kind : int32_t { kSquare = 1, kStrip = 2 };
    using PickHandler = std::function<void(int32_t hue, int32_t saturation, int32_t value)>;

    static constexpr uint32_t kUnpainted = 0xFF00FF;
    static constexpr int32_t kDragThreshold = 4;

    CoordinatePlaneWnd(Kind kind, int32_t x, int32_t y, int32_t width, int32_t height);
    ~CoordinatePlaneWnd() override;

    // --- window
    using StretchWnd::MoveBy;
    using StretchWnd::MoveTo;
    // The marker and its bounds move with the plane.
    void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren) override;
    void MoveBy(int32_t dx, int32_t dy, bool invalidate, bool withChildren) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnChildDragMove(int32_t sender, int32_t x, int32_t y) override;
    bool OnChildDragEnd(int32_t sender, int32_t x, int32_t y) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override { return true; }
    bool OnDrag(int32_t dx, int32_t dy) override;
    void OnDragStart() override;
    void OnDragEnd() override;

    // --- colour
    void SetPickHandler(PickHandler handler) { pickHandler_ = std::move(handler); }
    // Clamped to 0-360 and 0-100; the marker follows when asked.
    void SetHue(int32_t hue, bool moveMarker);
    void SetSaturation(int32_t saturation, bool moveMarker);
    void SetValue(int32_t value, bool moveMarker);
    // -1 until first set.
    int32_t GetHue() const { return hue_; }
    int32_t GetSaturation() const { return saturation_; }
    int32_t GetValue() const { return value_; }
    // Draws the plane for its current colour.
    void Render();
    // Takes the colour a marker with its corner at (x, y) points at and tells the
    // pick handler.
    void PickAt(int32_t markerX, int32_t markerY);

    Kind GetKind() const { return kind_; }
    DragStretchWnd* GetMarker() const { return marker_.get(); }
    const Brisk::Bitmap& GetPlaneBitmap() const { return heldBitmap; }
    Brisk::Bitmap& GetPlaneBitmap() { return heldBitmap; }

private:
    ColorPlaneMath::PlaneRect Plane() const;
    // Writes the plane's pixels into its picture; false when the picture cannot be locked.
    bool Paint();
    // The marker's corner for the point (x, y), within its bounds.
    void MarkerCornerFor(int32_t x, int32_t y, int32_t& markerX, int32_t& markerY) const;
    void PlaceMarker();
    void UpdateMarkerBounds();
    // Puts the marker's centre at (x, y), within its bounds, and picks there.
    void PickAtPoint(int32_t x, int32_t y);

    Kind kind_;
    int32_t hue_ = -1, saturation_ = -1, value_ = -1;
    ChildPart<DragStretchWnd> marker_;
    bool pressBeganInside_ = false;
    PickHandler pickHandler_;
};
