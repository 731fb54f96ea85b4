#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <string>
#include <vector>

class ButtonWnd;
class ListWnd;
class RichTextSprite;

// A toggle button showing the current choice (after an optional prefix), with an
// optional caption to its left or above it. Pressing the button opens a list of the
// choices right below it (or above, when it opens upward), at most 300 pixels high;
// picking a row closes the list, shows the choice and tells the parent through
// OnSelectionChanged(own id, index). A second press on the button, or a press
// anywhere else, closes the list without a notice. A selected index outside the
// choices shows the prefix alone.
class DropDownListWnd : public Wnd {
public:
    static constexpr int32_t kMostListHeight = 300;
    static constexpr int32_t kListZOffset = 50;

    // How the parts look: fonts and sizes of the list, the caption and the button.
    struct Fonts {
        int32_t listSize = 16;
        int32_t captionSize = 16;
        int32_t buttonSize = 16;
        std::string captionName = "vt100";
        std::string buttonName = "vt100";
        std::string listName = "vt100";
    };
    // Caption positions.
    static constexpr int32_t kCaptionLeft = 0;
    static constexpr int32_t kCaptionAbove = 1;

    // What the list is made from: the button's box, the text before the choice and
    // the button's skin, the caption (none when empty) and where it stands, which way
    // the list opens, and the fonts.
    struct Params {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::string buttonPrefix;
        std::string skinName;
        std::string caption;
        int32_t captionPosition = kCaptionLeft;
        bool openUpward = false;
        Fonts fonts;
    };

    explicit DropDownListWnd(const Params& params);
    ~DropDownListWnd() override;

    // --- window
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnSelectionChanged(int32_t sender, int32_t index) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;

    void AddItem(const std::string& text) { choices_.push_back(text); }
    size_t GetItemCount() const { return choices_.size(); }
    void SetSelectedIndex(int32_t index);
    int32_t GetSelectedIndex() const { return selectedIndex_; }
    void UpdateButtonText();
    void OpenList();
    void CloseList();

    void SetShowChoice(bool on) { showChoice_ = on; }
    void SetListWidth(int32_t width) { listWidth_ = width; }
    void SetListFramed(bool on, int32_t margin) { listFramed_ = on, listMargin_ = margin; }
    void SetListHasScrollBar(bool on) { listHasScrollBar_ = on; }
    ButtonWnd* GetButton() const { return button_; }
    ListWnd* GetOpenList() const { return list_; }
    RichTextSprite* GetCaption() const { return caption_; }

private:
    ButtonWnd* button_ = nullptr;
    ListWnd* list_ = nullptr;
    RichTextSprite* caption_ = nullptr;
    bool attached_ = false;  // from then on the draw list owns button and caption
    std::string prefix_;
    int32_t selectedIndex_ = 0;
    std::vector<std::string> choices_;
    bool openUpward_ = false;
    bool listFramed_ = false;
    int32_t listMargin_ = 0;
    bool listHasScrollBar_ = false;
    Fonts fonts_;
    int32_t listWidth_ = 0;
    bool showChoice_ = true;
};
