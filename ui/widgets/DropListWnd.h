#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <string>

class ButtonWnd;
class ListWnd;

// A button and a list that lives as long as it does: the button shows or hides the
// list, a pick marks the row, hides the list and tells the parent through
// OnSelectionChanged(own id, index), and any release no window above took hides the
// list again. The list has a frame and an 18-pixel scroll bar.
class DropListWnd : public Wnd {
public:
    static constexpr int32_t kScrollBarWidth = 18;

    // What it is made from: the button's box and label, the list's rectangle, the
    // border inside the list's frame and how far its rows' text stands in.
    struct Params {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::string label;
        Brisk::Rect listRect;
        int32_t listBorder = 0;
        int32_t listTextInsetX = 0;
    };

    explicit DropListWnd(const Params& params);
    ~DropListWnd() override;

    // --- window
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnSelectionChanged(int32_t sender, int32_t index) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;

    ListWnd* GetList() const { return list_; }
    ButtonWnd* GetButton() const { return button_; }

private:
    void HideList();

    ListWnd* list_ = nullptr;
    ButtonWnd* button_ = nullptr;
    bool attached_ = false;  // from then on the draw list owns list and button
};
