#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ButtonWnd;
class StretchWnd;

// What a group of radio buttons is made from: its area, the skin of a frame around it
// (none when empty), one label per button, the gaps between and around the buttons,
// and whether they stand in a row or a column.
struct RadioButtonGroupWndParams {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string frameSkin;
    std::vector<std::string> labels;
    int32_t gapX = 0;
    int32_t gapY = 0;
    bool horizontal = false;
};

// A row or column of toggle buttons of which at most one is lit, optionally on a
// frame. A click lights the clicked button, unlights the others and tells the parent
// (OnCommand with the group's id), which reads the selected index. The buttons share
// the group's area evenly, with the gaps between and around them. A group made
// without labels shows the error "RadioButtonGroupWnd:Constructor" and stays empty. A
// button or frame that closed is forgotten.
class RadioButtonGroupWnd : public Wnd {
public:
    static constexpr const char* kButtonSkin = "BlueButtonLarge";

    explicit RadioButtonGroupWnd(const RadioButtonGroupWndParams& params);
    // An empty group.
    RadioButtonGroupWnd(int32_t x, int32_t y, int32_t width, int32_t height);
    ~RadioButtonGroupWnd() override;

    // --- window
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    // Lights exactly the button at `index` (a negative index unlights all); an index
    // past the last button is ignored.
    void SelectButton(int32_t index);
    int32_t GetSelectedIndex() const { return selected_; }
    const std::vector<ButtonWnd*>& GetButtons() const { return buttons_; }

private:
    int32_t selected_ = -1;
    StretchWnd* frame_ = nullptr;
    std::vector<ButtonWnd*> buttons_;
    // The frame and buttons until attached; then the draw list owns them.
    std::vector<std::unique_ptr<Wnd>> unattached_;
};
