/*
 * Composes a layered portrait in two steps that share the stored part rectangles. Draw clips the
 * base picture and each shown layer and keeps what is visible, and RenderTo then blits those parts
 * in the portrait's own stacking order, so it needs a Draw before it. DrawTo runs both steps at
 * once, while PostDraw runs the second for the back buffer.
 */
#include "hud/Portrait.h"

#include "engine/core/Geometry.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"

#include <cstdio>

namespace {

// A layer's frame sits at its own hot spot from the portrait's corner.
Brisk::Rect LayerPlace(const Brisk::Sprite& portrait, const Brisk::Bitmap& frame)
{
    const int32_t x = portrait.GetX() + frame.HotSpotX();
    const int32_t y = portrait.GetY() + frame.HotSpotY();
    return Brisk::Rect{x, y, x + frame.Width(), y + frame.Height()};
}

}  // namespace

Portrait::Portrait() : Brisk::Sprite(true)
{
}

Portrait::~Portrait() = default;

void Portrait::SetPortraitIndex(int32_t index)
{
    if (index < 0 || index >= kPortraitCount)
        index = 0;
    index_ = index;
    // Dropped before the lookup, so that without a registry the old portrait's frames do not stay
    // under the new index.
    ClearFrames();
    char name[32];
    // The number is padded to four digits: index 7 asks for "Portrait0007".
    std::snprintf(name, sizeof name, "Portrait%.4d", index);
    if (const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get())
        registry->ApplySprite(*this, name);
    else
        Brisk::LogNotHandled("SpriteRegistry", "Portrait");
    SetFrame(0);
    Invalidate();
}

void Portrait::SetLayerMask(int32_t mask)
{
    // Replaces the whole set, so a clear bit turns its layer off.
    for (int32_t layer = 0; layer < kLayerCount; ++layer)
        layers_[layer] = PortraitMaskBit(mask, layer);
    Invalidate();
}

int32_t Portrait::GetLayerMask() const
{
    // Built from the flags, so bits above the fifth do not come back: after setting 0x25 this
    // returns 5.
    int32_t mask = 0;
    for (int32_t layer = 0; layer < kLayerCount; ++layer)
        mask |= layers_[layer] ? 1 << layer : 0;
    return mask;
}

void Portrait::SetLayer(int32_t layer, bool on)
{
    if (layer < 0 || layer >= kLayerCount)
        return;
    layers_[layer] = on;
    Invalidate();
}

bool Portrait::IsLayerOn(int32_t layer) const
{
    return layer >= 0 && layer < kLayerCount && layers_[layer];
}

int32_t Portrait::LayerFrame(int32_t layer) const
{
    if (layer < 0 || layer >= kLayerCount)
        return -1;
    if (layers_[layer])
        return layer + 1;
    // Portrait 14 shows its own picture where the punk layer is off.
    return layer == 3 && index_ == 14 ? 6 : -1;
}

// The result points at a static row of kLayerCount entries. Row 1, {4, 1, 2, 3, 0}, puts attire at
// the bottom and eyewear on top.
const int32_t* Portrait::LayerOrder(int32_t index)
{
    static constexpr int32_t kOrders[kPortraitCount][kLayerCount] = {
        {0, 4, 3, 1, 2}, {4, 1, 2, 3, 0}, {4, 1, 0, 2, 3}, {1, 0, 4, 3, 2}, {1, 0, 4, 2, 3}, {0, 4, 3, 1, 2}, {3, 4, 1, 0, 2},
        {3, 4, 1, 0, 2}, {3, 4, 2, 0, 1}, {1, 0, 4, 3, 2}, {1, 0, 4, 3, 2}, {1, 0, 3, 4, 2}, {0, 4, 1, 3, 2}, {1, 0, 4, 2, 3},
        {1, 0, 4, 2, 3}, {4, 3, 2, 1, 0}, {4, 3, 1, 2, 0}, {4, 2, 1, 3, 0}, {3, 1, 4, 0, 2}, {4, 1, 2, 0, 3}, {0, 1, 2, 3, 4},
        {4, 0, 1, 2, 3}, {0, 1, 4, 2, 3}, {4, 2, 3, 1, 0}, {1, 2, 3, 4, 0}, {4, 1, 2, 3, 0}, {4, 2, 1, 0, 3},
    };
    return kOrders[index >= 0 && index < kPortraitCount ? index : 0];
}

int32_t Portrait::LayerBlendMode(int32_t index, int32_t layer)
{
    if (layer == 1) {
        switch (index) {
        case 0: case 2: case 16: case 18: case 22: case 23: case 24:
            return 1;
        case 26:
            return 3;
        default:
            return 0;
        }
    }
    return layer == 0 && index == 21 ? 1 : 0;
}

void Portrait::Draw(const Brisk::Rect& clip)
{
    // The base frame has to be the current one, so that the visible part read below is the base
    // picture's.
    SetFrame(0);
    Brisk::Sprite::Draw(clip);
    basePart_ = GetVisiblePart();
    // Emptied first, so a layer switched off since the last pass leaves no old part for RenderTo.
    for (Brisk::Rect& part : layerParts_)
        part = Brisk::Rect{};
    // The order has no effect on the stacking, since each layer only fills its own entry; RenderTo
    // takes the order from LayerOrder.
    for (const int32_t layer : {1, 2, 0, 4, 3}) {
        const int32_t shown = LayerFrame(layer);
        const Brisk::Bitmap* frame = shown < 0 ? nullptr : GetFrame(shown);
        if (!frame)
            continue;
        const Brisk::Rect place = LayerPlace(*this, *frame);
        Brisk::Rect part = place;
        part.ClipTo(clip);
        part.ClipTo(GetClipRect());
        // Kept relative to the frame's corner to serve as the blit's source: a frame at x 100
        // clipped from 120 stores left 20, and RenderTo adds the 100 back.
        if (part.Width() > 0 && part.Height() > 0)
            layerParts_[layer] = Brisk::Rect{part.left - place.left, part.top - place.top, part.right - place.left, part.bottom - place.top};
    }
    SetFrame(0);
    SetVisiblePart(basePart_);
}

void Portrait::RenderTo(Platform::Surface* target)
{
    if (!target)
        return;
    if (Brisk::Bitmap* base = GetFrame(0); base && basePart_.Width() > 0 && basePart_.Height() > 0)
        base->Blit(GetX() + basePart_.left, GetY() + basePart_.top, target, &basePart_, true);
    const int32_t* order = LayerOrder(index_);
    for (int32_t i = 0; i < kLayerCount; ++i) {
        const int32_t layer = order[i];
        const int32_t shown = LayerFrame(layer);
        Brisk::Bitmap* frame = shown < 0 ? nullptr : GetFrame(shown);
        const Brisk::Rect& part = layerParts_[layer];
        if (!frame || part.Width() <= 0 || part.Height() <= 0)
            continue;
        const Brisk::Rect place = LayerPlace(*this, *frame);
        frame->BlitTinted({.x = place.left + part.left,
                           .y = place.top + part.top,
                           .target = target,
                           .source = &part,
                           .blendMode = LayerBlendMode(index_, layer),
                           .useDestination = true,
                           .composite = frame->HasPerPixelAlpha(),
                           .colorKey = true});
    }
}

void Portrait::DrawTo(Platform::Surface* target)
{
    // The clip starts at the surface's origin, so what the portrait's own position puts outside
    // 0..250 by 0..300 is cut off.
    Draw(Brisk::Rect{0, 0, kWidth, kHeight});
    RenderTo(target);
}

void Portrait::PostDraw()
{
    if (IsHidden())
        return;
    RenderTo(Brisk::GetBackSurface());
}

bool PortraitMaskBit(int32_t mask, int32_t layer)
{
    // The range test comes first because a shift by a negative or too large count is undefined.
    // Mask 5 has layers 0 and 2 on.
    return layer >= 0 && layer < Portrait::kLayerCount && (mask >> layer & 1) != 0;
}
