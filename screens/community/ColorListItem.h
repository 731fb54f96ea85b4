#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>

namespace Brisk {
class Bitmap;
class Sprite;
class StretchSprite;
} // namespace Brisk

// One row of a corporation colour list: a swatch of one team colour with a thin dark
// edge on its right and bottom, under a highlight skin ("BluePlasmaListItem2", frame 1
// while the row is highlighted, frame 0 otherwise). The swatch is also what the
// register screen's colour boxes copy. Without the skin the row shows only its swatch;
// an index outside the palette shows white.
class ColorListItem : public Wnd {
public:
    static constexpr int32_t kWidth = 60;
    static constexpr int32_t kHeight = 11;
    static constexpr const char* kHighlightSkin = "BluePlasmaListItem2";
    static constexpr uint32_t kEdgeColor = 0xFF191919u;

    explicit ColorListItem(int32_t paletteIndex);
    ~ColorListItem() override;

    // --- window
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void SetDrawList(Brisk::DrawList* list) override;
    void SetHighlighted(bool on) override;

    int32_t GetPaletteIndex() const { return paletteIndex_; }
    // The swatch picture (60 x 11, key colour around the box).
    Brisk::Bitmap* GetSwatch() const;
    const Brisk::StretchSprite& GetHighlight() const { return *highlight_; }
    const Brisk::Sprite& GetSwatchSprite() const { return *swatch_; }

private:
    int32_t paletteIndex_;
    std::unique_ptr<Brisk::StretchSprite> highlight_;
    std::unique_ptr<Brisk::Sprite> swatch_;
};
