#pragma once

#include "screens/player/BitmapHolder.h"
#include "ui/widgets/StretchWnd.h"

#include <cstdint>

namespace Brisk {
class SpriteRegistry;
}

// The register screen's small logo beside a corporation's details: the full-size
// logo scaled into 120 x 150. A logo that cannot be drawn (no such sprite) leaves the
// picture shown before (as does a missing registry).
class CorpDetailsLogoWnd : private BitmapHolder, public StretchWnd {
public:
    static constexpr int32_t kWidth = 120;
    static constexpr int32_t kHeight = 150;

    CorpDetailsLogoWnd(int32_t x, int32_t y, const Brisk::SpriteRegistry* sprites);
    ~CorpDetailsLogoWnd() override;

    // Draws the logo in the two team colours and redraws; false when nothing was drawn.
    bool ShowLogo(int32_t logo, int32_t primary, int32_t secondary);
    const Brisk::Bitmap& GetPicture() const { return heldBitmap; }

private:
    const Brisk::SpriteRegistry* sprites_;
};
