/*
 * Lays out a group of toggle buttons and keeps the chosen index. The constructor holds the new
 * windows in unattached_ until OnAttached hands them to the draw list; from then on buttons_ and
 * frame_ are plain pointers, which OnChildClosed clears when a child goes. A click arrives in
 * OnCommand with the button's id, and the group sends its own id on to its parent.
 */
#include "ui/widgets/RadioButtonGroupWnd.h"

#include "engine/gfx/GraphicsHost.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <vector>

RadioButtonGroupWnd::RadioButtonGroupWnd(const RadioButtonGroupWndParams& params)
    : Wnd(params.x, params.y, params.width, params.height, -1.0)
{
    const int32_t x = params.x, y = params.y, width = params.width, height = params.height;
    const int32_t gapX = params.gapX, gapY = params.gapY;
    const bool horizontal = params.horizontal;
    const std::string& frameSkin = params.frameSkin;
    const std::vector<std::string>& labels = params.labels;
    if (!frameSkin.empty()) {
        auto frame = std::make_unique<StretchWnd>(x, y, width, height, frameSkin, nullptr);
        frame_ = frame.get();
        unattached_.push_back(std::move(frame));
    }
    const int32_t n = static_cast<int32_t>(labels.size());
    // Leaves before the divisions by n below. A frame made above stays in unattached_ and is still
    // attached later.
    if (n == 0) {
        Brisk::ShowErrorMessage("Divide By Zero", "RadioButtonGroupWnd:Constructor");
        return;
    }
    // There is one gap more than there are buttons. In a row 320 wide with three buttons and gapX
    // 5, each gets (320 - 20) / 3 = 100 and they start at 5, 110 and 215. Pixels lost to the
    // integer division stay empty at the far end.
    const int32_t buttonWidth = horizontal ? (width - (n + 1) * gapX) / n : width - 2 * gapX;
    const int32_t buttonHeight = horizontal ? height - 2 * gapY : (height - (n + 1) * gapY) / n;
    ButtonLook look;
    look.skinName = kButtonSkin;
    look.fontSize = 20;
    look.labelInsetX = 5;
    look.labelInsetY = 4;
    look.fontName = "Courier";
    int32_t buttonX = x + gapX, buttonY = y + gapY;
    for (const std::string& label : labels) {
        look.label = label;
        auto button = std::make_unique<ButtonWnd>(buttonX, buttonY, buttonWidth, buttonHeight, look);
        button->SetToggle(true);
        buttons_.push_back(button.get());
        unattached_.push_back(std::move(button));
        if (horizontal)
            buttonX += buttonWidth + gapX;
        else
            buttonY += buttonHeight + gapY;
    }
}

RadioButtonGroupWnd::RadioButtonGroupWnd(int32_t x, int32_t y, int32_t width, int32_t height) : Wnd(x, y, width, height, -1.0) {}

RadioButtonGroupWnd::~RadioButtonGroupWnd() = default;

void RadioButtonGroupWnd::OnAttached()
{
    for (ButtonWnd* button : buttons_)
        AttachChild(button, kNextChildSlot, nullptr, false);
    if (frame_)
        AttachChild(frame_, -1, nullptr, false);
    // Gives up ownership without deleting. Clearing the vector alone would destroy windows that
    // the draw list now holds.
    for (std::unique_ptr<Wnd>& part : unattached_)
        (void)part.release();
    unattached_.clear();
}

void RadioButtonGroupWnd::OnChildClosed(Wnd* child)
{
    std::erase(buttons_, child);
    if (child == frame_)
        frame_ = nullptr;
}

bool RadioButtonGroupWnd::OnCommand(int32_t sender)
{
    bool matched = false;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        ButtonWnd* button = buttons_[i];
        if (button->GetID() == sender) {
            button->SetSelected(true);
            // Stored before the parent is told, since the parent may ask for the selected index
            // during that call.
            selected_ = static_cast<int32_t>(i);
            matched = true;
            if (Wnd* parent = GetParentWnd())
                parent->OnCommand(GetID());
        } else {
            button->SetSelected(false);
        }
    }
    return matched;
}

void RadioButtonGroupWnd::SelectButton(int32_t index)
{
    // Only the upper end is checked: an index of -1 goes on, matches no button, unlights them all
    // and is stored as the selection. The parent is not told of a selection made here.
    if (index >= static_cast<int32_t>(buttons_.size()))
        return;
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->SetSelected(static_cast<int32_t>(i) == index);
    selected_ = index;
}
