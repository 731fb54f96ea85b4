#include "shell/input/InputRouter.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "client/settings/KeyStateSource.h"
#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "hud/chat/TooltipWnd.h"
#include "hud/map/GalaxyWnd.h"
#include "shell/input/ChatEntry.h"
#include "space/arena/ArenaView.h"
#include "space/arena/ArenaInput.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/ScreenKind.h"
#include "ui/UiClient.h"
#include "ui/Wnd.h"
#include "ui/WndHelpers.h"
#include "ui/WndRouting.h"
#include "ui/text/RichTextLink.h"
#include "space/session/PlayerFlight.h"

using Brisk::DrawListElement;
using WndRouting::OfferUntilTaken;

InputRouter::InputRouter(Brisk::DrawList& rootList, const ClientOptions& options, Hooks hooks)
    : WindowManager(rootList, options,
                    WindowManager::Hooks{.showCursor = std::move(hooks.showCursor),
                                         .session = std::move(hooks.session),
                                         .chat = std::move(hooks.chat),
                                         .screenOpenChanged = std::move(hooks.screenOpenChanged)}),
      toggleFrameRate_(std::move(hooks.toggleFrameRate)), isFullScreen_(std::move(hooks.isFullScreen)),
      pauseSounds_(std::move(hooks.pauseSounds)), windowCommand_(std::move(hooks.windowCommand)),
      linksInstalled_(*this), keysInstalled_(*this), tooltipsInstalled_(*this), drawListClientInstalled_(*this)
{
}

InputRouter::~InputRouter()
{
    CloseTooltip(-1);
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
    return WndRouting::TopDown(&RootList());
}

bool InputRouter::ChatEntryHasFocus() const
{
    ChatEntry* chat = Chat();
    return chat && GetFocus() && chat->GetEntryLine() == GetFocus();
}

// ---------------------------------------------------------------- keys and characters

bool InputRouter::OnKeyDown(int32_t key)
{
    const bool alt = IsKeyDown(kAltKey);
    keyConsumed_ = {false, false};
    ChatEntry* chat = Chat();
    const bool chatKeepsFocus = Options().chatKeepsFocus;
    if (Wnd* focus = GetFocus(); focus && focus->OnKeyDown(key)) {
        // Only a chat line that keeps the focus lets a key it used go on to the game.
        if (!ChatEntryHasFocus() || !chatKeepsFocus || chat->IsInSpecialState())
            return true;
        if (alt)
            keyConsumed_ = {true, true};
    }
    if (alt && key == kFrameRateKey) {
        if (toggleFrameRate_)
            toggleFrameRate_();
        else
            Unhandled("toggleFrameRate");
    }
    if (alt && key == kUpKey && !chatKeepsFocus && chat && !chat->IsTyping() && !GetFocus())
        chat->ActivateEntry("");

    auto offer = [key](DrawListElement& e) { return e.OnKeyDown(key); };
    if (MayRouteKeyToHud(key) && OfferUntilTaken(HudTopDown(), true, GetFocus(), offer))
        return true;
    bool handled = !keyConsumed_[0] && OfferUntilTaken(RootTopDown(), false, nullptr, offer);
    // The session sees every key the HUD left, also one a window used: held controls
    // must follow the keyboard.
    if (ArenaView* session = Session())
        handled = session->Input().OnKeyDown(key) || handled;
    return handled;
}

bool InputRouter::OnKeyUp(int32_t key)
{
    // A chat line that always keeps the focus shares the keyboard with the game, as it
    // does for key downs: Escape lets its focus go and still closes a screen or leaves
    // the docked one. Asked before the key, which may take the focus away.
    ChatEntry* chat = Chat();
    const bool sharedChatLine = ChatEntryHasFocus() && Options().chatKeepsFocus && !chat->IsInSpecialState();
    Wnd* const focused = GetFocus();
    // The window the key went to first, which the windows' round below passes over.
    const Wnd* used = sharedChatLine ? chat->GetEntryLine() : nullptr;
    if (focused && focused->OnKeyUp(key) && !sharedChatLine) {
        // A screen's field that lets its focus go at Escape does not keep the press to
        // itself: the same press closes the screen (or its top layer), as it does for
        // a screen whose field never had the keyboard. The window the focus went to
        // (the chat line that always keeps the keyboard) has no part in it.
        const bool fieldLetGo = key == kEscapeKey && GetFocus() != focused && IsPartOfCurrentScreen(focused);
        if (!fieldLetGo)
            return true;
        used = GetFocus();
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
    return session && session->Input().OnKeyUp(key);
}

bool InputRouter::OnChar(int32_t character)
{
    MarkActivity();
    if (Wnd* focus = GetFocus(); focus && focus->OnChar(character))
        return true;
    ChatEntry* chat = Chat();
    if (Wnd* entry = chat ? chat->GetEntryLine() : nullptr) {
        if (Options().chatKeepsFocus) {
            if (entry->OnChar(character))
                return true;
        } else if ((character == kEnterChar || character == kSlashChar) && (!chat->IsTyping() || !GetFocus())) {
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
    InterfaceScreen* screen = dynamic_cast<InterfaceScreen*>(GetCurrentScreen());
    if (screen && screen->WantsKey(key))
        return false;
    if (IsGameKey(key, true))
        return IsArenaDisplayed();
    return true;
}

bool InputRouter::IsCloseToPlanet() const
{
    const ArenaView* session = Session();
    return session != nullptr && session->Flight().IsCloseToPlanet();
}

bool InputRouter::IsArenaDisplayed() const
{
    const ArenaView* session = Session();
    return session != nullptr && !session->Place().IsDockedScreenUp();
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
    NotePointerMove(x, y);
    bool handled = false;
    if (Wnd* capture = GetCapture()) {
        capture->OnMouseMove(x, y);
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
            session->Input().OnMouseMove(x, y);
    }
    SetCursor(0, true, false);
    AllowCursorChange();
    return true;
}

bool InputRouter::OfferToWindows(const std::function<bool(DrawListElement&)>& offer, bool rootHiddenToo)
{
    if (Wnd* capture = GetCapture()) {
        offer(*capture);
        return true;
    }
    return OfferUntilTaken(HudTopDown(), true, nullptr, offer) || OfferUntilTaken(RootTopDown(), !rootHiddenToo, nullptr, offer);
}

bool InputRouter::OnLButtonDown(int32_t x, int32_t y)
{
    NotePointer(x, y);
    NoteLeftButton(true);
    CloseTooltip(-1);
    OnSetCursor();
    MarkActivity();
    if (OfferToWindows([x, y](DrawListElement& e) { return e.OnLButtonDown(x, y); }, false))
        return true;
    ClosePopupsOutside(x, y);
    if (ArenaView* session = Session())
        session->Input().OnLButtonDown(x, y);
    return true;
}

bool InputRouter::OnLButtonUp(int32_t x, int32_t y)
{
    NotePointer(x, y);
    NoteLeftButton(false);
    OnSetCursor();
    SetFocusClaimed(false);
    if (!OfferToWindows([x, y](DrawListElement& e) { return e.OnLButtonUp(x, y); }, false)) {
        if (ArenaView* session = Session())
            session->Input().OnLButtonUp(x, y);
    }
    // An edit that lets go of the focus on a click elsewhere does so when no receiver
    // claimed this click.
    if (Wnd* focus = GetFocus(); focus && !IsFocusClaimed() && focus->DropsFocusOnOutsideClick())
        ClearFocus();
    return true;
}

bool InputRouter::OnRButtonDown(int32_t x, int32_t y)
{
    NotePointer(x, y);
    MarkActivity();
    if (!GetCapture())
        CloseTooltip(-1);
    if (OfferToWindows([x, y](DrawListElement& e) { return e.OnRButtonDown(x, y); }, false))
        return true;
    if (ArenaView* session = Session())
        session->Input().NoteRightButtonDown(x, y);
    return true;
}

bool InputRouter::OnRButtonUp(int32_t x, int32_t y)
{
    NotePointer(x, y);
    if (OfferToWindows([x, y](DrawListElement& e) { return e.OnRButtonUp(x, y); }, true))
        return true;
    if (ArenaView* session = Session())
        session->Input().OnRightButtonUp(x, y);
    return true;
}

bool InputRouter::OnMouseWheel(int32_t delta, int32_t x, int32_t y)
{
    NoteEventTime();
    if (OfferToWindows([delta](DrawListElement& e) { return e.OnMouseWheel(delta); }, true))
        return true;
    if (ArenaView* session = Session())
        session->Input().OnMouseWheel(delta, x, y);
    return true;
}

void InputRouter::OnPointerLeft()
{
    NotePointerLeft();
    CloseTooltip(-1);
}

// ---------------------------------------------------------------- the foreground

void InputRouter::OnAppDeactivated()
{
    if (pauseSounds_)
        pauseSounds_();
    else
        Unhandled("pauseSounds");
    if (ArenaView* session = Session())
        session->Input().ClearControls();
}

void InputRouter::OnAppActivated()
{
    RootList().InvalidateAll();
    if (ArenaView* session = Session())
        session->GetHudDrawList().InvalidateAll();
}

void InputRouter::OnFocusRestored(bool reenter, bool force)
{
    const bool fullScreen = isFullScreen_ && isFullScreen_();
    if (!fullScreen && !force)
        return;
    RootList().RestoreSurfaces();
    RootList().InvalidateAll();
    if (ArenaView* session = Session()) {
        if (ChatEntry* chat = Chat())
            chat->ApplyChatOptions();
        for (Brisk::DrawList* list : {&session->World().Objects(), &session->GetHudDrawList()}) {
            list->RestoreSurfaces();
            list->InvalidateAll();
        }
        if (InterfaceScreen* screen = GetScreenFlag() ? dynamic_cast<InterfaceScreen*>(GetCurrentScreen()) : nullptr)
            screen->RenderBackground();
    }
    if (reenter)
        OnAppActivated();
}

// ---------------------------------------------------------------- events and links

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
    if (link.userId <= 0 && (link.kind <= 0 || (link.kind == NumberOf(ScreenKind::Encyclopedia) && link.value < 0)))
        return false;
    if (!windowCommand_) {
        Unhandled("windowCommand");
        return false;
    }
    // A player's name opens that character's profile; the server's record names it.
    if (link.userId > 0) {
        windowCommand_(ScreenHistoryEntry{.kind = RichTextLink::kUserKind, .argument = link.userId});
        return true;
    }
    // An encyclopedia link's second value is the line its page is scrolled to.
    windowCommand_(ScreenHistoryEntry{.kind = link.kind, .argument = link.value, .parameter = link.second});
    return true;
}

// A coordinate link names a place in hundreds of galaxy units: the galaxy map opens
// (through its window command, as the player would open it) unless it is the screen
// up, and shows the system there.
bool InputRouter::ShowPlaceOnMap(int32_t x, int32_t y)
{
    auto* map = dynamic_cast<GalaxyWnd*>(GetCurrentScreen());
    if (!map) {
        if (!windowCommand_) {
            Unhandled("windowCommand");
            return false;
        }
        windowCommand_(ScreenHistoryEntry{.kind = NumberOf(ScreenKind::GalaxyMap)});
        map = dynamic_cast<GalaxyWnd*>(GetCurrentScreen());
    }
    if (!map)
        return false;
    map->ShowPlace(static_cast<float>(x) * kGalaxyLinkScale, static_cast<float>(y) * kGalaxyLinkScale);
    return true;
}

// ---------------------------------------------------------------- the hint window

bool InputRouter::AreTooltipsEnabled() const
{
    return Options().toolTips;
}

bool InputRouter::IsPointerInGame() const
{
    int32_t x = 0;
    int32_t y = 0;
    GetMousePos(x, y);
    return IsPointerInside() && x >= 0 && y >= 0 && x < GetScreenWidth() && y < GetScreenHeight();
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
