#pragma once

#include "engine/core/ServiceSlot.h"

namespace Brisk {
class Bitmap;
class DrawList;
}  // namespace Brisk

// What the client object asks of the splash window, the picture behind the front
// end, while it fades that picture in or out itself. The front end installs its
// splash window keeper in this ServiceSlot; while none is installed no window opens
// (the call is logged as not handled) and a splash fade has no picture to draw, so
// it only runs its time.
class SplashScreen {
public:
    virtual ~SplashScreen() = default;
    // Opens the splash window in the root draw list, at 0,0 with the screen size,
    // replacing an earlier one.
    virtual void Open(Brisk::DrawList& rootDrawList) = 0;
    virtual bool IsOpen() const = 0;
    // The picture the window shows, or null while it has none.
    virtual Brisk::Bitmap* Picture() = 0;
    // Whether the window draws its picture itself (not while a fade draws it).
    virtual void ShowOwnPicture(bool shown) = 0;
};
