#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brisk {
class TextSprite;
}
namespace Platform {
class Surface;
}

// How a text window draws its text (see Brisk::TextSprite): the font by face name,
// height and weight (a width of -1 is half the height), the colour as 0xRRGGBB, the
// alignment and shadow, and whether the text is masked, antialiased, kept in system
// memory or drops its font after each render.
struct TextWndStyle {
    std::string fontName = "Arial";
    int32_t fontHeight = 16;
    uint32_t textColor = 0xC7C7C7;
    int32_t alignment = 0;
    int32_t shadowDepth = 0;
    int32_t weight = 400;
    bool password = false;
    int32_t fontWidth = -1;
    bool systemMemory = true;
    bool antialiased = false;
    bool dropFont = true;
};

// A window showing one single-style text: status lines, HUD figures, and the base of
// the single-line edit field. It lets the mouse through: it neither claims the
// pointer, takes clicks nor stops the hover of windows below it, so their hints and
// clicks work through it. The text is drawn at the window's position; a text whose
// font cannot be had draws nothing (see Brisk::TextSprite).
class TextWnd : public Wnd {
public:
    // The most characters GetText answers.
    static constexpr size_t kMostTextChars = 2047;

    TextWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, const TextWndStyle& style);
    ~TextWnd() override;

    // --- window
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetClipRect(const Brisk::Rect& clip) override;
    bool IsSingleLine() const override;
    void SetSingleLine(bool on) override;
    bool ConsumesMouse() const override { return false; }

    // --- text
    // Renders when the text changed, or always when forced.
    virtual void SetText(const std::string& text, bool force);
    // Renders into `target` within `rect` (null: the window's own frame).
    virtual void RenderText(Platform::Surface* target, const Brisk::Rect* rect);
    virtual void SetHiddenWithSprite(bool hidden);
    virtual int32_t GetTextWidth() const;
    virtual int32_t GetTextHeight() const;
    // Renders the current text again.
    virtual void ReapplyText();
    std::string GetText() const;
    void SetFontWeight(int32_t weight);
    void SetTextColor(uint32_t colour);
    void SetFontSize(int32_t height);
    void SetFontScaling(bool on);
    Brisk::TextSprite& GetTextSprite() const { return *sprite_; }

private:
    std::unique_ptr<Brisk::TextSprite> sprite_;
};
