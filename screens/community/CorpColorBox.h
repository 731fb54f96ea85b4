#pragma once

#include "ui/widgets/SpriteWnd.h"

#include <cstdint>

class ColorListItem;

// The register screen's box showing the chosen primary or secondary team colour: a
// 64 x 12 picture that takes a copy of a colour-list row's swatch, key colour around
// it. A row without a swatch leaves the box empty (all key colour).
class CorpColorBox : public SpriteWnd {
public:
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 12;

    CorpColorBox(int32_t x, int32_t y);
    ~CorpColorBox() override;

    void ShowRow(const ColorListItem& row);
    Brisk::Bitmap* GetPicture() const;
};
