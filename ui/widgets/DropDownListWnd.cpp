/*
 * Builds a drop-down from a toggle button, an optional caption and a list that exists only while
 * open. The button's command arrives in OnCommand, which opens or closes the list; a picked row
 * arrives in OnSelectionChanged, which closes it, stores the index and tells the parent. list_
 * doubles as the open flag, so it must be null whenever the list is closed. OpenList fills a new
 * list from choices_ each time.
 */
#include "ui/widgets/DropDownListWnd.h"

#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <algorithm>

DropDownListWnd::DropDownListWnd(const Params& params)
    : Wnd(params.x, params.y, params.width, params.height, -1.0), prefix_(params.buttonPrefix), openUpward_(params.openUpward),
      fonts_(params.fonts), listWidth_(params.width)
{
    const int32_t x = params.x, y = params.y, width = params.width, height = params.height;
    const std::string& skinName = params.skinName;
    const std::string& buttonPrefix = params.buttonPrefix;
    const std::string& caption = params.caption;
    const int32_t captionPosition = params.captionPosition;
    const Fonts& fonts = params.fonts;
    ButtonLook look;
    look.skinName = skinName;
    look.label = buttonPrefix;
    look.skinKind = ButtonLook::kSkinFrame;
    look.commandOnPress = true;
    look.labelKind = ButtonLook::kLabelText;
    look.fontSize = fonts.buttonSize;
    look.labelInsetX = 1;
    look.labelInsetY = 7;
    look.fontName = fonts.buttonName;
    button_ = new ButtonWnd(x, y, width, height, look);
    button_->SetToggle(true);
    button_->SetSingleLine(true);
    if (!caption.empty()) {
        // The width is estimated at half the font size per character: 8 characters at size 16 take
        // 64 pixels, and the box ends at the button's left edge.
        const int32_t w = static_cast<int32_t>(caption.size()) * (fonts.captionSize / 2);
        const int32_t dy = captionPosition == kCaptionAbove ? -fonts.captionSize : height / 2 - fonts.captionSize / 2;
        caption_ = new RichTextSprite({ .x = x - w,
            .y = y + dy,
            .width = w,
            .height = fonts.captionSize,
            .fontName = fonts.captionName,
            .fontSize = 16,
            .color = 0xC0B4B0,
            .alignment = captionPosition == kCaptionLeft ? 2 : 0,
            .shadowDepth = 2,
            .systemMemory = true });
        caption_->SetText(caption, false);
    }
    SetSingleLine(true);
}

DropDownListWnd::~DropDownListWnd()
{
    // Once attached, the children are no longer deleted here; before that this object still owns
    // them.
    if (attached_)
        return;
    delete button_;
    delete caption_;
}

void DropDownListWnd::OnAttached()
{
    attached_ = true;
    AttachChild(button_, kNextChildSlot, nullptr, false);
    AttachChild(caption_, kNextChildSlot, nullptr, false);
}

void DropDownListWnd::SetSelectedIndex(int32_t index)
{
    selectedIndex_ = index;
    UpdateButtonText();
}

void DropDownListWnd::UpdateButtonText()
{
    if (!showChoice_)
        return;
    // An index outside the choices, such as -1, counts as nothing chosen and leaves the bare
    // prefix.
    const bool known = selectedIndex_ >= 0 && selectedIndex_ < static_cast<int32_t>(choices_.size());
    button_->SetText(known ? prefix_ + choices_[static_cast<size_t>(selectedIndex_)] : prefix_);
}

void DropDownListWnd::OpenList()
{
    if (list_)
        CloseList();
    // A list font of 15 gives rows of 22, so four choices need 88 pixels, or 96 with a frame and a
    // margin of 4.
    const int32_t rowHeight = fonts_.listSize * 3 / 2;
    int32_t total = static_cast<int32_t>(choices_.size()) * rowHeight;
    if (listFramed_)
        total += 2 * listMargin_;
    const int32_t height = std::min(total, kMostListHeight);
    // Opening upward, the list's bottom meets the top of the drop-down: at y 200 a list 88 high
    // starts at 112.
    const int32_t y = openUpward_ ? GetY() - height : GetY() + GetHeight();
    ListWnd::Look look;
    look.border = 4;
    look.scrollBarWidth = 24;
    look.withScrollBar = listHasScrollBar_;
    look.withFrame = listFramed_;
    look.textInsetX = 5;
    look.marginX = listMargin_;
    look.marginY = listMargin_;
    list_ = new ListWnd(GetX(), y, listWidth_, height, look);
    list_->SetSingleLine(IsSingleLine());
    // Above the drop-down and its neighbours.
    AttachChild(list_, kListZOffset, nullptr, false);
    ListWnd::RowText row;
    row.fontName = fonts_.listName;
    row.fontSize = fonts_.listSize;
    row.rowHeight = rowHeight;
    for (const std::string& choice : choices_)
        list_->AddTextRow(choice, row, -1);
    list_->Refresh();
    button_->SetSelected(true);
    UpdateButtonText();
    Invalidate();
}

void DropDownListWnd::CloseList()
{
    button_->SetSelected(false);
    if (list_) {
        list_->Close();
        list_ = nullptr;
    }
    Invalidate();
}

bool DropDownListWnd::OnCommand(int32_t sender)
{
    if (sender != button_->GetID())
        return false;
    if (list_)
        CloseList();
    else
        OpenList();
    return true;
}

bool DropDownListWnd::OnSelectionChanged(int32_t sender, int32_t index)
{
    if (!list_ || sender != list_->GetID())
        return false;
    CloseList();
    selectedIndex_ = index;
    UpdateButtonText();
    // Told last, so that a parent asking back finds the new choice in place. Picking the current
    // row again is reported too, while SetSelectedIndex reports nothing.
    if (DrawListElement* parent = GetParent())
        parent->OnSelectionChanged(GetID(), index);
    return true;
}

bool DropDownListWnd::OnLButtonDown(int32_t x, int32_t y)
{
    Wnd::OnLButtonDown(x, y);
    // A press on the drop-down itself is left to the button: closing here as well could let
    // OnCommand find list_ null and open it again.
    if (!GetBoundingRect().Contains(x, y) && list_)
        CloseList();
    return false;
}
