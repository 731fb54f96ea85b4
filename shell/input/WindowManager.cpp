#include "shell/input/WindowManager.h"

#include "client/settings/ClientOptions.h"
#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "shell/input/ChatEntry.h"
#include "shell/input/RootWnd.h"
#include "space/arena/ArenaView.h"
#include "space/arena/ArenaInput.h"
#include "space/arena/GalaxyEditor.h"
#include "ui/Wnd.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/TextWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The cursor resource of each cursor number; number 3 has its own while the left
// button is held, and number 7 shows none.
constexpr int32_t kCursorResources[] = {104, 103, 107, 108, 110, 111, 112};
constexpr int32_t kPressedCursorResource = 109;
constexpr int32_t kPressedCursorNumber = 3;

}  // namespace

WindowManager::WindowManager(Brisk::DrawList& rootList, const ClientOptions& options, Hooks hooks)
    : rootList_(&rootList), options_(options), hooks_(std::move(hooks)),
      root_(std::make_unique<RootWnd>(*this, [this](const Brisk::DrawListElement* gone) { Forget(gone); })),
      captureInstalled_(*this), focusInstalled_(*this), pointerInstalled_(*this), popupsInstalled_(*this),
      screensInstalled_(*this), screenInstalled_(*this)
{
    lastMoveMs_ = lastEventMs_ = UiTickMs();
}

WindowManager::~WindowManager()
{
    ClosePopup();
    capture_ = nullptr;
    focus_ = nullptr;
}

void WindowManager::Unhandled(const char* call) const
{
    Brisk::LogNotHandled("WindowManager::Hooks", call);
}

// ---------------------------------------------------------------- capture and focus

void WindowManager::ReleaseCapture(Wnd* wnd)
{
    if (capture_ == wnd)
        capture_ = nullptr;
}

void WindowManager::SetFocus(Wnd* wnd)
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

void WindowManager::StoreFocus(Wnd* wnd)
{
    if (wnd)
        focus_ = wnd;
    else
        ClearFocus();
}

void WindowManager::ReleaseFocus(Wnd* wnd)
{
    if (wnd && focus_ == wnd)
        ClearFocus();
}

void WindowManager::ClearFocus()
{
    if (Wnd* old = focus_)
        old->OnFocusChanged(nullptr);
    focus_ = PinnedChatLine();
}

Wnd* WindowManager::PinnedChatLine() const
{
    // A chat line that always keeps the keyboard takes it back.
    ChatEntry* chat = Chat();
    return options_.chatKeepsFocus && chat && chat->IsEntryActive() ? chat->GetEntryLine() : nullptr;
}

bool WindowManager::IsChatEntryPinned() const
{
    return options_.chatKeepsFocus;
}

void WindowManager::Forget(const Brisk::DrawListElement* gone)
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

// ---------------------------------------------------------------- the pointer

void WindowManager::NotePointerMove(int32_t x, int32_t y)
{
    pointerFree_ = true;
    cursorMayChange_ = true;
    pointerInside_ = true;
    const uint32_t now = UiTickMs();
    if (x != mouseX_ || y != mouseY_) {
        mouseX_ = x;
        mouseY_ = y;
        lastMoveMs_ = now;
    }
    lastEventMs_ = now;
}

void WindowManager::NotePointer(int32_t x, int32_t y)
{
    mouseX_ = x;
    mouseY_ = y;
    lastEventMs_ = UiTickMs();
}

void WindowManager::NoteEventTime()
{
    lastEventMs_ = UiTickMs();
}

bool WindowManager::SetCursor(int32_t cursor, bool apply, bool force)
{
    if (cursor < 0 || cursor > kMostCursor)
        return false;
    if (!force && !cursorMayChange_)
        return false;
    cursorMayChange_ = false;
    if (!force && cursor == cursor_)
        return false;
    cursor_ = cursor;
    return (apply || force) && OnSetCursor();
}

bool WindowManager::OnSetCursor()
{
    if (cursor_ < 0 || cursor_ >= int32_t(std::size(kCursorResources)))
        return false;
    const int32_t resource = cursor_ == kPressedCursorNumber && leftDown_ ? kPressedCursorResource : kCursorResources[cursor_];
    if (!hooks_.showCursor) {
        Unhandled("showCursor");
        return false;
    }
    return hooks_.showCursor(resource);
}

bool WindowManager::IsMouseIdle() const
{
    const uint32_t rest = UiTickMs() - lastMoveMs_;
    return rest > 500 && rest < 5000;
}

void WindowManager::GetMousePos(int32_t& x, int32_t& y) const
{
    x = mouseX_;
    y = mouseY_;
}

// ---------------------------------------------------------------- screen and session

int32_t WindowManager::GetScreenWidth() const
{
    return Brisk::GlobalScreenLayout().width;
}

int32_t WindowManager::GetScreenHeight() const
{
    return Brisk::GlobalScreenLayout().height;
}

Brisk::DrawList* WindowManager::GetGameDrawList() const
{
    ArenaView* session = Session();
    return session ? &session->GetHudDrawList() : nullptr;
}

Wnd* WindowManager::GetRootWnd()
{
    return root_.get();
}

bool WindowManager::IsPartOfCurrentScreen(const Brisk::DrawListElement* window) const
{
    if (!currentScreen_)
        return false;
    for (const Brisk::DrawListElement* part = window; part; part = part->GetParent())
        if (part == currentScreen_)
            return true;
    return false;
}

void WindowManager::RegisterScreen(Wnd* screen)
{
    if (!screen)
        return;
    SetCurrentScreen(screen, false);
    SetScreenFlag(true);
    ClosePopup();
}

void WindowManager::SetCurrentScreen(Wnd* screen, bool keepOld)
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

void WindowManager::SetScreenFlag(bool open)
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

// ---------------------------------------------------------------- pop-ups

Brisk::DrawList& WindowManager::PopupTargetList()
{
    Brisk::DrawList* hud = GetGameDrawList();
    return hud ? *hud : *rootList_;
}

void WindowManager::ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows,
                                  std::function<void(int32_t command)> chosen)
{
    ShowPopupMenu(x, y, rows);
    popupChosen_ = std::move(chosen);
}

void WindowManager::ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows)
{
    ClosePopup();
    auto* list = new ListWnd(x, y, kPopupMenuRowSize, rows);
    root_->AttachChild(list, kPopupMenuDepth, &PopupTargetList(), false);
    list->Refresh();
    popupList_ = list;
}

void WindowManager::ShowPopupSlider(int32_t /*id*/, int32_t x, int32_t y, float value)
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

Wnd* WindowManager::GetPopupList() const
{
    return popupList_.Get();
}

ListWnd* WindowManager::PopupList() const
{
    return popupList_.Get();
}

SliderWnd* WindowManager::PopupSlider() const
{
    return popupSlider_.Get();
}

void WindowManager::ClosePopupList(bool keepWindow)
{
    ListWnd* list = popupList_.Get();
    popupList_ = nullptr;
    popupChosen_ = nullptr;
    if (list && !keepWindow)
        list->Close();
}

void WindowManager::ClosePopupSlider()
{
    SliderWnd* slider = popupSlider_.Get();
    popupSlider_ = nullptr;
    if (slider)
        slider->Close();
}

void WindowManager::ClosePopup()
{
    ClosePopupList(false);
    ClosePopupSlider();
}

void WindowManager::ClosePopupsOutside(int32_t x, int32_t y)
{
    if (popupList_ && !popupList_->HitTest(x, y))
        ClosePopupList(false);
    if (popupSlider_ && !popupSlider_->HitTest(x, y))
        ClosePopupSlider();
}

bool WindowManager::OnPopupSelection(Wnd* list, int32_t row)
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
                       && ((session->Editor().IsEditMode() && session->Editor().EditorMenuCommand(command)) || session->Input().HandleViewCommand(command));
    // A taken command closes the menu, unless a sub-menu it opened replaced it already;
    // one not taken leaves it open.
    if (taken && popupList_.Get() == list)
        ClosePopupList(false);
    return taken;
}

// The text menus' commands: a text's copy menu copies the text it handed over with the
// menu, and an edit field's paste menu pastes into the field that has the focus (the
// field that opened it). A paste command with no edit field focused is not taken.
bool WindowManager::RunTextCommand(int32_t command)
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

bool WindowManager::OnPopupSlider(Wnd* slider, float value, int32_t flags)
{
    if (!slider || slider != popupSlider_.Get())
        return false;
    ArenaView* session = Session();
    return session && session->Editor().IsEditMode() && session->Editor().EditorSliderChanged(value, flags);
}
