#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
class Sprite;
class StretchSprite;
}  // namespace Brisk

// A list row that shows a ready-made picture, its swatch, over a row skin: the skin's
// frame 1 while the row is lit, frame 0 otherwise, and the swatch one pixel below the
// row's top. The colour lists are made of such rows, each painting its own swatch.
// Without the named skin the row shows only its swatch.
class SwatchListItem : public Wnd {
public:
    // The row owns the swatch from here on.
    SwatchListItem(int32_t width, int32_t height, const std::string& skinName, std::unique_ptr<Brisk::Bitmap> swatch);
    ~SwatchListItem() override;

    // --- window
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void SetDrawList(Brisk::DrawList* list) override;
    void SetHighlighted(bool on) override;

    // The swatch picture.
    Brisk::Bitmap* GetSwatch() const;
    const Brisk::StretchSprite& GetSkin() const { return *skin_; }
    const Brisk::Sprite& GetSwatchSprite() const { return *swatch_; }

private:
    std::unique_ptr<Brisk::StretchSprite> skin_;
    std::unique_ptr<Brisk::Sprite> swatch_;
};
