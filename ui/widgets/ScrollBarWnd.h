#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <string>

class ButtonWnd;
class StretchWnd;
class ThumbButtonWnd;

// The scroll bar of the toolkit: a track along the bar, an arrow button at each end
// (repeating while held) and a draggable thumb. It keeps a position between 0 and a
// maximum in its owner's units (a list counts pixels, one step a row), moves the
// thumb to match and tells the parent through OnScroll(its id, position / (maximum +
// 1), vertical) whenever the player moved it: thumb drags, track clicks, arrows, the
// wheel and the scroll keys. What the owner sets (SetRange, SetFraction, Home, End)
// is not reported back.
//
// Out-of-range positions are limited, never refused; a negative maximum is kept as 0,
// and a maximum of 0 sends no notices. A bar shorter than its two arrows hides them
// and keeps twice the arrow size. The four parts are attached as its children and
// belong to the draw list from then on; parts of a bar that was never attached go
// with the bar.
class ScrollBarWnd : public Wnd {
public:
    // The skins of one bar: track, thumb, first (up or left) and second arrow.
    struct Skins{
        std::string track;
        std::string thumb;
        std::string firstArrow;
        std::string secondArrow;
    };
    static Skins BlueVertical();

    // What a bar is made from: its box, its skins, the length of each arrow along the
    // bar, how far the thumb stands in from the bar's side, and its direction.
    struct Params {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        Skins skins;
        int32_t arrowSize = 0;
        int32_t thumbInset = 0;
        bool horizontal = false;
    };

    explicit ScrollBarWnd(const Params& params);
    ~ScrollBarWnd() override;

    // --- window
    using Wnd::MoveTo;
    void SetHeight(int32_t height) override;
    void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnMouseWheel(int32_t delta) override;
    bool OnKeyDown(int32_t key) override;
    bool OnCommand(int32_t sender) override;
    void RestoreSurfaces() override;
    void OnAttached() override;
    float GetScrollFraction() const override;

    // --- range and position
    void ResetState();
    // -1 without a step; else the maximum (flag set) or the content size in steps.
    int32_t GetStepCount(bool ofMaximum) const;
    // `count` items of `step` units, `visible` of them shown at once.
    void SetRange(int32_t count, int32_t visible, int32_t step, bool toEnd);
    void SetMaximum(int32_t value, bool toEnd);
    void SetContentSize(int32_t size);
    int32_t GetThumbLength() const;
    int32_t GetMaximum() const { return maximum_; }
    int32_t GetMaximumSteps() const { return step_ != 0 ? maximum_ / step_ : 0; }
    void SetPosition(int32_t value, bool notify);
    void SetFraction(float fraction, bool notify);
    int32_t GetPosition() const { return position_; }
    int32_t GetContentSize() const { return contentSize_; }
    int32_t GetStep() const { return step_; }
    void SetPageSize(int32_t size) { pageSize_ = size; }
    int32_t GetPageSize() const { return pageSize_; }
    // Content size / page size (page at least 1), at least 1.
    int32_t GetPageCount() const;
    void UpdateThumbSize();
    // A drag of the thumb by (dx, dy) or to a point; with `notify` the position follows the thumb.
    void ThumbDraggedTo(int32_t dx, int32_t dy, bool notify);
    void ThumbDraggedToAbs(int32_t x, int32_t y, bool notify);
    // Moves by a page less one step, so a step of the old page stays in view.
    void PageBy(bool forward);
    void StepBy(int32_t steps);
    void ScrollToStart() { SetFraction(0.0f, false); }
    void ScrollToEnd() { SetFraction(1.0f, false); }
    int32_t GetBarHeight() const { return GetHeight(); }
    int32_t GetTrackHeight() const;
    int32_t GetTrackWidth() const;
    bool IsAtEnd() const { return maximum_ - position_ < 2; }
    bool IsAtStart() const { return position_ <= 0; }
    void SetPartsHidden(bool hidden);

    // --- owner's settings
    // The area in which the wheel acts: for a vertical bar the owner's area plus the bar beside it.
    void SetHitRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetWheelDisabled(bool on) { wheelDisabled_ = on; }
    void SetWheelFactor(double factor) { wheelFactor_ = factor; }
    void SetArrowKeys(bool on) { arrowKeys_ = on; }
    // Lays the bar out again at a new place and length.
    void PlaceParts(int32_t x, int32_t y, int32_t length);
    bool IsHorizontal() const { return horizontal_; }

    ButtonWnd* GetFirstArrow() const { return firstArrow_; }
    ButtonWnd* GetSecondArrow() const { return secondArrow_; }
    ThumbButtonWnd* GetThumb() const { return thumb_; }
    StretchWnd* GetTrack() const { return track_; }

private:
    void Notify();
    int32_t TrackLength() const { return horizontal_ ? GetTrackWidth() : GetTrackHeight(); }

    int32_t step_ = 20;
    int32_t position_ = 0;
    int32_t maximum_ = 0;
    int32_t contentSize_ = 1;
    int32_t thumbInset_ = 0;
    int32_t pageSize_ = 0;
    int32_t arrowSize_ = 0;
    ButtonWnd* firstArrow_ = nullptr;
    ButtonWnd* secondArrow_ = nullptr;
    ThumbButtonWnd* thumb_ = nullptr;
    StretchWnd* track_ = nullptr;
    bool attached_ = false;  // from then on the draw list owns the parts
    bool horizontal_ = false;
    bool wheelDisabled_ = false;
    double wheelFactor_ = 1.0;
    uint32_t lastWheelTime_ = 0;
    bool arrowKeys_ = true;
    bool hitRectSet_ = false;
    Brisk::Rect hitRect_{0, 0, 0, 0};
};
