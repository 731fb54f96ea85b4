#pragma once

#include "ui/widgets/SpriteWnd.h"

#include <cstdint>

namespace Brisk {
class SpriteRegistry;
}

// A corporation's logo at full size (250 x 300) in its own picture: the register
// screen's Form-page preview and the own-corporation screen's logo. A logo that
// cannot be drawn (no such sprite, no registry) leaves the picture shown before.
class CorpLogoWnd : public SpriteWnd {
public:
    CorpLogoWnd(int32_t x, int32_t y, const Brisk::SpriteRegistry* sprites);
    ~CorpLogoWnd() override;

    // Draws the logo in the two team colours and redraws; false when nothing was drawn.
    bool ShowLogo(int32_t logo, int32_t primary, int32_t secondary);
    Brisk::Bitmap* GetPicture() const;

private:
    const Brisk::SpriteRegistry* sprites_;
};
