#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class ButtonWnd;
class RichTextSprite;

// A check box with a rich-text label to its right: a click on the box toggles it and
// tells the parent OnCommand with the check box's own id. Without a parent the click
// still toggles the box.
class RichTextCheckBox : public Wnd {
public:
    static constexpr int32_t kLabelGap = 4;

    // What it is made from: its box, the label and its font size, the side of the
    // square box and whether it starts checked.
    struct Params {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::string label;
        int32_t fontSize = 0;
        int32_t boxSize = 0;
        bool checked = false;
    };

    explicit RichTextCheckBox(const Params& params);
    ~RichTextCheckBox() override;

    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    virtual bool IsChecked() const;
    virtual void SetChecked(bool checked);

    ButtonWnd* GetBox() const { return box_; }
    RichTextSprite* GetLabel() const { return label_; }

private:
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<RichTextSprite> ownLabel_;
    std::unique_ptr<ButtonWnd> ownBox_;
    RichTextSprite* label_ = nullptr;
    ButtonWnd* box_ = nullptr;
};
