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

    DropListWnd(int32_t x, int32_t y, int32_t width, int32_t height, const Brisk::Rect& listRect, const std::string& label,
        int32_t listBorder, int32_t listTextInsetX);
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
