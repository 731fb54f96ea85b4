/*
 * Shows one sprite and keeps its place and draw list equal to the window's by passing the setters'
 * calls on to it. The sprite comes from the bitmap constructor, from EnsureSprite or, failing
 * both, from OnAttached, so methods that can run earlier test for it first.
 */
#include "ui/widgets/SpriteWnd.h"

#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "ui/WndHelpers.h"

SpriteWnd::SpriteWnd(int32_t x, int32_t y, int32_t width, int32_t height, std::unique_ptr<Brisk::Bitmap> bitmap)
    : Wnd(x, y, width, height, -1.0), sprite_(std::make_unique<Brisk::Sprite>(false))
{
    InitFlags();
    sprite_->AddFrame(bitmap.release(), false);
    sprite_->MoveTo(x, y, false);
}

SpriteWnd::SpriteWnd()
{
    InitFlags();
}

SpriteWnd::~SpriteWnd() = default;

void SpriteWnd::InitFlags()
{
    SetClaimsPointer(false);
    SetSwallowsClicks(false, false);
}

void SpriteWnd::EnsureSprite()
{
    if (!sprite_) {
        sprite_ = std::make_unique<Brisk::Sprite>(false);
        // Moves made while there was no sprite reached only the window, so the new sprite takes
        // its place and draw list from there.
        sprite_->MoveTo(GetX(), GetY(), false);
        sprite_->SetDrawList(GetDrawList());
    }
}

void SpriteWnd::PostDraw()
{
    if (sprite_)
        sprite_->PostDraw();
}

void SpriteWnd::Draw(const Brisk::Rect& clip)
{
    if (sprite_)
        sprite_->Draw(clip);
}

void SpriteWnd::SetX(int32_t x)
{
    if (sprite_)
        sprite_->SetX(x);
    Wnd::SetX(x);
}

void SpriteWnd::SetY(int32_t y)
{
    if (sprite_)
        sprite_->SetY(y);
    Wnd::SetY(y);
}

void SpriteWnd::MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren)
{
    if (sprite_)
        sprite_->MoveTo(x, y, invalidate);
    Wnd::MoveTo(x, y, invalidate, withChildren);
}

void SpriteWnd::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    if (sprite_)
        sprite_->SetDrawList(list);
}

void SpriteWnd::OnAttached()
{
    // A sprite made beforehand keeps the named one from being loaded, and a name set while a
    // sprite exists changes nothing here.
    if (!sprite_) {
        sprite_ = std::make_unique<Brisk::Sprite>(true);
        ApplyNamedSprite(*sprite_, spriteName_);
        sprite_->SetDrawList(GetDrawList());
    }
    // Width and height are filled from the sprite separately: a window of 0 by 20 keeps its 20.
    if (GetWidth() < 1)
        SetWidth(sprite_->GetWidth());
    if (GetHeight() < 1)
        SetHeight(sprite_->GetHeight());
    sprite_->MoveTo(GetX(), GetY(), false);
}

void SpriteWnd::SetLayer(int32_t z)
{
    if (sprite_)
        sprite_->SetZ(z, false);
    SetZ(z, false);
}
