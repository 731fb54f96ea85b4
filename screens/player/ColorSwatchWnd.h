#pragma once

#include "screens/player/BitmapHolder.h"
#include "ui/widgets/StretchWnd.h"

#include <cstdint>

// A rectangle showing one colour: the colour picker's sample of the colour chosen.
// A size no picture can have leaves it drawing nothing.
class ColorSwatchWnd : private BitmapHolder, public StretchWnd {
public:
    ColorSwatchWnd(int32_t x, int32_t y, int32_t width, int32_t height);
    ~ColorSwatchWnd() override;

    // 0xAARRGGBB, as the picture stores it.
    void SetColor(uint32_t argb);
    const Brisk::Bitmap& GetSwatchBitmap() const { return heldBitmap; }
};
