/*
 * Keeps one stretch sprite in step with a window: position, size, draw list and clip rectangle go
 * to the base class first and then to the sprite. Positions lose the current frame's hot spot on
 * the way, so the skin has to be in place before SetX and SetY run. A change of either side refits
 * the sprite from the window's own width and height.
 */
#include "ui/widgets/StretchWnd.h"

#include "engine/draw/StretchSprite.h"
#include "engine/gfx/Bitmap.h"
#include "ui/WndHelpers.h"

StretchWnd::StretchWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName, Brisk::Bitmap* bitmap)
    : sprite_(std::make_unique<Brisk::StretchSprite>(width, height))
{
    // A bitmap wins over a skin name when both are given.
    if (bitmap)
        SetBitmap(bitmap);
    else if (!skinName.empty())
        ApplyNamedSprite(*sprite_, skinName);
    // A size of -1 is taken from the current frame: with a 64 x 20 frame, a width of -1 and a
    // height of 30 give a 64 x 30 window.
    if (const Brisk::Bitmap* frame = sprite_->GetCurrentBitmap()) {
        if (width == -1)
            width = frame->Width();
        if (height == -1)
            height = frame->Height();
    }
    // Calling the base setters directly avoids fitting the sprite while only one side is final;
    // FitSprite below runs once with both.
    Wnd::SetWidth(width);
    Wnd::SetHeight(height);
    SetX(x);
    SetY(y);
    FitSprite();
}

StretchWnd::~StretchWnd() = default;

int32_t StretchWnd::HotSpotX() const
{
    const Brisk::Bitmap* frame = sprite_->GetCurrentBitmap();
    return frame ? frame->HotSpotX() : 0;
}

int32_t StretchWnd::HotSpotY() const
{
    const Brisk::Bitmap* frame = sprite_->GetCurrentBitmap();
    return frame ? frame->HotSpotY() : 0;
}

void StretchWnd::FitSprite()
{
    sprite_->SetRect(Brisk::Rect{0, 0, GetWidth(), GetHeight()});
}

void StretchWnd::PostDraw()
{
    sprite_->PostDraw();
}

void StretchWnd::Draw(const Brisk::Rect& clip)
{
    sprite_->Draw(clip);
}

void StretchWnd::SetX(int32_t x)
{
    Wnd::SetX(x);
    // With x = 100 and a hot spot of 8 the sprite goes to 92, while the window keeps 100.
    sprite_->SetX(x - HotSpotX());
}

void StretchWnd::SetY(int32_t y)
{
    Wnd::SetY(y);
    sprite_->SetY(y - HotSpotY());
}

void StretchWnd::SetWidth(int32_t width)
{
    Wnd::SetWidth(width);
    FitSprite();
}

void StretchWnd::SetHeight(int32_t height)
{
    Wnd::SetHeight(height);
    FitSprite();
}

void StretchWnd::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    sprite_->SetDrawList(list);
}

bool StretchWnd::OnRButtonDown(int32_t x, int32_t y)
{
    if (!HitTest(x, y))
        return false;
    // A hit without a parent still counts as handled; with one, the parent's answer decides.
    Wnd* parent = GetParentWnd();
    return parent ? parent->OnChildRightClick(this, x, y) : true;
}

bool StretchWnd::OnRButtonUp(int32_t x, int32_t y)
{
    return OnRButtonDown(x, y);
}

void StretchWnd::RestoreSurfaces()
{
    sprite_->RestoreSurfaces();
    RebuildSprite();
}

void StretchWnd::OnAttached()
{
    // Size, draw list and position are all passed on again here, since the window's draw list may
    // have been unknown to the sprite until now.
    FitSprite();
    sprite_->SetDrawList(GetDrawList());
    sprite_->MoveTo(GetX() - HotSpotX(), GetY() - HotSpotY(), false);
}

void StretchWnd::SetClipRect(const Brisk::Rect& clip)
{
    Wnd::SetClipRect(clip);
    sprite_->SetClipRect(clip);
}

Brisk::Sprite* StretchWnd::GetSprite() const
{
    return sprite_.get();
}

void StretchWnd::SetLayer(int32_t z)
{
    SetZ(z, false);
    sprite_->SetZ(z, false);
}

void StretchWnd::SetBitmap(Brisk::Bitmap* bitmap)
{
    // The old frames go first, so the bitmap becomes the sprite's sole frame. It is marked shared
    // because the caller keeps ownership.
    sprite_->ClearFrames();
    sprite_->SetName("");
    sprite_->AddFrame(bitmap, false);
    sprite_->SetFramesShared(true);
    RebuildSprite();
    Invalidate();
}

Brisk::Bitmap* StretchWnd::GetBitmap() const
{
    return sprite_->GetCurrentBitmap();
}

int32_t StretchWnd::GetFrameCount() const
{
    return static_cast<int32_t>(sprite_->FrameCount());
}

void StretchWnd::SetFrame(int32_t index)
{
    sprite_->SetFrame(static_cast<uint32_t>(index));
}

void StretchWnd::SetSpriteRect(const Brisk::Rect& rect)
{
    // This lasts until the next SetWidth, SetHeight or OnAttached, which fit the sprite to the
    // window again.
    sprite_->SetRect(rect);
}

void StretchWnd::SetSpriteTint(uint8_t red, uint8_t green, uint8_t blue, int32_t mode)
{
    sprite_->SetTint(red, green, blue, 127);
    sprite_->SetTintMode(mode, 0);
    Invalidate();
}

void StretchWnd::RebuildSprite()
{
    sprite_->Rebuild();
}

const std::string& StretchWnd::GetSkinName() const
{
    return sprite_->GetName();
}
