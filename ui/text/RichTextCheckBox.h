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

    RichTextCheckBox(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& label, bool checked, int32_t fontSize,
                     int32_t boxSize);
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
