/*
 * Builds a check box out of two child windows, a toggling button and a rich-text label, and keeps
 * no checked flag of its own: the button's selected state is the only record. Both children exist
 * from construction and pass to the draw list on attachment, while the plain pointers go on
 * serving the accessors.
 */
#include "ui/text/RichTextCheckBox.h"

#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

RichTextCheckBox::RichTextCheckBox(const Params& params) : Wnd(params.x, params.y, params.width, params.height, -1.0)
{
    const int32_t x = params.x, y = params.y, width = params.width, height = params.height;
    const int32_t fontSize = params.fontSize, boxSize = params.boxSize;
    // The label is centred by font size: a height of 20 with a font of 12 starts it 4 pixels down.
    ownLabel_ = RichTextSprite::Label({ .x = x + boxSize + kLabelGap,
        .y = y + (height - fontSize) / 2,
        .width = width - boxSize - kLabelGap,
        .height = height,
        .text = params.label,
        .fontName = "vt100",
        .fontSize = fontSize,
        .color = 0xC7C7C7 });
    label_ = ownLabel_.get();
    ButtonLook look;
    look.skinName = "BlueCheckBoxSmall";
    look.skinKind = ButtonLook::kSkinFrame;
    look.labelKind = ButtonLook::kLabelText;
    look.fontSize = boxSize - 8;
    look.labelInsetX = 0;
    look.labelInsetY = 4;
    look.fontName = "Courier";
    ownBox_ = std::make_unique<ButtonWnd>(x, y + (height - boxSize) / 2, boxSize, boxSize, look);
    box_ = ownBox_.get();
    box_->SetToggle(true);
    box_->SetSelected(params.checked);
}

RichTextCheckBox::~RichTextCheckBox() = default;

void RichTextCheckBox::OnAttached()
{
    // release() empties the owner, so attaching again adds no second child.
    if (ownLabel_)
        AttachChild(ownLabel_.release(), kNextChildSlot, nullptr, false);
    if (ownBox_)
        AttachChild(ownBox_.release(), kNextChildSlot, nullptr, false);
}

void RichTextCheckBox::OnChildClosed(Wnd* child)
{
    // Once a child closes its pointer must go; IsChecked then answers false and SetChecked does
    // nothing.
    if (child == box_)
        box_ = nullptr;
    if (child == label_)
        label_ = nullptr;
}

bool RichTextCheckBox::OnCommand(int32_t /*sender*/)
{
    if (DrawListElement* parent = GetParent())
        parent->OnCommand(GetID());
    return true;
}

bool RichTextCheckBox::IsChecked() const
{
    return box_ && box_->IsSelected();
}

void RichTextCheckBox::SetChecked(bool checked)
{
    if (!box_)
        return;
    box_->SetSelected(checked);
    box_->Invalidate();
}
