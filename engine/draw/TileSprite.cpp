/*
 * Covers area_ with copies of the current frame, laid row by row from the sprite's position. Draw
 * only stores the clip, and PostDraw blits the tiles to the back surface, so Draw has to run first
 * in each pass.
 */
#include "engine/draw/TileSprite.h"

#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/GraphicsHost.h"
#include "engine/gfx/blitters/BlitClip.h"

namespace Brisk {

TileSprite::TileSprite() : Sprite(true) {}

Rect TileSprite::GetBoundingRect() const
{
    return Rect{GetX(), GetY(), GetX() + area_.Width(), GetY() + area_.Height()};
}

void TileSprite::Draw(const Rect& clip)
{
    // The visible part stays in screen coordinates: it serves as draw offset and
    // source offset alike, which fits the full-screen clip the tiles are drawn with.
    const Rect part = Intersect(clip, GetClipRect());
    SetVisiblePart(part.right <= part.left || part.bottom <= part.top ? Rect{} : part);
}

void TileSprite::PostDraw()
{
    Bitmap* frame = GetCurrentBitmap();
    // Without a frame the size counts as 1, so the error box is kept for a frame that exists but
    // has a zero side.
    const int32_t tileWidth = frame ? frame->Width() : 1, tileHeight = frame ? frame->Height() : 1;
    if (tileWidth == 0 || tileHeight == 0) {
        ShowErrorMessage("Divide By Zero", "TileSprite:DrawClipped");
        return;
    }
    if (!frame)
        return;
    const Rect& visible = GetVisiblePart();
    // An area of 100 by 50 with 32 by 20 tiles gives 3 columns, leaving 4 pixels at the right
    // bare, and 2 whole rows plus one of 10.
    const int32_t columns = area_.Width() / tileWidth, wholeRows = area_.Height() / tileHeight;
    const int32_t lastHeight = area_.Height() - wholeRows * tileHeight;
    const int32_t rows = wholeRows + (lastHeight > 0 ? 1 : 0);
    Platform::Surface* screen = GetBackSurface();
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t height = r < wholeRows ? tileHeight : lastHeight;
        for (int32_t c = 0; c < columns; ++c) {
            const Rect source{visible.left, visible.top, visible.left + tileWidth, visible.top + height};
            frame->Blit(GetX() + visible.left + c * tileWidth, GetY() + visible.top + r * tileHeight, screen, &source, IsColorKeyed());
        }
    }
}

}  // namespace Brisk
