#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
}

// A window showing one sprite: pictures and icons placed on screens. Either it owns a
// bitmap given at construction, or, attached without one, it shows the named registry
// sprite ("Button64" unless renamed), shared, and takes that sprite's size where it
// has none of its own. It lets clicks and the pointer through to the windows below. An
// unknown name leaves it without frames, drawing nothing.
class SpriteWnd : public Wnd {
public:
    static constexpr const char* kDefaultSpriteName = "Button64";

    // Owns the bitmap (none: an empty sprite that owns the frames it is given).
    SpriteWnd(int32_t x, int32_t y, int32_t width, int32_t height, std::unique_ptr<Brisk::Bitmap> bitmap);
    // No sprite until attached.
    SpriteWnd();
    ~SpriteWnd() override;

    // --- window
    using Wnd::MoveTo;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren) override;
    void SetDrawList(Brisk::DrawList* list) override;
    void OnAttached() override;
    bool ConsumesMouse() const override { return false; }
    Brisk::Sprite* GetSprite() const override { return sprite_.get(); }

    // The sprite's z and its own, without re-sort.
    virtual void SetLayer(int32_t z);
    // Makes an empty sprite that owns its frames when there is none.
    void EnsureSprite();
    // The registry sprite shown when attached without a sprite.
    void SetSpriteName(const std::string& name) { spriteName_ = name; }
    const std::string& GetSpriteName() const { return spriteName_; }

private:
    void InitFlags();

    std::unique_ptr<Brisk::Sprite> sprite_;
    std::string spriteName_ = kDefaultSpriteName;
};
