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
    ClearFrames();
    char name[32];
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
    for (int32_t layer = 0; layer < kLayerCount; ++layer)
        layers_[layer] = PortraitMaskBit(mask, layer);
    Invalidate();
}

int32_t Portrait::GetLayerMask() const
{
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

void Portrait::Draw(const Brisk::Rect& clip)
{
    SetFrame(0);
    Brisk::Sprite::Draw(clip);
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        layerParts_[layer] = Brisk::Rect{};
        const Brisk::Bitmap* frame = GetFrame(layer + 1);
        if (!layers_[layer] || !frame)
            continue;
        const Brisk::Rect place = LayerPlace(*this, *frame);
        Brisk::Rect part = place;
        part.ClipTo(clip);
        part.ClipTo(GetClipRect());
        if (part.Width() > 0 && part.Height() > 0)
            layerParts_[layer] = Brisk::Rect{part.left - place.left, part.top - place.top, part.right - place.left, part.bottom - place.top};
    }
}

void Portrait::PostDraw()
{
    if (IsHidden())
        return;
    Platform::Surface* target = Brisk::GetBackSurface();
    Brisk::Sprite::PostDraw();
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        Brisk::Bitmap* frame = GetFrame(layer + 1);
        const Brisk::Rect& part = layerParts_[layer];
        if (!layers_[layer] || !frame || part.Width() <= 0 || part.Height() <= 0)
            continue;
        const Brisk::Rect place = LayerPlace(*this, *frame);
        frame->Blit(place.left + part.left, place.top + part.top, target, &part, true);
    }
}

bool PortraitMaskBit(int32_t mask, int32_t layer)
{
    return layer >= 0 && layer < Portrait::kLayerCount && (mask >> layer & 1) != 0;
}
