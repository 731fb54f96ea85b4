#pragma once

#include "engine/draw/Sprite.h"

namespace Brisk {

// A sprite that repeats its current frame over an area (the chat bar's window
// edges): whole tiles across, whole rows down and a last row cut to what remains.
// It shares its frames with the registry; its owner sets the area, relative to the
// sprite's position with left and top 0. A frame of zero width or height shows an
// error box and draws nothing.
class TileSprite : public Sprite {
public:
    TileSprite();

    void PostDraw() override;
    void Draw(const Rect& clip) override;
    Rect GetBoundingRect() const override;

    void SetArea(const Rect& area) { area_ = area; }
    const Rect& GetArea() const { return area_; }

private:
    Rect area_;
};

}  // namespace Brisk
