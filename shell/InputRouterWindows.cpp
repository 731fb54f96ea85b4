#include "shell/InputRouter.h"

#include "client/settings/ClientOptions.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "hud/chat/TooltipWnd.h"
#include "hud/map/GalaxyWnd.h"
#include "shell/ChatEntry.h"
#include "shell/RootWnd.h"
#include "space/arena/ArenaView.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WndRouting.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextLink.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"

#include <algorithm>
#include <cmath>

// The window-manager services of the router: focus, screens, pop-ups, links, events
// and the hint window.

// ---------------------------------------------------------------- capture and focus

void InputRouter::ReleaseCapture(Wnd* wnd)
{
    if (capture_ == wnd)
        capture_ = nullptr;
}

void InputRouter::SetFocus(Wnd* wnd)
{
    eventHandled_ = true;
    if (focus_ == wnd)
        return;
    ClearFocus();
    if (!wnd)
        return;
    wnd->OnFocusChanged(wnd);
    // The open screen learns where the focus went (the options screen shows help for it).
    if (currentScreen_ && currentScreen_ != wnd)
        currentScreen_->OnFocusChanged(wnd);
    focus_ = wnd;
}

void InputRouter::StoreFocus(Wnd* wnd)
{
    if (wnd)
        focus_ = wnd;
    else
        ClearFocus();
}

void InputRouter::ReleaseFocus(Wnd* wnd)
{
    if (wnd && focus_ == wnd)
        ClearFocus();
}

void InputRouter::ClearFocus()
{
    if (Wnd* old = focus_)
        old->OnFocusChanged(nullptr);
    focus_ = PinnedChatLine();
}

Wnd* InputRouter::PinnedChatLine() const
{
    // A chat line that always keeps the keyboard takes it back.
    ChatEntry* chat = Chat();
    return options_.chatKeepsFocus && chat && chat->IsEntryActive() ? chat->GetEntryLine() : nullptr;
}

bool InputRouter::IsChatEntryPinned() const
{
    return options_.chatKeepsFocus;
}

// ---------------------------------------------------------------- screen and session

int32_t InputRouter::GetScreenWidth() const
{
    return Brisk::GlobalScreenLayout().width;
}

int32_t InputRouter::GetScreenHeight() const
{
    return Brisk::GlobalScreenLayout().height;
}

Wnd* InputRouter::GetRootWnd()
{
    return root_.get();
}

void InputRouter::RegisterScreen(Wnd* screen)
{
    if (!screen)
        return;
    SetCurrentScreen(screen, false);
    SetScreenFlag(true);
    ClosePopup();
}

void InputRouter::SetCurrentScreen(Wnd* screen, bool keepOld)
{
    Wnd* old = currentScreen_;
    if (old && old != screen && !keepOld)
        old->Close();
    currentScreen_ = screen;
    // A screen may close itself; its list's notice clears it here.
    root_->Watch(screen);
    // With no screen left the world is uncovered again.
    if (!screen && Session())
        SetScreenFlag(false);
}

void InputRouter::SetScreenFlag(bool open)
{
    const bool changed = open != screenOpen_;
    screenOpen_ = open;
    if (!changed || !Session())
        return;
    if (hooks_.screenOpenChanged)
        hooks_.screenOpenChanged(open);
    else
        Unhandled("screenOpenChanged");
}

bool InputRouter::BroadcastEvent(int32_t event)
{
    for (const std::vector<Brisk::DrawListElement*>& elements : {HudTopDown(), RootTopDown()}) {
        for (Brisk::DrawListElement* element : elements) {
            Wnd* wnd = dynamic_cast<Wnd*>(element);
            if (wnd && wnd->OnClientEvent(event))
                return true;
        }
    }
    return false;
}

bool InputRouter::OnLinkClicked(const RichTextLink& link)
{
    if (link.x > 0 || link.y > 0)
        return ShowPlaceOnMap(link.x, link.y);
    if (link.userId <= 0 && (link.kind <= 0 || (link.kind == kPediaCommand && link.value < 0)))
        return false;
    if (!hooks_.windowCommand) {
        Unhandled("windowCommand");
        return false;
    }
    // A player's name opens that character's profile; the server's record names it.
    if (link.userId > 0) {
        hooks_.windowCommand(ScreenHistoryEntry{.kind = RichTextLink::kUserKind, .argument = link.userId});
        return true;
    }
    // An encyclopedia link's second value is the line its page is scrolled to.
    hooks_.windowCommand(ScreenHistoryEntry{.kind = link.kind, .argument = link.value, .parameter = link.second});
    return true;
}

// A coordinate link names a place in hundreds of galaxy units: the galaxy map opens
// (through its window command, as the player would open it) unless it is the screen
// up, and shows the system there.
bool InputRouter::ShowPlaceOnMap(int32_t x, int32_t y)
{
    auto* map = dynamic_cast<GalaxyWnd*>(currentScreen_);
    if (!map) {
        if (!hooks_.windowCommand) {
            Unhandled("windowCommand");
            return false;
        }
        hooks_.windowCommand(ScreenHistoryEntry{.kind = kGalaxyMapCommand});
        map = dynamic_cast<GalaxyWnd*>(currentScreen_);
    }
    if (!map)
        return false;
    map->ShowPlace(static_cast<float>(x) * 100.0f, static_cast<float>(y) * 100.0f);
    return true;
}

// ---------------------------------------------------------------- pop-ups

Brisk::DrawList& InputRouter::PopupTargetList()
{
    Brisk::DrawList* hud = GetGameDrawList();
    return hud ? *hud : *rootList_;
}

void InputRouter::ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows,
                                std::function<void(int32_t command)> chosen)
{
    ShowPopupMenu(x, y, rows);
    popupChosen_ = std::move(chosen);
}

void InputRouter::ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows)
{
    ClosePopup();
    auto* list = new ListWnd(x, y, kPopupMenuRowSize, rows);
    root_->AttachChild(list, kPopupMenuDepth, &PopupTargetList(), false);
    list->Refresh();
    popupList_ = list;
}

void InputRouter::ShowPopupSlider(int32_t /*id*/, int32_t x, int32_t y, float value)
{
    ClosePopupSlider();
    const int32_t width = GetScreenWidth();
    auto* slider = new SliderWnd({ .x = x,
        .y = y,
        .width = width / 4,
        .height = width / 32,
        .thumbSkin = "SliderThumb",
        .trackSkin = "SliderTrack",
        .scaledThumb = true });
    root_->AttachChild(slider, kPopupSliderDepth, &PopupTargetList(), false);
    // The slider shows the square root of the value, so small values get more room.
    const float held = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    slider->MoveToFraction(std::sqrt(held));
    popupSlider_ = slider;
}

Wnd* InputRouter::GetPopupList() const
{
    return popupList_.Get();
}

ListWnd* InputRouter::PopupList() const
{
    return popupList_.Get();
}

SliderWnd* InputRouter::PopupSlider() const
{
    return popupSlider_.Get();
}

void InputRouter::ClosePopupList(bool keepWindow)
{
    ListWnd* list = popupList_.Get();
    popupList_ = nullptr;
    popupChosen_ = nullptr;
    if (list && !keepWindow)
        list->Close();
}

void InputRouter::ClosePopupSlider()
{
    SliderWnd* slider = popupSlider_.Get();
    popupSlider_ = nullptr;
    if (slider)
        slider->Close();
}

void InputRouter::ClosePopup()
{
    ClosePopupList(false);
    ClosePopupSlider();
}

void InputRouter::ClosePopupsOutside(int32_t x, int32_t y)
{
    if (popupList_ && !popupList_->HitTest(x, y))
        ClosePopupList(false);
    if (popupSlider_ && !popupSlider_->HitTest(x, y))
        ClosePopupSlider();
}

void InputRouter::Forget(const Brisk::DrawListElement* gone)
{
    if (gone == currentScreen_)
        currentScreen_ = nullptr;
    if (gone == capture_)
        capture_ = nullptr;
    if (gone == focus_) {
        // A window that goes with the focus (a screen's field) hands it to a chat line
        // that always keeps the keyboard, as a released focus does.
        Wnd* pinned = PinnedChatLine();
        focus_ = pinned != gone ? pinned : nullptr;
    }
}

bool InputRouter::OnPopupSelection(Wnd* list, int32_t row)
{
    if (!list || list != popupList_.Get())
        return false;
    const int32_t command = popupList_->GetItemData(row);
    if (popupChosen_ && command >= 0) {
        // The callback may open another pop-up: it runs from a copy, after the menu went.
        const std::function<void(int32_t)> chosen = std::move(popupChosen_);
        ClosePopupList(false);
        chosen(command);
        return true;
    }
    if (command >= 0 && RunTextCommand(command)) {
        ClosePopupList(false);
        return true;
    }
    ArenaView* session = Session();
    // The in-space editor's menus and the view's own (the biodome's removal) are the
    // session's; it answers for their ids.
    const bool taken = command >= 0 && session
                       && ((session->IsEditMode() && session->EditorMenuCommand(command)) || session->HandleViewCommand(command));
    // A taken command closes the menu, unless a sub-menu it opened replaced it already;
    // one not taken leaves it open.
    if (taken && popupList_.Get() == list)
        ClosePopupList(false);
    return taken;
}

// The text menus' commands: a text's copy menu copies the text it handed over with the
// menu, and an edit field's paste menu pastes into the field that has the focus (the
// field that opened it). A paste command with no edit field focused is not taken.
bool InputRouter::RunTextCommand(int32_t command)
{
    switch (command) {
    case RichTextSprite::kCopyCommand:
    case RichTextSprite::kCopyWithCodesCommand:
        RichTextSprite::CopyToClipboard(statusText_, command == RichTextSprite::kCopyWithCodesCommand);
        return true;
    case RichTextEdit::kPasteCommand:
    case RichTextEdit::kMultiLinePasteCommand:
    case RichTextEdit::kPrefixPasteCommand: {
        auto* field = dynamic_cast<RichTextEdit*>(focus_);
        return field && field->RunPasteCommand(command);
    }
    default:
        return false;
    }
}

bool InputRouter::OnPopupSlider(Wnd* slider, float value, int32_t flags)
{
    if (!slider || slider != popupSlider_.Get())
        return false;
    ArenaView* session = Session();
    return session && session->IsEditMode() && session->EditorSliderChanged(value, flags);
}

// ---------------------------------------------------------------- the hint window

bool InputRouter::AreTooltipsEnabled() const
{
    return options_.toolTips;
}

bool InputRouter::IsPointerInGame() const
{
    return pointerInside_ && mouseX_ >= 0 && mouseY_ >= 0 && mouseX_ < GetScreenWidth() && mouseY_ < GetScreenHeight();
}

void InputRouter::ShowTooltipWnd(int32_t x, int32_t y, const std::string& text, int32_t ownerId, uint8_t displayFlag)
{
    CloseTooltip(-1);
    // The window keeps itself on screen: a hint near the right or bottom edge moves in.
    auto* hint = new TooltipWnd(x, y, text, displayFlag != 0, GetScreenWidth(), GetScreenHeight());
    hint->SetZ(kTooltipDepth, false);
    // The hint sits beside the pointer and must not take its moves or clicks.
    hint->SetStopsHover(false);
    hint->SetClaimsPointer(false);
    hint->SetSwallowsClicks(false, true);
    // In the world the hint goes into the heads-up list, which draws over the view,
    // the screens and the side bars: in the root list a bar would cover it.
    PopupTargetList().Add(hint, false);
    tooltip_ = hint;
    tooltipOwner_ = ownerId;
}

const TooltipWnd* InputRouter::GetTooltip() const
{
    return tooltip_.Get();
}

void InputRouter::CloseTooltip(int32_t ownerId)
{
    if (!tooltip_ || (ownerId != -1 && ownerId != tooltipOwner_))
        return;
    TooltipWnd* hint = tooltip_.Get();
    tooltip_ = nullptr;
    tooltipOwner_ = -1;
    hint->Close();
}
