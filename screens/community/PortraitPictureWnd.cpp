/*
 * Draws a portrait into an owned bitmap that the stretching window base displays.
 */
#include "screens/community/PortraitPictureWnd.h"

#include "engine/core/Geometry.h"
#include "hud/Portrait.h"

// BitmapHolder must stay the first base: it is then built before StretchWnd receives the bitmap's
// address.
PortraitPictureWnd::PortraitPictureWnd(int32_t x, int32_t y, int32_t width, int32_t height)
    : BitmapHolder(Portrait::kWidth, Portrait::kHeight), StretchWnd(x, y, width, height, "", &heldBitmap)
{
    heldBitmap.Fill(0);
    RebuildSprite();
}

PortraitPictureWnd::~PortraitPictureWnd() = default;

void PortraitPictureWnd::ShowPortrait(int32_t index, int32_t layerMask)
{
    // Clearing first keeps the previous portrait from showing through.
    heldBitmap.Fill(0);
    Portrait portrait;
    portrait.SetPortraitIndex(index);
    portrait.SetLayerMask(layerMask);
    if (heldBitmap.GetSurface())
        portrait.DrawTo(heldBitmap.GetSurface());
    SetSpriteRect(Brisk::Rect {0, 0, GetWidth(), GetHeight()});
    RebuildSprite();
    Redraw();
}
