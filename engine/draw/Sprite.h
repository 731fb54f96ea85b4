#pragma once

#include "engine/draw/DrawListElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Surface;
}

namespace Brisk {

class Bitmap;
class ByteCursor;
class PictureKey;

// A draw-list element that shows one frame out of a list of frame bitmaps at its
// position: window skins, icons, portraits and every space object are sprites. A
// sprite either owns its frames or shares those of a named registry sprite (how all
// instances of a ship or a button skin use one set of bitmaps). On top of colour-keyed
// drawing it offers a tint, lighting through the frame's light map or a cached lit
// copy of the frame, a drop shadow on planet surfaces, a highlight silhouette,
// drawing scaled by the in-space zoom, frame animation, a blink timer and a hit box.
//
// A sprite cannot be copied: owned frames belong to exactly one sprite. Drawing
// with a frame index outside the frame list draws nothing; blit failures and lost
// surfaces are handled by the bitmaps.
class Sprite : public DrawListElement {
public:
    static constexpr uint32_t kHighlightNearPlanet = 0xFF0000BB;
    static constexpr uint32_t kHighlightColor = 0xFFEEEEEE;

    explicit Sprite(bool framesShared = false);
    ~Sprite() override;

    // --- draw-list element
    void Tick(double seconds) override;
    // The blink timer's end; never while none runs.
    double NextTickDueIn() const override;
    bool IsHidden() const override { return hidden_; }
    // Draws the visible part computed by Draw onto the screen surface.
    void PostDraw() override;
    // Computes the visible part: the frame's screen rectangle inside the clip and the
    // sprite's clip rectangle.
    void Draw(const Rect& clip) override;
    int32_t GetWidth() const override { return GetFrameWidth(); }
    int32_t GetHeight() const override { return GetFrameHeight(); }
    void Invalidate() override;
    bool ConsumesMouse() const override { return false; }
    void RestoreSurfaces() override { RestoreFrames(); }

    // --- sprite operations
    virtual void DrawToScreen();
    virtual void DrawTo(Platform::Surface* target);
    virtual void DrawVisiblePart(Platform::Surface* target);
    virtual void DrawClipped(const Rect& clip, Platform::Surface* target);
    virtual void DrawScaled(const Rect& clip, Platform::Surface* target);
    virtual void DrawRects(int count, const Rect* rects, Platform::Surface* target);
    virtual Rect GetHitRect(bool enlarge) const;
    // Ignored for an index outside the frame list.
    virtual void SetFrame(uint32_t index);
    // The in-space zoom while a session exists, else 1.0.
    virtual float GetScale() const;
    virtual Bitmap* GetCurrentBitmap() const;
    virtual int32_t GetFrameHeight() const;
    virtual int32_t GetFrameWidth() const;
    virtual void SetLightIntensity(float intensity) { lightFactors_[2] = intensity; }
    virtual void RestoreFrames();
    virtual bool UsesRadiusHitBox() const { return false; }

    // A null bitmap is ignored; a frame with per-pixel alpha sets has-alpha.
    void AddFrame(Bitmap* bitmap, bool atFront);
    // Deletes the frames unless they are shared; empties the list.
    void ClearFrames();
    // Empties the list without deleting anything.
    void DetachFrames() { frames_.clear(); }
    // A negative index means the current frame; null outside the list.
    Bitmap* GetFrame(int32_t index) const;
    // Stores a bitmap at an index inside the list; the old one goes back to the caller.
    void ReplaceFrame(int32_t index, Bitmap* bitmap);
    size_t FrameCount() const { return frames_.size(); }
    void StepAnimation();
    void SetHidden(bool hidden);
    void SetTint(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void GetTint(uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t& alpha) const;
    void SetTintPacked(uint32_t colour);
    uint32_t GetTintPacked() const;
    // Set unless the tint is black or magenta; alpha does not count.
    bool IsTinted() const;
    // Bitmap::SetAlpha on every frame.
    void SetAlpha(uint8_t alpha);
    void SetLighting(bool on, bool dropLightBitmap);
    // Levels of 128 and above (negative as a signed byte) are stored as 127.
    void SetLightAlpha(uint8_t level);
    // True when the hit box lies inside the rectangle (edges may touch).
    bool IsInsideRect(const Rect& r) const;
    void RestoreLostFrames();
    bool UsesScaling() const;
    // The rectangle DrawTo can write into, before its clip: the current frame where it
    // is drawn, at the zoom when the sprite scales, with the drop shadow's place when
    // the sprite casts one. Empty without a frame.
    Rect DrawnBounds() const;
    // The same for a drawing scaled by the zoom whatever UsesScaling says (DrawScaled).
    Rect ScaledDrawnBounds() const;
    // ScaledDrawnBounds with the sprite placed at (x, y) and drawn at `scale`: what a
    // caller that places one sprite many times in a frame (a belt's asteroids) asks
    // before placing it, to leave out a place the clip does not reach.
    Rect ScaledDrawnBoundsAt(int x, int y, float scale) const;
    // Adds everything the sprite's own drawing reads (its place, clip, frame and that
    // frame's pixels' version, tint, lighting, zoom) to `key`: the process-wide light
    // state is the caller's to add. Two frames with the same key draw the same pixels.
    void AddPictureKey(PictureKey& key) const;
    // The same for one bitmap as a blit reads it.
    static void AddBitmapKey(const Bitmap* bitmap, PictureKey& key);

    // The sprite record of the sprite pack: appends it to `out` and answers its
    // length, or -1 when a frame could not be written.
    int64_t WriteToPack(std::string& out) const;
    // Reads one record; false (with `error` set) when it is damaged or runs past the data.
    bool ReadFromPack(ByteCursor& cursor, std::string& error);

    // --- fields
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int32_t GetCurrentFrame() const { return currentFrame_; }
    void SetAnimation(int32_t mode, int32_t step) { animationMode_ = mode, animationStep_ = step; }
    int32_t GetAnimationMode() const { return animationMode_; }
    int32_t GetAnimationStep() const { return animationStep_; }
    void SetHitSize(int32_t width, int32_t height) { hitWidth_ = width, hitHeight_ = height; }
    void SetBlinkTimer(float seconds) { blinkTimer_ = seconds; }
    float GetBlinkTimer() const { return blinkTimer_; }
    void SetLightDirection(float x, float y) { lightFactors_[0] = x, lightFactors_[1] = y; }
    float GetLightFactor(int index) const { return lightFactors_[index]; }
    void SetTintMode(int32_t mode, uint8_t option) { tintMode_ = mode, tintOption_ = option; }
    int32_t GetTintMode() const { return tintMode_; }
    uint8_t GetTintOption() const { return tintOption_; }
    void SetPackedTint(bool on) { packedTint_ = on; }
    void SetShadowOffset(int32_t x, int32_t y) { shadowOffsetX_ = x, shadowOffsetY_ = y; }
    int32_t GetSharedSerial() const { return sharedSerial_; }
    bool AreFramesShared() const { return framesShared_; }
    void SetFramesShared(bool shared);
    void SetColorKey(bool on) { colorKey_ = on; }
    bool IsColorKeyed() const { return colorKey_; }
    void SetNeverScale(bool on) { neverScale_ = on; }
    int32_t GetLightBitmapState() const { return lightBitmapState_; }
    Bitmap* GetLightBitmap() const { return lightBitmap_.get(); }
    void SetClipRect(const Rect& clip) { clip_ = clip; }
    const Rect& GetClipRect() const { return clip_; }
    const Rect& GetVisiblePart() const { return visible_; }
    void SetVisiblePart(const Rect& part) { visible_ = part; }
    void SetCastsShadow(bool on) { castsShadow_ = on; }
    bool CastsShadow() const { return castsShadow_; }
    void SetHighlight(bool on) { highlight_ = on; }
    bool IsHighlighted() const { return highlight_; }
    bool IsLit() const { return lighting_; }
    uint8_t GetLightLevel() const { return lightLevel_; }
    bool HasAlpha() const { return hasAlpha_; }

protected:
    // A lit copy of the current frame; nothing without one.
    void CreateLightBitmap();

private:
    // The light direction of the lit blits: the first two light factors turned by the
    // light level as a heading (128 steps to the turn, from +y towards +x), at the
    // global light height.
    void LevelLight(float& x, float& y, float& z) const;
    // The shared drawing choices of DrawClipped and DrawVisiblePart for a lit frame
    // or a frame with a light map, at (x, y) over `source`; false when neither fits.
    bool DrawLitOrMapped(Bitmap& frame, int x, int y, const Rect& source, Platform::Surface* target, bool colorKey);

    int32_t currentFrame_ = 0;
    int32_t animationMode_ = 0;
    int32_t animationStep_ = 1;
    int32_t spare1_ = 0, spare2_ = 0;
    float spare3_ = 1.0f;
    int32_t spare4_ = -1;
    int32_t hitWidth_ = 0, hitHeight_ = 0;
    float blinkTimer_ = -1.0f;
    float lightFactors_[3] = {1.0f, 0.0f, 1.0f};
    uint8_t tint_[4] = {0, 0, 0, 127};
    int32_t tintMode_ = 8;
    uint8_t tintOption_ = 0;
    bool packedTint_ = false;
    int32_t shadowOffsetX_ = -8, shadowOffsetY_ = -12;
    int32_t sharedSerial_ = -1;
    bool framesShared_;
    std::string name_;
    bool colorKey_ = true;
    bool neverScale_ = false;
    int32_t lightBitmapState_ = 0;
    std::unique_ptr<Bitmap> lightBitmap_;
    std::vector<Bitmap*> frames_;
    Rect clip_;
    Rect visible_;
    bool hidden_ = false;
    bool castsShadow_ = false;
    bool highlight_ = false;
    bool lighting_ = false;
    uint8_t lightLevel_ = 0;
    bool hasAlpha_ = false;
};

}  // namespace Brisk
