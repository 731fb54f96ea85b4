#pragma once

#include "engine/draw/Sprite.h"

#include <cstdint>

// A character's picture: one of the 27 base portraits with up to five overlay layers
// (0 eyewear, 1 tattoo, 2 bling, 3 punk, 4 attire) on it. The frames are those of the
// registry sprite "Portrait%.4d" (shared, never owned): frame 0 is the base picture,
// frames 1 to 5 the layers, each drawn at its own hot spot from the portrait's corner
// (portrait 14 shows frame 6 where its punk layer is off). Each portrait stacks its
// layers in an order of its own, some in a blend mode of their own. It lives in a
// draw list like any sprite (Draw lays it out, PostDraw composes it on the back
// buffer), or composes itself into a bitmap once (DrawTo).
//
// An index outside 0..26 shows portrait 0; a portrait the registry lacks has no frames
// and draws nothing, and a layer without a frame is left out.
class Portrait : public Brisk::Sprite {
public:
    static constexpr int32_t kPortraitCount = 27;
    static constexpr int32_t kLayerCount = 5;
    static constexpr int32_t kWidth = 250;
    static constexpr int32_t kHeight = 300;

    Portrait();
    ~Portrait() override;

    // Lays the base picture and the layers out for the clip; draws nothing.
    void Draw(const Brisk::Rect& clip) override;
    void PostDraw() override;
    // Lays out for its 250 x 300 picture and composes into the surface.
    void DrawTo(Platform::Surface* target) override;
    // Composes the base picture and the layers, as the last Draw laid them out.
    virtual void RenderTo(Platform::Surface* target);
    int32_t GetWidth() const override { return kWidth; }
    int32_t GetHeight() const override { return kHeight; }

    void SetPortraitIndex(int32_t index);
    int32_t GetPortraitIndex() const { return index_; }
    // Layer k is on when bit k is set; higher bits are ignored.
    void SetLayerMask(int32_t mask);
    int32_t GetLayerMask() const;
    void SetLayer(int32_t layer, bool on);
    bool IsLayerOn(int32_t layer) const;

    // The order the portrait stacks its layers in, first drawn first.
    static const int32_t* LayerOrder(int32_t index);
    // The blend mode a layer of a portrait is drawn in (0 replace, 1 multiply, 3 overlay).
    static int32_t LayerBlendMode(int32_t index, int32_t layer);

private:
    // The frame a layer shows now, or -1 for none.
    int32_t LayerFrame(int32_t layer) const;

    int32_t index_ = 0;
    bool layers_[kLayerCount] = {};
    // The visible part of the base picture and of each layer's frame, from the last Draw.
    Brisk::Rect basePart_ = {};
    Brisk::Rect layerParts_[kLayerCount] = {};
};

// Bit k of a portrait layer mask.
bool PortraitMaskBit(int32_t mask, int32_t layer);
