#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class RichTextSprite;

// The small box of yellow text the client shows near the pointer when it rests on a
// control with a hint. Its height grows with the length of the text (markup counted),
// it is kept inside the screen (shifted left from the right edge, moved up from the
// bottom, never at a negative place) and an opaque one has a dark grey box behind the
// text. It owns its text. The text is the hint's own markup, coloured yellow.
class TooltipWnd : public Wnd {
public:
    static constexpr int32_t kWidth = 250;
    static constexpr int32_t kOwnZ = 2010005;
    static constexpr uint32_t kOpaqueFill = 0xFF404040;

    TooltipWnd(int32_t x, int32_t y, const std::string& text, bool opaque, int32_t screenWidth, int32_t screenHeight);
    ~TooltipWnd() override;

    // The box height for a text of `length` bytes, markup included.
    static int32_t HeightFor(size_t length);

    using Wnd::MoveTo;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren) override;
    void OnAttached() override {}

    bool IsOpaque() const { return opaque_; }
    RichTextSprite& Text() const { return *text_; }

private:
    std::unique_ptr<RichTextSprite> text_;
    bool opaque_ = false;
};
