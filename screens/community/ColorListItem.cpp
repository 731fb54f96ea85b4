#include "screens/community/ColorListItem.h"

#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/Bitmap.h"
#include "platform/Surface.h"
#include "screens/community/CorpTeamColors.h"
#include "ui/WndHelpers.h"

namespace {

constexpr uint32_t kColorListItemKeyColor = 0xFFFF00FFu;

void FillBox(Brisk::Bitmap& bitmap, const Brisk::Rect& box, uint32_t colour)
{
    if (Platform::Surface* surface = bitmap.GetSurface())
        surface->Fill(box.left, box.top, box.Width(), box.Height(), colour);
}

// The edge box is one pixel wider and taller than the colour, which leaves the dark
// edge on the right and at the bottom.
std::unique_ptr<Brisk::Bitmap> MakeSwatch(int32_t paletteIndex)
{
    auto swatch = std::make_unique<Brisk::Bitmap>();
    swatch->CreateSurface(ColorListItem::kWidth, ColorListItem::kHeight, Brisk::SurfaceOptions { .systemMemory = true });
    swatch->Fill(kColorListItemKeyColor);
    FillBox(*swatch, Brisk::Rect { 2, 1, 58, 9 }, ColorListItem::kEdgeColor);
    FillBox(*swatch, Brisk::Rect { 2, 1, 57, 8 }, CorpTeamColors::CorpTeamPixel(paletteIndex));
    return swatch;
}

} // namespace

ColorListItem::ColorListItem(int32_t paletteIndex)
    : Wnd(0, 0, kWidth, kHeight, -1.0)
    , paletteIndex_(paletteIndex)
    , highlight_(std::make_unique<Brisk::StretchSprite>(kWidth, kHeight))
    , swatch_(std::make_unique<Brisk::Sprite>(false))
{
    ApplyNamedSprite(*highlight_, kHighlightSkin);
    highlight_->SetRect(Brisk::Rect { 0, 0, kWidth, kHeight });
    swatch_->AddFrame(MakeSwatch(paletteIndex).release(), false);
    SetX(0);
    SetY(0);
}

ColorListItem::~ColorListItem() = default;

Brisk::Bitmap* ColorListItem::GetSwatch() const
{
    return swatch_->GetFrame(0);
}

void ColorListItem::PostDraw()
{
    highlight_->PostDraw();
    swatch_->PostDraw();
}

void ColorListItem::Draw(const Brisk::Rect& clip)
{
    highlight_->Draw(clip);
    swatch_->Draw(clip);
}

void ColorListItem::SetX(int32_t x)
{
    Wnd::SetX(x);
    highlight_->SetX(x);
    swatch_->SetX(x);
}

void ColorListItem::SetY(int32_t y)
{
    Wnd::SetY(y);
    highlight_->SetY(y);
    swatch_->SetY(y + 1);
}

void ColorListItem::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    highlight_->SetDrawList(list);
    swatch_->SetDrawList(list);
}

void ColorListItem::SetHighlighted(bool on)
{
    highlight_->SetFrame(on ? 1 : 0);
    // Redraws the row when the state changes.
    Wnd::SetHighlighted(on);
}
