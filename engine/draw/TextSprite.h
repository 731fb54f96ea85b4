#pragma once

#include "engine/draw/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {
class Font;
class Surface;
}  // namespace Platform

namespace Brisk {

class Bitmap;

// How a TextSprite is made: its place and size, its first text, the font (a width of
// -1 takes half the height), the colour and layout, and whether its surface lives in
// system memory, its text is drawn antialiased, shown as a password or in a dropped font.
struct TextSpriteParams {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string text;
    std::string fontName;
    int32_t fontHeight = 0;
    int32_t fontWidth = -1;
    int32_t weight = 0;
    bool italic = false;
    uint32_t textColor = 0;
    int32_t alignment = 0;
    int32_t shadowDepth = 0;
    bool password = false;
    bool systemMemory = false;
    bool antialiased = false;
    bool dropFont = false;
};

// A sprite showing one single-style text: labels, names over ships, numbers on the
// HUD. Plain text is rendered once into the sprite's colour-keyed frame and again
// only after a property changed; antialiased text is rendered straight onto the back
// buffer each time it is drawn, since its soft edges need the real background.
//
// The text is Windows-1252; the font is the shared game font of the face, size and
// weight (see GameFonts.h). A render that cannot reach its surface (busy, lost and not
// restorable, no face at all) draws nothing and leaves the sprite clean until a
// property changes.
class TextSprite : public Sprite {
public:
    static constexpr uint32_t kDefaultOutlineColor = 0xC7C7C7;

    explicit TextSprite(const TextSpriteParams& params);
    ~TextSprite() override;

    // --- draw-list element and sprite
    void PostDraw() override;
    void SetWidth(int32_t width) override { width_ = width; }
    void SetHeight(int32_t height) override { height_ = height; }
    int32_t GetHeight() const override { return height_; }
    void DrawToScreen() override;

    // --- text sprite operations
    // Stores a text that differs and renders when it changed or when forced.
    virtual void SetText(const std::string& text, bool force);
    virtual void Rerender() { SetText(text_, true); }
    virtual void SaveBackup();
    // At most `size` characters of the text (the whole text when it is shorter).
    virtual std::string CopyText(size_t size) const;
    // Renders into `target` (null: the sprite's own surface, nothing when drawn
    // directly) within `rect` (null: the surface at the text origin).
    virtual void Render(Platform::Surface* target, const Rect* rect);
    virtual void ClearSurface();
    virtual void Colorize();
    virtual void ColorizeOutline();
    virtual void SetSingleLine(bool single) { multiLine_ = !single; }
    // How wide `text` is drawn on one line in the font Render would use now; 0 when no
    // font can be had. The caller masks a password itself.
    int32_t MeasureLineWidth(const std::string& text) const;
    virtual bool IsSingleLine() const { return !multiLine_; }

    // Replaces the text without rendering; the caller renders afterwards.
    void ReplaceText(const std::string& text) { text_ = text; }
    const std::string& GetText() const { return text_; }

    void SetWeight(int32_t weight) { Change(weight_, weight); }
    void SetTextColor(uint32_t colour) { Change(textColor_, colour); }
    void SetShadow(int32_t depth) { Change(shadowDepth_, depth); }
    void SetFontHeight(int32_t height) { Change(fontHeight_, height); }
    void SetFontWidth(int32_t width) { Change(fontWidth_, width); }
    void SetAlignment(int32_t alignment) { Change(alignment_, alignment); }
    void SetOutlineColor(uint32_t colour) { Change(outlineColor_, colour); }
    void SetTextOffset(int32_t offset) { Change(textOffset_, offset); }
    void SetAntialiased(bool on);
    void SetScaleFont(bool on);
    void SetFontName(const std::string& name);
    void SetDropFont(bool on) { dropFont_ = on; }
    void SetOrigin(int32_t x, int32_t y) { originX_ = x, originY_ = y; }

    bool IsDirty() const { return dirty_; }
    bool IsAntialiased() const { return antialiased_; }
    bool IsDirect() const { return direct_; }
    const std::string& GetFontName() const { return fontName_; }
    int32_t GetFontHeight() const { return fontHeight_; }
    int32_t GetFontWidth() const { return fontWidth_; }
    uint32_t GetTextColor() const { return textColor_; }
    const Rect& GetMeasuredRect() const { return measured_; }
    int32_t GetMeasuredWidth() const { return measured_.Width(); }
    int32_t GetMeasuredHeight() const { return measured_.Height(); }
    Bitmap* GetBitmap() const { return bitmap_; }

    // The face the game means by a name: "courier" in any case is "Courier New".
    static std::string FaceName(const std::string& name);

private:
    template <typename T>
    void Change(T& field, T value)
    {
        if (field != value) {
            field = value;
            dirty_ = true;
        }
    }
    // The shared part of DrawToScreen and PostDraw: render when dirty, then draw the
    // frame (through `drawFrame`) or render onto the back buffer.
    template <typename DrawFrame>
    void DrawText(DrawFrame drawFrame);
    // The shared game font Render draws with: scaled by the stretch of the sprite's own
    // surface against its text area.
    std::shared_ptr<Platform::Font> AcquireFont() const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string text_;
    std::string fontName_;
    bool multiLine_ = true;
    bool dirty_ = true;
    std::shared_ptr<Platform::Font> font_;
    Rect measured_;
    int32_t textOffset_ = 0;
    Bitmap* bitmap_ = nullptr;  // the sprite's only frame, owned through it
    bool antialiased_ = false;
    uint32_t textColor_ = 0;
    uint32_t outlineColor_ = kDefaultOutlineColor;
    bool scaleFont_ = true;
    bool direct_ = false;
    int32_t originX_ = 0;
    int32_t originY_ = 0;
    int32_t fontHeight_ = 0;
    int32_t fontWidth_ = 0;
    int32_t weight_ = 0;
    bool italic_ = false;
    int32_t alignment_ = 0;
    int32_t shadowDepth_ = 0;
    bool dropFont_ = true;
    bool password_ = false;
};

}  // namespace Brisk
