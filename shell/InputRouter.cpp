#include "shell/InputRouter.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "client/settings/KeyStateSource.h"
#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "shell/ChatEntry.h"
#include "shell/RootWnd.h"
#include "space/arena/ArenaView.h"
#include "ui/InterfaceScreen.h"
#include "ui/UiClient.h"
#include "ui/Wnd.h"
#include "ui/WndHelpers.h"
#include "ui/WndRouting.h"
#include "ui/text/TextWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"

using Brisk::DrawListElement;
using WndRouting::OfferUntilTaken;

namespace {

// The cursor resource of each cursor number; number 3 has its own while the left
// button is held, and number 7 shows none.
constexpr int32_t kCursorResources[] = {104, 103, 107, 108, 110, 111, 112};
constexpr int32_t kPressedCursorResource = 109;
constexpr int32_t kPressedCursorNumber = 3;

}  // namespace

InputRouter::InputRouter(Brisk::DrawList& rootList, const ClientOptions& options, Hooks hooks)
    : rootList_(&rootList), options_(options), hooks_(std::move(hooks)),
      root_(std::make_unique<RootWnd>(*this, [this](const DrawListElement* gone) { Forget(gone); })),
      captureInstalled_(*this), focusInstalled_(*this), pointerInstalled_(*this), popupsInstalled_(*this),
      screensInstalled_(*this), screenInstalled_(*this), linksInstalled_(*this), keysInstalled_(*this), tooltipsInstalled_(*this),
      drawListClientInstalled_(*this)
{
    lastMoveMs_ = lastEventMs_ = UiTickMs();
}

InputRouter::~InputRouter()
{
    ClosePopup();
    CloseTooltip(-1);
    capture_ = nullptr;
    focus_ = nullptr;
}

void InputRouter::Unhandled(const char* call) const
{
    Brisk::LogNotHandled("InputRouter::Hooks", call);
}

std::vector<DrawListElement*> InputRouter::HudTopDown() const
{
    return WndRouting::TopDown(GetGameDrawList());
}

std::vector<DrawListElement*> InputRouter::RootTopDown() const
{
    return WndRouting::TopDown(rootList_);
}

Brisk::DrawList* InputRouter::GetGameDrawList() const
{
    ArenaView* session = Session();
    return session ? &session->GetHudDrawList() : nullptr;
}

bool InputRouter::IsPartOfCurrentScreen(const Brisk::DrawListElement* window) const
{
    if (!currentScreen_)
        return false;
    for (const Brisk::DrawListElement* part = window; part; part = part->GetParent())
        if (part == currentScreen_)
            return true;
    return false;
}

bool InputRouter::ChatEntryHasFocus() const
{
    ChatEntry* chat = Chat();
    return chat && focus_ && chat->GetEntryLine() == focus_;
}

// ---------------------------------------------------------------- keys and characters

bool InputRouter::OnKeyDown(int32_t key)
{
    const bool alt = IsKeyDown(kAltKey);
    keyConsumed_ = {false, false};
    ChatEntry* chat = Chat();
    if (focus_ && focus_->OnKeyDown(key)) {
        // Only a chat line that keeps the focus lets a key it used go on to the game.
        if (!ChatEntryHasFocus() || !options_.chatKeepsFocus || chat->IsInSpecialState())
            return true;
        if (alt)
            keyConsumed_ = {true, true};
    }
    if (alt && key == kFrameRateKey) {
        if (hooks_.toggleFrameRate)
            hooks_.toggleFrameRate();
        else
            Unhandled("toggleFrameRate");
    }
    if (alt && key == kUpKey && !options_.chatKeepsFocus && chat && !chat->IsTyping() && !focus_)
        chat->ActivateEntry("");

    auto offer = [key](DrawListElement& e) { return e.OnKeyDown(key); };
    if (MayRouteKeyToHud(key) && OfferUntilTaken(HudTopDown(), true, focus_, offer))
        return true;
    bool handled = !keyConsumed_[0] && OfferUntilTaken(RootTopDown(), false, nullptr, offer);
    // The session sees every key the HUD left, also one a window used: held controls
    // must follow the keyboard.
    if (ArenaView* session = Session())
        handled = session->OnKeyDown(key) || handled;
    return handled;
}

bool InputRouter::OnKeyUp(int32_t key)
{
    // A chat line that always keeps the focus shares the keyboard with the game, as it
    // does for key downs: Escape lets its focus go and still closes a screen or leaves
    // the docked one. Asked before the key, which may take the focus away.
    ChatEntry* chat = Chat();
    const bool sharedChatLine = ChatEntryHasFocus() && options_.chatKeepsFocus && !chat->IsInSpecialState();
    Wnd* const focused = focus_;
    // The window the key went to first, which the windows' round below passes over.
    const Wnd* used = sharedChatLine ? chat->GetEntryLine() : nullptr;
    if (focus_ && focus_->OnKeyUp(key) && !sharedChatLine) {
        // A screen's field that lets its focus go at Escape does not keep the press to
        // itself: the same press closes the screen (or its top layer), as it does for
        // a screen whose field never had the keyboard. The window the focus went to
        // (the chat line that always keeps the keyboard) has no part in it.
        const bool fieldLetGo = key == kEscapeKey && focus_ != focused && IsPartOfCurrentScreen(focused);
        if (!fieldLetGo)
            return true;
        used = focus_;
    }
    // The shared chat line took its key up first and, as its focus comes straight back
    // to it, would take it again among the HUD's windows: the key goes past it.
    auto offer = [key](DrawListElement& e) { return e.OnKeyUp(key); };
    if (MayRouteKeyToHud(key) && OfferUntilTaken(HudTopDown(), true, used, offer))
        return true;
    if (OfferUntilTaken(RootTopDown(), false, nullptr, offer))
        return true;
    // A key up nobody took goes on to the session and then to the heads-up display,
    // whose Escape closes the open screen.
    ArenaView* session = Session();
    return session && session->OnKeyUp(key);
}

bool InputRouter::OnChar(int32_t character)
{
    MarkActivity();
    if (focus_ && focus_->OnChar(character))
        return true;
    ChatEntry* chat = Chat();
    if (Wnd* entry = chat ? chat->GetEntryLine() : nullptr) {
        if (options_.chatKeepsFocus) {
            if (entry->OnChar(character))
                return true;
        } else if ((character == kEnterChar || character == kSlashChar) && (!chat->IsTyping() || !focus_)) {
            chat->ActivateEntry(character == kSlashChar ? "/" : "");
            return true;
        }
    }
    auto offer = [character](DrawListElement& e) { return e.OnChar(character); };
    if (!OfferUntilTaken(HudTopDown(), true, nullptr, offer))
        OfferUntilTaken(RootTopDown(), true, nullptr, offer);
    return true;
}

bool InputRouter::MayRouteKeyToHud(int32_t key) const
{
    if (keyConsumed_[1])
        return false;
    InterfaceScreen* screen = dynamic_cast<InterfaceScreen*>(currentScreen_);
    if (screen && screen->WantsKey(key))
        return false;
    if (IsGameKey(key, true))
        return IsArenaDisplayed();
    return true;
}

bool InputRouter::IsCloseToPlanet() const
{
    const ArenaView* session = Session();
    return session != nullptr && session->IsCloseToPlanet();
}

bool InputRouter::IsArenaDisplayed() const
{
    const ArenaView* session = Session();
    return session != nullptr && !session->IsDockedScreenUp();
}

bool InputRouter::IsGameKey(int32_t key, bool raw) const
{
    ChatEntry* chat = Chat();
    if (chat && chat->IsTyping())
        return false;
    const int32_t code = raw ? key : CharToKeyCode(key);
    const KeyMap* keys = Brisk::ServiceSlot<KeyMap>::Get();
    if (code == 0 || !keys)
        return false;
    return keys->FindActionForKey(code) != KeyMap::kNoAction;
}

int32_t InputRouter::CharToKeyCode(int32_t character)
{
    switch (character) {
    case 8: case 9: case 13: case 27: return character;
    case '\'': return 222;
    case ',': return 188;
    case '-': return 189;
    case '.': return 190;
    case '/': return 191;
    case ';': return 186;
    case '=': return 187;
    case '[': return 219;
    case '\\': return 220;
    case ']': return 221;
    case '`': return 192;
    default: break;
    }
    if ((character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z'))
        return character;
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 'A';
    return 0;
}

bool InputRouter::IsKeyDown(int32_t virtualKey) const
{
    const KeyStateSource* keys = Brisk::ServiceSlot<KeyStateSource>::Get();
    return keys && keys->IsKeyDown(virtualKey);
}

bool InputRouter::IsAppForeground() const
{
    const UiClient* client = Brisk::ServiceSlot<UiClient>::Get();
    return client && client->IsAppForeground();
}

bool InputRouter::IsKeyActionDown(int32_t action) const
{
    KeyMap* keys = Brisk::ServiceSlot<KeyMap>::Get();
    return IsAppForeground() && keys && keys->IsActionHeld(action);
}

// ---------------------------------------------------------------- the mouse

bool InputRouter::OnMouseMove(int32_t x, int32_t y)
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
    bool handled = false;
    if (capture_) {
        capture_->OnMouseMove(x, y);
        handled = true;
    }
    // The first window that takes the move has the pointer; every one after it loses it.
    for (const std::vector<DrawListElement*>& elements : {HudTopDown(), RootTopDown()}) {
        for (DrawListElement* element : elements) {
            if (element->IsHidden())
                continue;
            if (!handled)
                handled = element->OnMouseMove(x, y);
            else
                element->OnMouseLeave(x, y);
        }
    }
    if (!handled) {
        if (ArenaView* session = Session())
            session->OnMouseMove(x, y);
    }
    SetCursor(0, true, false);
    cursorMayChange_ = true;
    return true;
}

bool InputRouter::OfferToWindows(const std::function<bool(DrawListElement&)>& offer, bool rootHiddenToo)
{
    if (capture_) {
        offer(*capture_);
        return true;
    }
    return OfferUntilTaken(HudTopDown(), true, nullptr, offer) || OfferUntilTaken(RootTopDown(), !rootHiddenToo, nullptr, offer);
}

void InputRouter::NotePointer(int32_t x, int32_t y)
{
    mouseX_ = x;
    mouseY_ = y;
    lastEventMs_ = UiTickMs();
}

bool InputRouter::OnLButtonDown(int32_t x, int32_t y)
{
    NotePointer(x, y);
    leftDown_ = true;
    CloseTooltip(-1);
    OnSetCursor();
    MarkActivity();
    if (OfferToWindows([x, y](DrawListElement& e) { return e.OnLButtonDown(x, y); }, false))
        return true;
    ClosePopupsOutside(x, y);
    if (ArenaView* session = Session())
        session->OnLButtonDown(x, y);
    return true;
}

bool InputRouter::OnLButtonUp(int32_t x, int32_t y)
{
    NotePointer(x, y);
    leftDown_ = false;
    OnSetCursor();
    eventHandled_ = false;
    if (!OfferToWindows([x, y](DrawListElement& e) { return e.OnLButtonUp(x, y); }, false)) {
        if (ArenaView* session = Session())
            session->OnLButtonUp(x, y);
    }
    // An edit that lets go of the focus on a click elsewhere does so when no receiver
    // claimed this click.
    if (focus_ && !eventHandled_ && focus_->DropsFocusOnOutsideClick())
        ClearFocus();
    return true;
}

bool InputRouter::OnRButtonDown(int32_t x, int32_t y)
{
    NotePointer(x, y);
    MarkActivity();
    if (!capture_)
        CloseTooltip(-1);
    if (OfferToWindows([x, y](DrawListElement& e) { return e.OnRButtonDown(x, y); }, false))
        return true;
    if (ArenaView* session = Session())
        session->NoteRightButtonDown(x, y);
    return true;
}

bool InputRouter::OnRButtonUp(int32_t x, int32_t y)
{
    NotePointer(x, y);
    if (OfferToWindows([x, y](DrawListElement& e) { return e.OnRButtonUp(x, y); }, true))
        return true;
    if (ArenaView* session = Session())
        session->OnRightButtonUp(x, y);
    return true;
}

bool InputRouter::OnMouseWheel(int32_t delta, int32_t x, int32_t y)
{
    lastEventMs_ = UiTickMs();
    if (OfferToWindows([delta](DrawListElement& e) { return e.OnMouseWheel(delta); }, true))
        return true;
    if (ArenaView* session = Session())
        session->OnMouseWheel(delta, x, y);
    return true;
}

void InputRouter::OnPointerLeft()
{
    pointerInside_ = false;
    CloseTooltip(-1);
}

bool InputRouter::SetCursor(int32_t cursor, bool apply, bool force)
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

bool InputRouter::OnSetCursor()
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

bool InputRouter::IsMouseIdle() const
{
    const uint32_t rest = UiTickMs() - lastMoveMs_;
    return rest > 500 && rest < 5000;
}

void InputRouter::GetMousePos(int32_t& x, int32_t& y) const
{
    x = mouseX_;
    y = mouseY_;
}

// ---------------------------------------------------------------- the foreground

void InputRouter::OnAppDeactivated()
{
    if (hooks_.pauseSounds)
        hooks_.pauseSounds();
    else
        Unhandled("pauseSounds");
    if (ArenaView* session = Session())
        session->ClearControls();
}

void InputRouter::OnAppActivated()
{
    rootList_->InvalidateAll();
    if (ArenaView* session = Session())
        session->GetHudDrawList().InvalidateAll();
}

void InputRouter::OnFocusRestored(bool reenter, bool force)
{
    const bool fullScreen = hooks_.isFullScreen && hooks_.isFullScreen();
    if (!fullScreen && !force)
        return;
    rootList_->RestoreSurfaces();
    rootList_->InvalidateAll();
    if (ArenaView* session = Session()) {
        if (ChatEntry* chat = Chat())
            chat->ApplyChatOptions();
        for (Brisk::DrawList* list : {&session->GetObjectDrawList(), &session->GetHudDrawList()}) {
            list->RestoreSurfaces();
            list->InvalidateAll();
        }
        if (InterfaceScreen* screen = screenOpen_ ? dynamic_cast<InterfaceScreen*>(currentScreen_) : nullptr)
            screen->RenderBackground();
    }
    if (reenter)
        OnAppActivated();
}
