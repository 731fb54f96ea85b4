/*
 * Shows one colour by filling a held bitmap and rebuilding the sprite from it.
 */
#include "screens/player/ColorSwatchWnd.h"

// BitmapHolder is the first base, so heldBitmap exists before StretchWnd takes its address.
ColorSwatchWnd::ColorSwatchWnd(int32_t x, int32_t y, int32_t width, int32_t height)
    : BitmapHolder(width, height), StretchWnd(x, y, width, height, "", &heldBitmap)
{
}

ColorSwatchWnd::~ColorSwatchWnd() = default;

void ColorSwatchWnd::SetColor(uint32_t argb)
{
    heldBitmap.Fill(argb);
    RebuildSprite();
    Invalidate();
}
