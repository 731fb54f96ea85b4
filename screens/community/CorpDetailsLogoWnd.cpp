#include "screens/community/CorpDetailsLogoWnd.h"

#include "engine/core/Geometry.h"
#include "screens/community/CorpLogos.h"

namespace {

constexpr uint32_t kDetailsKeyColor = 0xFFFF00FFu;

} // namespace

CorpDetailsLogoWnd::CorpDetailsLogoWnd(int32_t x, int32_t y, const Brisk::SpriteRegistry* sprites)
    : BitmapHolder(kWidth, kHeight)
    , StretchWnd(x, y, kWidth, kHeight, "", &heldBitmap)
    , sprites_(sprites)
{
    heldBitmap.Fill(kDetailsKeyColor);
    RebuildSprite();
}

CorpDetailsLogoWnd::~CorpDetailsLogoWnd() = default;

bool CorpDetailsLogoWnd::ShowLogo(int32_t logo, int32_t primary, int32_t secondary)
{
    Brisk::Bitmap full;
    full.CreateSurface(CorpLogos::kWidth, CorpLogos::kHeight, Brisk::SurfaceOptions { .systemMemory = true });
    if (!CorpLogos::DrawCorpLogo(sprites_, full, logo, primary, secondary))
        return false;
    // The stretch skips the logo's key-coloured pixels, so the last logo is cleared
    // first: otherwise it would show through the new one's transparent parts.
    heldBitmap.Fill(kDetailsKeyColor);
    Brisk::Rect destination { 0, 0, kWidth, kHeight };
    const Brisk::Rect source { 0, 0, CorpLogos::kWidth, CorpLogos::kHeight };
    full.BlitStretched(destination, heldBitmap.GetSurface(), &source, nullptr, true, kDetailsKeyColor);
    RebuildSprite();
    Redraw();
    return true;
}
