/*
 * Sizes and places the hint box once, in the constructor, then draws it as an optional fill with
 * the text sprite over it. The sprite keeps a position of its own in the same coordinates as the
 * box, so the constructor and MoveTo must both hold it kInset pixels inside the edges.
 */
#include "hud/chat/TooltipWnd.h"

#include "engine/gfx/ColorMath.h"
#include "hud/chat/ChatDrawing.h"
#include "ui/text/RichTextSprite.h"

namespace {

constexpr int32_t kInset = 3;
constexpr uint32_t kTooltipWndMagenta = 0xFF00FF;
constexpr uint32_t kTooltipWndTextColor = Brisk::RgbColor(176, 180, 192);

}  // namespace

// The subtraction has to be signed, since lengths 117 to 124 make it negative. Length 142 gives 17
// / 17 = 1 step, so 91 pixels.
int32_t TooltipWnd::HeightFor(size_t length)
{
    if (length <= 116)
        return 75;
    // Truncated towards zero, so lengths up to 141 keep the short box.
    const int64_t steps = (static_cast<int64_t>(length) - 125) / 17;
    return static_cast<int32_t>(75 + 16 * steps);
}

TooltipWnd::TooltipWnd(int32_t x, int32_t y, const std::string& text, bool opaque, int32_t screenWidth, int32_t screenHeight)
    : opaque_(opaque)
{
    // The height is measured without the colour tag added below. On a 1024 x 768 screen a short
    // hint at (800, 700) lands at (774, 693).
    const int32_t height = HeightFor(text.size());
    if (x + kWidth >= screenWidth)
        x = screenWidth - kWidth;
    y += 15;
    if (y + height >= screenHeight)
        y = screenHeight - height;
    // These checks come last, so on a screen smaller than the box its top left corner stays
    // visible.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    SetX(x);
    SetY(y);
    SetWidth(kWidth);
    SetHeight(height);
    text_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {.x = x + kInset,
                                                                   .y = y + kInset,
                                                                   .width = kWidth - 2 * kInset,
                                                                   .height = height - 2 * kInset,
                                                                   .fontName = "vt100",
                                                                   .fontSize = 14,
                                                                   .color = kTooltipWndTextColor,
                                                                   .keyColor = kTooltipWndMagenta,
                                                                   .systemMemory = true});
    text_->AddText("~{yellow}~" + text, 0, false, false, 65535, false, true);
    text_->RenderText();
    SetZ(kOwnZ, false);
}

// Defined here because the header only forward-declares RichTextSprite, and unique_ptr needs the
// complete type to delete it.
TooltipWnd::~TooltipWnd() = default;

void TooltipWnd::PostDraw()
{
    if (opaque_)
        ChatDrawing::FillRect(GetRect(), kOpaqueFill);
    text_->PostDraw();
}

void TooltipWnd::Draw(const Brisk::Rect& clip)
{
    text_->Draw(clip);
}

void TooltipWnd::MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren)
{
    Wnd::MoveTo(x, y, invalidate, withChildren);
    text_->MoveTo(x + kInset, y + kInset, invalidate, true);
}
