#pragma once

#include "engine/core/ServiceSlot.h"

namespace Brisk {

class Bitmap;

// The list of live bitmaps whose surfaces are re-created after a display reset;
// the sprite registry implements it. Bitmaps register themselves when asked at
// surface creation and unregister when they release their surface for good; without
// a registrar nothing is re-created.
class BitmapRegistrar {
public:
    virtual ~BitmapRegistrar() = default;
    virtual void RegisterBitmap(Bitmap* bitmap) = 0;
    virtual void UnregisterBitmap(Bitmap* bitmap) = 0;
};

}  // namespace Brisk
