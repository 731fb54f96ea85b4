#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class ListWnd;
class RichTextSprite;
class StretchWnd;

// One row of a list with a skin: a background frame (frame 0 normal, 1 highlighted)
// with a rich-text cell inset in it by the border and the text insets. The row lights
// up while the pointer is over it, and stays lit while its sticky highlight is set
// (the selected row). It owns and draws both parts itself. A row without a cell
// reports the text "InsetRichTextError23"; one without a background never lights.
class ListWndItem : public Wnd {
public:
    ListWndItem(std::unique_ptr<StretchWnd> background, std::unique_ptr<RichTextSprite> cell, int32_t border, int32_t textInsetX,
        int32_t textInsetY);
    ~ListWndItem() override;

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // Its own and its background's and cell's, which it ticks.
    double NextTickDueIn() const override;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void SetWidth(int32_t width) override;
    void SetDrawList(Brisk::DrawList* list) override;
    bool OnMouseEnter(int32_t x, int32_t y) override;
    bool OnMouseLeave(int32_t x, int32_t y) override;
    void SetParent(Brisk::DrawListElement* parent) override;
    void SetClipRect(const Brisk::Rect& clip) override;
    void SetHighlighted(bool on) override;
    bool IsSingleLine() const override;
    void SetSingleLine(bool on) override;
    void RestoreSurfaces() override;

    void DeleteParts();
    void SetLayer(int32_t z);
    std::string GetText() const;
    void SetText(const std::string& text);
    // The hover highlight.
    void SetSelectedFlag(bool on) { hoverHighlight_ = on; }
    bool IsSelectedFlag() const { return hoverHighlight_; }
    void SetStopsHoverAll(bool on);
    RichTextSprite* GetCell() const { return cell_.get(); }
    StretchWnd* GetBackground() const { return background_.get(); }
    ListWnd* GetOwner() const { return owner_; }

private:
    int32_t CellInsetX() const { return border_ + textInsetX_; }
    int32_t CellInsetY() const { return border_ + textInsetY_; }

    std::unique_ptr<StretchWnd> background_;
    std::unique_ptr<RichTextSprite> cell_;
    int32_t border_ = 0;
    int32_t textInsetX_ = 0;
    int32_t textInsetY_ = 0;
    bool hoverHighlight_ = true;
    ListWnd* owner_ = nullptr;
};
