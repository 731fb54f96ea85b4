#pragma once

#include "engine/draw/Sprite.h"

#include <cstdint>

// A character's picture: one of the 27 base portraits with up to five overlay layers
// (0 eyewear, 1 tattoo, 2 bling, 3 punk, 4 attire) on it. The frames are those of the
// registry sprite "Portrait%.4d" (shared, never owned): frame 0 is the base picture,
// frames 1 to 5 the layers, each drawn at its own hot spot from the portrait's corner.
// It lives in a draw list like any sprite.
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

    void Draw(const Brisk::Rect& clip) override;
    void PostDraw() override;
    int32_t GetWidth() const override { return kWidth; }
    int32_t GetHeight() const override { return kHeight; }

    void SetPortraitIndex(int32_t index);
    int32_t GetPortraitIndex() const { return index_; }
    // Layer k is on when bit k is set; higher bits are ignored.
    void SetLayerMask(int32_t mask);
    int32_t GetLayerMask() const;
    void SetLayer(int32_t layer, bool on);
    bool IsLayerOn(int32_t layer) const;

private:
    int32_t index_ = 0;
    bool layers_[kLayerCount] = {};
    // The visible part of each layer's frame, from the last Draw.
    Brisk::Rect layerParts_[kLayerCount] = {};
};

// Bit k of a portrait layer mask.
bool PortraitMaskBit(int32_t mask, int32_t layer);
