/*
 * Builds a row from two sprites that share the window's position and draw list, the skin below and
 * the swatch above. Each setter updates the base window and then both sprites, so a change to one
 * of them has to reach the other too.
 */
#include "ui/widgets/SwatchListItem.h"

#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/Bitmap.h"
#include "ui/WndHelpers.h"

SwatchListItem::SwatchListItem(int32_t width, int32_t height, const std::string& skinName, std::unique_ptr<Brisk::Bitmap> swatch)
    : Wnd(0, 0, width, height, -1.0)
    , skin_(std::make_unique<Brisk::StretchSprite>(width, height))
    , swatch_(std::make_unique<Brisk::Sprite>(false))
{
    ApplyNamedSprite(*skin_, skinName);
    skin_->SetRect(Brisk::Rect { 0, 0, width, height });
    // The sprite takes the picture over from the unique_ptr, which is empty afterwards; GetSwatch
    // finds it again as frame 0.
    swatch_->AddFrame(swatch.release(), false);
    // Placing the row through its own setters also places both sprites, including the swatch's
    // offset of one pixel.
    SetX(0);
    SetY(0);
}

SwatchListItem::~SwatchListItem() = default;

Brisk::Bitmap* SwatchListItem::GetSwatch() const
{
    return swatch_->GetFrame(0);
}

void SwatchListItem::PostDraw()
{
    skin_->PostDraw();
    swatch_->PostDraw();
}

void SwatchListItem::Draw(const Brisk::Rect& clip)
{
    // The order matters: the skin drawn second would cover the swatch.
    skin_->Draw(clip);
    swatch_->Draw(clip);
}

void SwatchListItem::SetX(int32_t x)
{
    Wnd::SetX(x);
    skin_->SetX(x);
    swatch_->SetX(x);
}

void SwatchListItem::SetY(int32_t y)
{
    Wnd::SetY(y);
    skin_->SetY(y);
    swatch_->SetY(y + 1);
}

void SwatchListItem::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    skin_->SetDrawList(list);
    swatch_->SetDrawList(list);
}

void SwatchListItem::SetHighlighted(bool on)
{
    // The skin's frame is switched before the base call, so the redraw it causes shows the new
    // state.
    skin_->SetFrame(on ? 1 : 0);
    // Redraws the row when the state changes.
    Wnd::SetHighlighted(on);
}
