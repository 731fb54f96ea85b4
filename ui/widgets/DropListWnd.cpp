/*
 * Builds a button and a list together and keeps both for its whole life, so opening and closing
 * just flips the list's hidden flag. A button command arrives in OnCommand and toggles the list. A
 * picked row arrives in OnSelectionChanged, which passes it to the parent under this window's own
 * id and then hides the list.
 */
#include "ui/widgets/DropListWnd.h"

#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

DropListWnd::DropListWnd(const Params& params) : Wnd(params.x, params.y, params.width, params.height, -1.0)
{
    const Brisk::Rect& listRect = params.listRect;
    ListWnd::Look look;
    look.border = params.listBorder;
    look.scrollBarWidth = kScrollBarWidth;
    look.textInsetX = params.listTextInsetX;
    list_ = new ListWnd(listRect.left, listRect.top, listRect.right - listRect.left, listRect.bottom - listRect.top, look);
    list_->SetSelectOnPress(false);
    ButtonLook button;
    button.skinName = "BlueButtonLarge";
    button.label = params.label;
    button.skinKind = ButtonLook::kSkinFrame;
    button.commandOnPress = false;
    button.labelKind = ButtonLook::kLabelText;
    button.fontSize = 16;
    button.labelInsetX = 5;
    button.labelInsetY = 6;
    button.fontName = "Courier";
    button_ = new ButtonWnd(params.x, params.y, params.width, params.height, button);
}

DropListWnd::~DropListWnd()
{
    // Once attached, both children belong to the draw list, and deleting them here would free them
    // twice.
    if (attached_)
        return;
    delete list_;
    delete button_;
}

void DropListWnd::OnAttached()
{
    attached_ = true;
    AttachChild(list_, 10, nullptr, false);
    AttachChild(button_, kNextChildSlot, nullptr, false);
    // The list starts closed, so the first button command opens it.
    list_->SetHidden(true, true);
}

void DropListWnd::HideList()
{
    list_->SetHidden(true, true);
    list_->Invalidate();
    button_->Invalidate();
}

bool DropListWnd::OnCommand(int32_t sender)
{
    if (sender != button_->GetID())
        return false;
    list_->SetHidden(!list_->IsHidden(), true);
    Invalidate();
    list_->Invalidate();
    return true;
}

bool DropListWnd::OnSelectionChanged(int32_t sender, int32_t index)
{
    if (sender != list_->GetID())
        return false;
    // MarkItem rather than SelectItem: SelectItem would notify the list's parent, which is this
    // window, and land here again.
    list_->MarkItem(index);
    if (DrawListElement* parent = GetParent())
        parent->OnSelectionChanged(GetID(), index);
    HideList();
    return true;
}

bool DropListWnd::OnLButtonUp(int32_t x, int32_t y)
{
    Wnd::OnLButtonUp(x, y);
    if (!list_->IsHidden())
        HideList();
    return false;
}
