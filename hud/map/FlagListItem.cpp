#include "hud/map/FlagListItem.h"

#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/Bitmap.h"
#include "hud/map/GalaxyFlagColors.h"
#include "ui/WndHelpers.h"

namespace {

// The all-colours row's small flags: colours 1-4 on the top row, 5-7 below, each the
// top-left 17 x 17 of a flag drawn into a scratch picture shrunk to 8 x 8.
constexpr int kMiniFlagSide = 8;
constexpr int kMiniFlagSource = 17;
constexpr int kMiniFlagScratch = 32;
constexpr int kMiniFlagLeft[7] = {16, 25, 34, 43, 20, 29, 38};
constexpr int kMiniFlagTop[7] = {0, 0, 0, 0, 9, 9, 9};

// The flag blended in the colour at (x, y) over its shadow one pixel down and right.
void BlendFlagWithShadow(Brisk::Bitmap& flag, Brisk::Bitmap& onto, int x, int y, uint32_t rgb)
{
    flag.BlitBlended({.x = x + 1, .y = y + 1, .target = onto.GetSurface(), .blendMode = 5, .tint = FlagListItem::kShadowRgb});
    flag.BlitBlended({.x = x, .y = y, .target = onto.GetSurface(), .blendMode = 5, .tint = rgb});
}

std::unique_ptr<Brisk::Bitmap> NewKeyedPicture(int width, int height)
{
    auto picture = std::make_unique<Brisk::Bitmap>();
    picture->CreateSurface(width, height, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
    picture->Fill(FlagListItem::kKeyPixel);
    return picture;
}

}  // namespace

FlagListItem::FlagListItem(int color, const std::vector<uint32_t>& customColors, const Brisk::Sprite* icons)
    : Wnd(0, 0, kWidth, kHeight, -1.0), color_(color), background_(std::make_unique<Brisk::StretchSprite>(kWidth, kHeight)),
      swatch_(std::make_unique<Brisk::Sprite>(false))
{
    ApplyNamedSprite(*background_, kBackgroundSkin);
    background_->SetRect(Brisk::Rect{0, 0, kWidth, kHeight});
    std::unique_ptr<Brisk::Bitmap> swatch = NewKeyedPicture(kWidth, kHeight);
    PaintSwatch(*swatch, color, customColors, icons);
    swatch_->AddFrame(swatch.release(), false);
    SetData(color);
    SetKey(color);
    SetX(0);
    SetY(0);
}

FlagListItem::~FlagListItem() = default;

void FlagListItem::PaintSwatch(Brisk::Bitmap& swatch, int color, const std::vector<uint32_t>& customColors,
                               const Brisk::Sprite* icons)
{
    swatch.Fill(kKeyPixel);
    Brisk::Bitmap* flag = icons ? icons->GetFrame(kFlagFrame) : nullptr;
    if (!flag)
        return;
    if (color >= 1) {
        const uint32_t rgb = GalaxyFlagColors::Rgb(color, customColors);
        if (rgb != 0)
            BlendFlagWithShadow(*flag, swatch, 28, 0, rgb);
        return;
    }
    if (color != 0)
        return;
    for (int fixed = 1; fixed <= 7; ++fixed) {
        std::unique_ptr<Brisk::Bitmap> scratch = NewKeyedPicture(kMiniFlagScratch, kMiniFlagScratch);
        BlendFlagWithShadow(*flag, *scratch, 0, 0, GalaxyFlagColors::Rgb(fixed, customColors));
        const Brisk::Rect source{0, 0, kMiniFlagSource, kMiniFlagSource};
        Brisk::Rect cell{kMiniFlagLeft[fixed - 1], kMiniFlagTop[fixed - 1], kMiniFlagLeft[fixed - 1] + kMiniFlagSide,
                         kMiniFlagTop[fixed - 1] + kMiniFlagSide};
        scratch->BlitStretched(cell, swatch.GetSurface(), &source, nullptr, true, kKeyPixel);
    }
}

Brisk::Bitmap* FlagListItem::GetSwatch() const
{
    return swatch_->GetFrame(0);
}

void FlagListItem::PostDraw()
{
    background_->PostDraw();
    swatch_->PostDraw();
}

void FlagListItem::Draw(const Brisk::Rect& clip)
{
    background_->Draw(clip);
    swatch_->Draw(clip);
}

void FlagListItem::SetX(int32_t x)
{
    Wnd::SetX(x);
    background_->SetX(x);
    swatch_->SetX(x);
}

void FlagListItem::SetY(int32_t y)
{
    Wnd::SetY(y);
    background_->SetY(y);
    swatch_->SetY(y + 1);
}

void FlagListItem::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    background_->SetDrawList(list);
    swatch_->SetDrawList(list);
}

void FlagListItem::SetHighlighted(bool on)
{
    background_->SetFrame(on ? 1 : 0);
    // Redraws the row when the state changes.
    Wnd::SetHighlighted(on);
}
