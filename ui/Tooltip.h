#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Wnd;

// The delayed hint of a window (Wnd::SetTooltip). It decides when the hint shows and
// when it goes; the client shows the hint window itself (TooltipHost). The hint shows
// once the pointer has rested over its window for more than two seconds since it
// entered and since the last click there, near the pointer (20 pixels right of and
// below it, unless a coordinate is fixed), and goes when the pointer leaves, the
// window is hidden or closed, or after two minutes. Texts are cut to 511 characters.
// With the player's option off, without a host or a window manager, or over a hidden
// window it never shows.
class Tooltip {
public:
    static constexpr size_t kMostChars = 511;
    static constexpr int32_t kDelayMs = 2000;
    static constexpr int32_t kShownMs = 120000;
    // The pointer counts as resting from 501 to 4,999 ms after it last moved.
    static constexpr int32_t kRestStartsMs = 500;
    static constexpr int32_t kRestEndsMs = 5000;

    Tooltip(const std::string& text, Wnd* owner, std::optional<int32_t> fixedX, std::optional<int32_t> fixedY);
    virtual ~Tooltip() = default;

    virtual void SetText(const std::string& text);
    virtual std::string GetText() const { return text_; }
    virtual void Hide();
    virtual bool OnPointerEnter(int32_t x, int32_t y);
    virtual bool OnPointerLeave(int32_t x, int32_t y);
    virtual bool OnPointerUp(int32_t x, int32_t y);
    // Shows or hides the hint as the times say; the owner's Tick runs it.
    virtual void Tick();
    // How long Tick may be left out before it shows or hides the hint: the time left
    // of the delays while the hint waits, of its two minutes while it shows; never
    // when only the pointer or a call can bring it (it rested five seconds or more,
    // the hint is off, the pointer is away from the window).
    virtual double NextTickDueIn() const;
    virtual bool IsPending() const { return pending_; }

    bool IsShown() const { return shown_; }
    void SetDisplayFlag(uint8_t flag) { displayFlag_ = flag; }
    uint8_t GetDisplayFlag() const { return displayFlag_; }
    void SetOffset(int32_t x, int32_t y) { offsetX_ = x, offsetY_ = y; }

private:
    // Every condition for showing, apart from the pending state.
    bool MayShow(int32_t mouseX, int32_t mouseY) const;

    std::string text_;
    bool pending_ = false;
    uint32_t enterTime_ = 0;
    uint32_t clickTime_ = 0;
    Wnd* owner_;
    uint8_t displayFlag_ = 0;
    bool shown_ = false;
    uint32_t shownTime_ = 0;
    int32_t offsetX_ = 20, offsetY_ = 20;
    std::optional<int32_t> fixedX_, fixedY_;
};
