#pragma once

#include "screens/player/BitmapHolder.h"
#include "ui/widgets/StretchWnd.h"

#include <cstdint>

// A character's portrait composed once into a 250 x 300 picture and shown stretched to
// the window (the who list's selected player). A portrait the registry lacks leaves
// the picture black.
class PortraitPictureWnd : private BitmapHolder, public StretchWnd {
public:
    PortraitPictureWnd(int32_t x, int32_t y, int32_t width, int32_t height);
    ~PortraitPictureWnd() override;

    void ShowPortrait(int32_t index, int32_t layerMask);
    const Brisk::Bitmap& GetPicture() const { return heldBitmap; }
};
