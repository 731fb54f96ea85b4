#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class SliderThumb;
class StretchWnd;

// The horizontal slider: a thin track with a thumb the player drags, clicks to, or
// moves with Left and Right while the slider is highlighted or under the pointer. Its
// value is where the thumb's centre lies across its width, from 0 up to just below 1
// (never 1). Every move goes to the parent as OnSliderChanged with the flags below;
// a slider without a parent moves and keeps its value but tells nobody.
//
// After it was used a slider looks "active" (its track's second frame) for two
// minutes of the toolkit's clock; a click on the thumb without a move switches that
// look off and on. A slider made not activatable never looks active. Requests beyond
// either end are held at that end and say so in the flags.
class SliderWnd : public Wnd {
public:
    // Notice flags; none means a drag step.
    static constexpr int32_t kFinal = 2;       // the thumb was released, or the slider clicked
    static constexpr int32_t kAtStart = 4;     // held at the left end
    static constexpr int32_t kAtEnd = 8;       // held at the right end
    static constexpr int32_t kKeyMove = 16;    // a Left or Right key moved the thumb
    static constexpr float kMostValue = 0.9999999f;
    static constexpr float kMostFraction = 0.999999f;
    static constexpr uint32_t kActiveMs = 120000;
    static constexpr int32_t kFixedThumbWidth = 47;
    static constexpr int32_t kFixedThumbHeight = 49;

    // What a slider is made from: its box, the thumb's and the track's skins, whether
    // the thumb grows with the width (otherwise it has the fixed size of the character
    // screens' arcade skin), and whether the slider can be made active.
    struct Params {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::string thumbSkin;
        std::string trackSkin;
        bool scaledThumb = false;
        bool activatable = false;
    };

    explicit SliderWnd(const Params& params);
    ~SliderWnd() override;

    // --- window
    void Tick(double seconds) override;
    // The end of its active look after a touch.
    double NextTickDueIn() const override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnKeyDown(int32_t key) override;
    // The thumb's release notice, and the pass-on of every notice to the parent.
    bool OnSliderChanged(int32_t sender, float value, int32_t flags) override;
    void OnAttached() override;

    // --- slider
    virtual bool OnTrackClick(int32_t& x, int32_t& y);
    // Switches the active look: off when it is on, else on from now.
    virtual bool TouchTimestamp();
    virtual bool IsVertical() const { return false; }
    virtual void SetFraction(float fraction) { MoveToFraction(fraction); }

    // Places the thumb for a fraction without a notice.
    void MoveToFraction(float fraction);
    // Puts the thumb's centre at x (y is not used) and notifies the parent.
    bool MoveThumbTo(int32_t x, int32_t y, int32_t flags);
    void SetValue(float value);
    float GetValue() const { return value_; }
    int32_t GetThumbRow() const;
    bool IsActive(bool useTimer) const;
    void SetActiveLook(bool active);
    // Highlighted itself, or inside a highlighted parent window.
    bool IsHighlightedForKeys() const;

    bool IsAtStart() const { return atStart_; }
    bool IsAtEnd() const { return atEnd_; }
    bool IsChanged() const { return changed_; }
    void SetForcedActive(bool on) { forcedActive_ = on; }
    void SetLimitToParent(bool on) { limitToParent_ = on; }
    void SetKeyStep(int32_t pixels) { keyStep_ = pixels; }
    SliderThumb* GetThumb() const { return thumb_; }
    StretchWnd* GetTrack() const { return track_; }

private:
    int32_t EdgeFlags() const { return (atStart_ ? kAtStart : 0) | (atEnd_ ? kAtEnd : 0); }
    void StartActive();

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<StretchWnd> ownTrack_;
    std::unique_ptr<SliderThumb> ownThumb_;
    StretchWnd* track_ = nullptr;
    SliderThumb* thumb_ = nullptr;
    float value_ = 0.0f;
    bool atStart_ = false;
    bool atEnd_ = false;
    bool activatable_;
    bool forcedActive_ = false;
    bool lastActive_ = false;
    // The toolkit's clock when the active look began; none while inactive.
    bool stamped_ = false;
    uint32_t activeStamp_ = 0;
    bool changed_ = false;
    bool limitToParent_ = true;
    int32_t keyStep_ = 1;
};
