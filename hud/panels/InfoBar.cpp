/*
 * Lays out and draws one collapsible bar together with the tab button that opens and shuts it. A
 * click on the tab arrives in OnCommand and goes to Toggle, which flips the flag, moves the tab
 * and sets the width, marking the bar dirty before and after so that both the old and the new area
 * are repainted. The constructor leaves the bar open, and OnAttached takes the tab in as a child
 * and puts it beside the open bar.
 */
#include "hud/panels/InfoBar.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListClient.h"
#include "engine/draw/Sprite.h"
#include "ui/WndHelpers.h"

namespace {

// The tab's command id: a bar has no other button of this id.
constexpr int32_t kTabId = 0x1AB0;

}  // namespace

InfoBar::InfoBar(int32_t y, int32_t rightX, bool withBackground, int32_t openWidth)
    : Wnd(rightX - openWidth, y, 0, kTabSize, -1.0), hasBackground_(withBackground), openWidth_(openWidth), rightX_(rightX)
{
    SetWidth(openWidth);
    SetHeight(26);
    ButtonLook look;
    look.skinName = "LeftButtonPurple";
    look.skinKind = ButtonLook::kSkinSprite;
    look.labelKind = -1;
    // Starts at the closed position, and OnAttached later moves it left by the open width: with
    // rightX 1024 and openWidth 300, from 992 to 692.
    auto tab = std::make_unique<ButtonWnd>(rightX - kTabSize, y, kTabSize, kTabSize, look);
    tab->SetLayer(kLayer);
    tab->SetPressRequired(false);
    tab->SetID(kTabId);
    tab_.Reset(std::move(tab));
    if (withBackground) {
        background_ = std::make_unique<Brisk::Sprite>(true);
        ApplyNamedSprite(*background_, "InfoBarBack300");
        background_->SetX(rightX - kBackgroundWidth);
        background_->SetY(y);
    }
    SetZ(kLayer, false);
    SetOpen(true);
}

InfoBar::~InfoBar() = default;

void InfoBar::SetOpen(bool open)
{
    if (open == open_)
        return;
    // Must run while the width is still the old one, so that an open bar's area is marked before
    // Toggle shrinks it.
    Invalidate();
    open_ = open;
}

void InfoBar::LayOutTab()
{
    if (tab_)
        tab_->MoveTo(open_ ? rightX_ - openWidth_ - kTabSize : rightX_ - kTabSize, tab_->GetY(), true);
    SetX(rightX_ - openWidth_);
    SetWidth(open_ ? openWidth_ : 0);
}

void InfoBar::Toggle()
{
    SetOpen(!open_);
    LayOutTab();
    Invalidate();
}

void InfoBar::Invalidate()
{
    Wnd::Invalidate();
    if (!isScreenUp_ || !isScreenUp_())
        return;
    if (Brisk::DrawListClient* client = Brisk::ServiceSlot<Brisk::DrawListClient>::Get())
        if (Brisk::DrawList* main = client->GetMainDrawList(); main && main != GetDrawList())
            main->Invalidate(GetBoundingRect());
}

void InfoBar::Draw(const Brisk::Rect& clip)
{
    if (open_ && hasBackground_ && background_)
        background_->Draw(clip);
}

void InfoBar::PostDraw()
{
    if (open_ && hasBackground_ && background_)
        background_->PostDraw();
}

bool InfoBar::OnMouseMove(int32_t x, int32_t y)
{
    // The pointer is tested against the background's own frame, not openWidth_, as the two widths
    // can differ.
    if (open_ && background_ && background_->GetFrameWidth() > 0 &&
        Brisk::Rect{background_->GetX(), background_->GetY(), background_->GetX() + background_->GetFrameWidth(),
                    background_->GetY() + background_->GetFrameHeight()}
            .Contains(x, y))
        return true;
    return Wnd::OnMouseMove(x, y);
}

bool InfoBar::OnCommand(int32_t id)
{
    if (!tab_ || id != tab_->GetID())
        return false;
    Toggle();
    return true;
}

void InfoBar::OnAttached()
{
    tab_.Attach(*this);
    if (tab_) {
        tab_->SetLayer(kLayer);
        tab_->MoveTo(rightX_ - openWidth_ - kTabSize, tab_->GetY(), true);
    }
}

void InfoBar::OnChildClosed(Wnd* child)
{
    tab_.Forget(child);
}
