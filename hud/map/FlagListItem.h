#pragma once

#include "ui/widgets/SwatchListItem.h"

#include <cstdint>
#include <vector>

// One row of the galaxy map's flag-colour list: the flag of one marking colour on the
// list's row skin ("BluePlasmaListItem2", frame 1 while the row is lit, frame 0
// otherwise). The swatch is the "GalaxyIcons" flag (frame 27) blended in the colour over
// a dark shadow one pixel down and right; the all-colours row (0) shows instead the
// seven fixed colours as small flags in two rows. Everything around the flags is the
// magenta key, so the swatch can be copied keyed onto the flag-colour button.
//
// Without the icons, or with a colour that has nothing behind it (black), the swatch
// stays all key colour and the row shows only its skin; without the skin it shows
// only its swatch.
class FlagListItem : public SwatchListItem {
public:
    static constexpr int32_t kWidth = 66;
    static constexpr int32_t kHeight = 20;
    static constexpr const char* kBackgroundSkin = "BluePlasmaListItem2";
    static constexpr int kFlagFrame = 27;
    static constexpr uint32_t kKeyPixel = 0xFFFF00FFu;
    static constexpr uint32_t kShadowRgb = 0x191919u;

    // The row of a colour index: 0 all colours, 1-7 the fixed colours, 8 on the custom
    // colours (0xRRGGBB each). Its data value is the colour index.
    FlagListItem(int color, const std::vector<uint32_t>& customColors, const Brisk::Sprite* icons);

    int GetFlagColor() const { return color_; }
    // The row skin; the swatch (GetSwatch) is 66 x 20, key colour around the flags.
    const Brisk::StretchSprite& GetBackground() const { return GetSkin(); }

    // Paints a colour's swatch into a 66 x 20 picture, cleared to the key first: the
    // rows and the flag-colour button's swatch window draw the same picture.
    static void PaintSwatch(Brisk::Bitmap& swatch, int color, const std::vector<uint32_t>& customColors,
                            const Brisk::Sprite* icons);

private:
    int color_;
};
