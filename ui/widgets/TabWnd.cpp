/*
 * Runs two toggle buttons as one either-or choice. A button's click arrives in OnCommand, is
 * matched to a tab by id, and goes through OnTabClicked to Light, which stores the choice and sets
 * both buttons. The raw pointers left_ and right_ serve all later access and turn null when a tab
 * closes, so each use checks them.
 */
#include "ui/widgets/TabWnd.h"

#include "ui/widgets/ButtonWnd.h"

TabWnd::TabWnd(const TabWndParams& params)
    : Wnd(params.x, params.y, params.width, params.height, -1.0), firstSelected_(params.firstTabSelected)
{
    const int32_t x = params.x, y = params.y, width = params.width, height = params.height;
    ButtonLook look;
    look.fontSize = 20;
    look.labelInsetY = params.labelInsetY;
    look.fontName = "vt100";
    // Strips lower than 30 get a smaller font and a fixed label inset, which replaces the one from
    // params.
    if (height < 30) {
        look.fontSize = 18;
        look.labelInsetY = 5;
    }
    // One look serves both tabs; only skin, text and horizontal inset change between them.
    look.skinName = params.leftSkin;
    look.label = params.leftText;
    look.labelInsetX = 5;
    leftOwned_ = std::make_unique<ButtonWnd>(x, y, width / 2, height, look);
    look.skinName = params.rightSkin;
    look.label = params.rightText;
    look.labelInsetX = 0;
    // Halves are whole pixels: a width of 101 gives two tabs of 50, the second starting at x + 50.
    rightOwned_ = std::make_unique<ButtonWnd>(x + width / 2, y, width / 2, height, look);
    left_ = leftOwned_.get();
    right_ = rightOwned_.get();
    left_->SetToggle(true);
    right_->SetToggle(true);
    left_->SetSelected(params.firstTabSelected);
    right_->SetSelected(!params.firstTabSelected);
}

TabWnd::~TabWnd() = default;

void TabWnd::Invalidate()
{
    Wnd::Invalidate();
    for (ButtonWnd* tab : {left_, right_})
        if (tab)
            tab->Invalidate();
}

void TabWnd::OnChildClosed(Wnd* child)
{
    if (child == left_)
        left_ = nullptr;
    if (child == right_)
        right_ = nullptr;
}

void TabWnd::LightTabs(bool left, bool right)
{
    if (left_)
        left_->SetSelected(left);
    if (right_)
        right_->SetSelected(right);
    Invalidate();
}

void TabWnd::OnAttached()
{
    // Ownership leaves the unique_ptrs here, while left_ and right_ keep pointing at the same
    // buttons.
    AttachChild(leftOwned_.release(), 2, nullptr, false);
    AttachChild(rightOwned_.release(), 1, nullptr, false);
}

void TabWnd::Light(bool first)
{
    firstSelected_ = first;
    LightTabs(first, !first);
}

void TabWnd::SelectFirstTab()
{
    Light(true);
}

void TabWnd::SelectSecondTab()
{
    Light(false);
}

void TabWnd::DeselectTabs()
{
    // firstSelected_ keeps the last choice, so IsFirstTabSelected still answers with it while
    // neither tab is lit.
    deselected_ = true;
    LightTabs(false, false);
}

void TabWnd::SetTooltips(const char* leftText, const char* rightText)
{
    if (left_)
        left_->SetTooltip(leftText, 1);
    if (right_)
        right_->SetTooltip(rightText, 1);
}

bool TabWnd::OnTabClicked(bool first)
{
    // This has to be worked out before Light overwrites firstSelected_. The parent is told after
    // Light, so it reads the new choice.
    const bool alreadyLit = firstSelected_ == first && !deselected_;
    Light(first);
    if (!alreadyLit)
        if (Wnd* parent = GetParentWnd())
            parent->OnCommand(GetID());
    return true;
}

bool TabWnd::OnCommand(int32_t sender)
{
    if (left_ && sender == left_->GetID())
        return OnTabClicked(true);
    if (right_ && sender == right_->GetID())
        return OnTabClicked(false);
    return false;
}
