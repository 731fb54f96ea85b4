#include "screens/community/ColorListItem.h"

#include "engine/core/Geometry.h"
#include "engine/gfx/Bitmap.h"
#include "platform/video/Surface.h"
#include "screens/community/CorpTeamColors.h"

#include <memory>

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
    : SwatchListItem(kWidth, kHeight, kHighlightSkin, MakeSwatch(paletteIndex))
    , paletteIndex_(paletteIndex)
{
}
