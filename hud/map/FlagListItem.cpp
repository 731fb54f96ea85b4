/*
 * Paints the swatch of a flag row by tinting one icon frame over a key-coloured picture. The
 * constructor paints it through FlagRowSwatch before the base class takes ownership, while
 * PaintSwatch can also be called alone on a picture that already exists. The colour index picks
 * the path: 1 and up draws one full-size flag, 0 draws the seven small ones, and a negative index
 * draws none.
 */
#include "hud/map/FlagListItem.h"

#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "hud/map/GalaxyFlagColors.h"

#include <memory>

namespace {

// The all-colours row's small flags: colours 1-4 on the top row, 5-7 below, each the
// top-left 17 x 17 of a flag drawn into a scratch picture shrunk to 8 x 8.
constexpr int kMiniFlagSide = 8;
constexpr int kMiniFlagSource = 17;
constexpr int kMiniFlagScratch = 32;
// Flags sit 9 pixels apart, leaving a one-pixel gap. The lower row starts 4 pixels further in,
// which centres its three flags under the four above to within a pixel.
constexpr int kMiniFlagLeft[7] = {16, 25, 34, 43, 20, 29, 38};
constexpr int kMiniFlagTop[7] = {0, 0, 0, 0, 9, 9, 9};

// The flag blended in the colour at (x, y) over its shadow one pixel down and right.
void BlendFlagWithShadow(Brisk::Bitmap& flag, Brisk::Bitmap& onto, int x, int y, uint32_t rgb)
{
    // The shadow goes first so that the coloured flag covers it where the two overlap.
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

// The row's own swatch, painted once.
std::unique_ptr<Brisk::Bitmap> FlagRowSwatch(int color, const std::vector<uint32_t>& customColors, const Brisk::Sprite* icons)
{
    std::unique_ptr<Brisk::Bitmap> swatch = NewKeyedPicture(FlagListItem::kWidth, FlagListItem::kHeight);
    FlagListItem::PaintSwatch(*swatch, color, customColors, icons);
    return swatch;
}

}  // namespace

FlagListItem::FlagListItem(int color, const std::vector<uint32_t>& customColors, const Brisk::Sprite* icons)
    : SwatchListItem(kWidth, kHeight, kBackgroundSkin, FlagRowSwatch(color, customColors, icons)), color_(color)
{
    SetData(color);
    SetKey(color);
}

void FlagListItem::PaintSwatch(Brisk::Bitmap& swatch, int color, const std::vector<uint32_t>& customColors,
                               const Brisk::Sprite* icons)
{
    // Clearing comes before every early return, so repainting an existing swatch never leaves the
    // previous colour's flag behind.
    swatch.Fill(kKeyPixel);
    Brisk::Bitmap* flag = icons ? icons->GetFrame(kFlagFrame) : nullptr;
    if (!flag)
        return;
    if (color >= 1) {
        // An index past the custom list, such as 9 with one custom colour, yields 0 here and draws
        // nothing.
        const uint32_t rgb = GalaxyFlagColors::Rgb(color, customColors);
        if (rgb != 0)
            BlendFlagWithShadow(*flag, swatch, 28, 0, rgb);
        return;
    }
    if (color != 0)
        return;
    for (int fixed = 1; fixed <= 7; ++fixed) {
        // Each flag needs a fresh scratch picture, or the earlier colours would be blended
        // underneath it.
        std::unique_ptr<Brisk::Bitmap> scratch = NewKeyedPicture(kMiniFlagScratch, kMiniFlagScratch);
        BlendFlagWithShadow(*flag, *scratch, 0, 0, GalaxyFlagColors::Rgb(fixed, customColors));
        const Brisk::Rect source{0, 0, kMiniFlagSource, kMiniFlagSource};
        // For colour 5 the cell runs from (20, 9) to (28, 17).
        Brisk::Rect cell{kMiniFlagLeft[fixed - 1], kMiniFlagTop[fixed - 1], kMiniFlagLeft[fixed - 1] + kMiniFlagSide,
                         kMiniFlagTop[fixed - 1] + kMiniFlagSide};
        scratch->BlitStretched(cell, swatch.GetSurface(), &source, nullptr, true, kKeyPixel);
    }
}
