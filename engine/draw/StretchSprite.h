#pragma once

#include "engine/draw/Sprite.h"

#include <memory>

namespace Brisk {

// A sprite that fills an area of any size with its current frame: the frame is
// scaled once into a private surface of the requested size, which is then drawn like
// a plain frame (window skins that fit any window, item pictures). It shares its
// frames with the registry. An empty requested rectangle makes it empty: it then
// draws nothing and ignores size changes; a size of 0 or less leaves it without a
// surface, drawing nothing.
class StretchSprite : public Sprite {
public:
    StretchSprite(int32_t width, int32_t height);
    ~StretchSprite() override;

    void PostDraw() override;
    void Draw(const Rect& clip) override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    void SetFrame(uint32_t index) override;
    int32_t GetFrameWidth() const override { return GetWidth(); }
    int32_t GetFrameHeight() const override { return GetHeight(); }

    // A new stretched surface of that size (none for a size of 0 or less).
    void Resize(int32_t width, int32_t height);
    // Empty unless left < right and top < bottom; otherwise resizes to the
    // rectangle's size and rebuilds. The position is not used.
    void SetRect(const Rect& r);
    // Scales the current frame into the stretched surface.
    void Rebuild();
    Rect GetStretchedRect() const;
    Bitmap* GetStretchedBitmap() const { return stretched_.get(); }
    bool IsEmpty() const { return empty_; }
    // When not 255, the alpha of every stretched pixel after each rebuild.
    void SetStretchAlpha(uint8_t alpha) { alpha_ = alpha; }

private:
    std::unique_ptr<Bitmap> stretched_;
    bool empty_ = false;
    uint8_t alpha_ = 255;
};

}  // namespace Brisk
