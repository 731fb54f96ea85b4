/*
 * Wraps one text sprite in a window: the sprite holds the text and its style and does the
 * rendering, while the window supplies position and clip. A new text goes to the sprite first and
 * then invalidates the window. The style setters only hand their value to the sprite and do not
 * invalidate the window themselves.
 */
#include "ui/text/TextWnd.h"

#include "engine/draw/TextSprite.h"

TextWnd::TextWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, const TextWndStyle& style)
    : Wnd(x, y, width, height, -1.0)
    , sprite_(std::make_unique<Brisk::TextSprite>(x, y, width, height, text, style.fontName, style.fontHeight, style.textColor,
                                                  style.alignment, style.shadowDepth, style.weight, style.password, style.fontWidth,
                                                  style.systemMemory, style.antialiased, style.dropFont, false))
{
    SetClaimsPointer(false);
    SetSwallowsClicks(false, false);
    SetStopsHover(false);
}

TextWnd::~TextWnd() = default;

void TextWnd::PostDraw()
{
    sprite_->PostDraw();
}

void TextWnd::Draw(const Brisk::Rect& clip)
{
    // The sprite has its own position, so it is brought to the window's before each draw; a moved
    // window would otherwise leave its text behind.
    sprite_->MoveTo(GetX(), GetY(), false);
    sprite_->Draw(clip);
}

void TextWnd::SetClipRect(const Brisk::Rect& clip)
{
    Wnd::SetClipRect(clip);
    sprite_->SetClipRect(clip);
}

bool TextWnd::IsSingleLine() const
{
    return sprite_->IsSingleLine();
}

void TextWnd::SetSingleLine(bool on)
{
    sprite_->SetSingleLine(on);
}

void TextWnd::SetText(const std::string& text, bool force)
{
    sprite_->SetText(text, force);
    Invalidate();
}

void TextWnd::RenderText(Platform::Surface* target, const Brisk::Rect* rect)
{
    sprite_->Render(target, rect);
}

void TextWnd::SetHiddenWithSprite(bool hidden)
{
    SetHidden(hidden, true);
    sprite_->SetHidden(hidden);
}

int32_t TextWnd::GetTextWidth() const
{
    return sprite_->GetMeasuredWidth();
}

int32_t TextWnd::GetTextHeight() const
{
    return sprite_->GetMeasuredHeight();
}

void TextWnd::ReapplyText()
{
    // The text is the one the sprite already holds, so it must be forced to render again. The call
    // is virtual and reaches a subclass's SetText.
    SetText(sprite_->GetText(), true);
}

std::string TextWnd::GetText() const
{
    // A longer text comes back cut to kMostTextChars.
    return sprite_->CopyText(kMostTextChars);
}

void TextWnd::SetFontWeight(int32_t weight)
{
    sprite_->SetWeight(weight);
}

void TextWnd::SetTextColor(uint32_t colour)
{
    sprite_->SetTextColor(colour);
}

void TextWnd::SetFontSize(int32_t height)
{
    sprite_->SetFontHeight(height);
}

void TextWnd::SetFontScaling(bool on)
{
    sprite_->SetScaleFont(on);
}
