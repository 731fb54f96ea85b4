#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
class StretchSprite;
}  // namespace Brisk

// A window showing a skin stretched to its size: button backgrounds, list and row
// frames, panel borders. The skin is a named registry sprite (its frames shared) or a
// bitmap the caller keeps alive for the window's life. The stretched image follows
// every size change; the skin's hot spot shifts the drawing, not the window: GetX
// answers what SetX was given while the sprite sits at x minus the hot spot.
//
// An unknown skin name leaves the window without frames: it draws nothing, and a size
// of -1 stays -1 (nothing to take it from).
class StretchWnd : public Wnd {
public:
    StretchWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName, Brisk::Bitmap* bitmap);
    ~StretchWnd() override;

    // --- window
    using Wnd::MoveTo;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void SetWidth(int32_t width) override;
    void SetHeight(int32_t height) override;
    void SetDrawList(Brisk::DrawList* list) override;
    // A right click on the frame goes to the parent as a right click of this child.
    bool OnRButtonDown(int32_t x, int32_t y) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    void RestoreSurfaces() override;
    void OnAttached() override;
    void SetClipRect(const Brisk::Rect& clip) override;
    Brisk::Sprite* GetSprite() const override;

    // Own z and the sprite's, without re-sort.
    virtual void SetLayer(int32_t z);

    // The bitmap (kept alive by the caller) replaces the skin's frames.
    void SetBitmap(Brisk::Bitmap* bitmap);
    // The skin's current frame, or null.
    Brisk::Bitmap* GetBitmap() const;
    int32_t GetFrameCount() const;
    void SetFrame(int32_t index);
    // The stretched image takes the rectangle's size (its position is not used).
    void SetSpriteRect(const Brisk::Rect& rect);
    void SetSpriteTint(uint8_t red, uint8_t green, uint8_t blue, int32_t mode);
    void RebuildSprite();
    Brisk::StretchSprite& GetStretchSprite() const { return *sprite_; }
    // The name of the skin's registry sprite ("" for a bitmap).
    const std::string& GetSkinName() const;

private:
    int32_t HotSpotX() const;
    int32_t HotSpotY() const;
    // The stretched image follows the window's size.
    void FitSprite();

    std::unique_ptr<Brisk::StretchSprite> sprite_;
};
