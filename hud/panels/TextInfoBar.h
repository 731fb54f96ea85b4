#pragma once

#include "hud/panels/InfoBar.h"
#include "ui/text/TextWnd.h"

#include <cstdint>
#include <string>

// How a text side bar shows its line.
struct TextInfoBarParams {
    std::string text;
    std::string fontName = "Courier";
    int32_t y = 0;
    int32_t rightX = 0;
    uint32_t color = 0xC7C7C7;
    int32_t fontSize = 16;
    int32_t shadowDepth = 2;
    bool bold = false;
    // How far the line sits below its usual place.
    int32_t textDrop = 0;
};

// A side bar with the panel background and one centred line of text: the location,
// the captain's name, experience and reputation, the credits. A closed bar keeps its
// text, and opening it shows the latest one. A text the font cannot draw shows
// nothing (see TextWnd).
class TextInfoBar : public InfoBar {
public:
    static constexpr int32_t kOpenWidth = 300;

    explicit TextInfoBar(const TextInfoBarParams& params);
    ~TextInfoBar() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Toggle() override;

    void SetText(const std::string& text);
    std::string GetText() const;
    // The line's font height; a long line of figures takes a smaller one.
    void SetFontSize(int32_t height);
    int32_t GetFontSize() const { return fontSize_; }

private:
    ChildPart<TextWnd> text_;
    std::string lastText_;
    int32_t fontSize_;
};
