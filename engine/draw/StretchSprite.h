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
//
// The surface is made and scaled only when first needed (drawn, or its bitmap asked
// for): a long list makes a background per row but shows few of them, and every
// rebuild copies the whole frame over the surface, so a late scale gives the same
// pixels as an early one.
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

    // A new stretched surface of that size (none for a size of 0 or less), made when
    // first needed.
    void Resize(int32_t width, int32_t height);
    // Empty unless left < right and top < bottom; otherwise resizes to the
    // rectangle's size and rebuilds. The position is not used.
    void SetRect(const Rect& r);
    // Scales the current frame into the stretched surface (once it is needed).
    void Rebuild();
    Rect GetStretchedRect() const;
    // The stretched surface, made and scaled now if that was put off.
    Bitmap* GetStretchedBitmap() const;
    bool IsEmpty() const { return empty_; }
    // When not 255, the alpha of every stretched pixel after each rebuild.
    void SetStretchAlpha(uint8_t alpha);

private:
    // Makes the surface and scales the frame into it when either was put off.
    void MakeStretched() const;
    void ScaleFrame() const;

    mutable std::unique_ptr<Bitmap> stretched_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    mutable bool surfacePending_ = false;
    mutable bool scalePending_ = false;
    bool empty_ = false;
    uint8_t alpha_ = 255;
};

}  // namespace Brisk
