#pragma once

#include "ui/widgets/SwatchListItem.h"

#include <cstdint>

namespace Brisk {
class StretchSprite;
} // namespace Brisk

// One row of a corporation colour list: a swatch of one team colour with a thin dark
// edge on its right and bottom, under a highlight skin ("BluePlasmaListItem2", frame 1
// while the row is highlighted, frame 0 otherwise). The swatch is also what the
// register screen's colour boxes copy. Without the skin the row shows only its swatch;
// an index outside the palette shows white.
class ColorListItem : public SwatchListItem {
public:
    static constexpr int32_t kWidth = 60;
    static constexpr int32_t kHeight = 11;
    static constexpr const char* kHighlightSkin = "BluePlasmaListItem2";
    static constexpr uint32_t kEdgeColor = 0xFF191919u;

    explicit ColorListItem(int32_t paletteIndex);

    int32_t GetPaletteIndex() const { return paletteIndex_; }
    // The highlight skin; the swatch (GetSwatch) is 60 x 11, key colour around the box.
    const Brisk::StretchSprite& GetHighlight() const { return GetSkin(); }

private:
    int32_t paletteIndex_;
};
