// The player's keys and mouse as the session takes them once no window did: the
// pressed game actions and the Alt hot keys, Escape, the presses, drags and releases
// in the view, the wheel's zoom, the view's own pop-up commands and the hover's
// refresh. The clicks into the world and the hover are ArenaInputClicks.cpp.
#include "space/arena/ArenaInput.h"
#include "space/arena/ViewLayout.h"
#include "space/arena/ViewCamera.h"

#include "space/arena/ArenaView.h"
#include "space/arena/GalaxyEditor.h"
#include "space/ships/AutopilotCourses.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/PlayerStanding.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/SessionRequests.h"
#include "space/ArenaHud.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/session/PlayerFlight.h"
#include "space/session/SessionModes.h"
#include "space/session/SessionStep.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/UiKeyState.h"
#include "ui/widgets/AreYouSureWnd.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kAltKey = 0x12;
constexpr int32_t kPlusKeys[] = {107, 187};
constexpr int32_t kMinusKeys[] = {109, 189};
constexpr int32_t kWheelStep = 120;
constexpr float kHoverPickRadius = 10.0f;
constexpr double kHoverRefresh = 0.1;
// The cargo action that throws the least valuable cargo overboard.
constexpr uint8_t kJettisonItem = 255;
// The object type of a biodome, whose owner may remove it.
constexpr int32_t kArenaInputBiodomeType = 12;
// What the parts of a taken-down auxiliary dome fetch.
constexpr int kBiodomeRemovalYield = 3000;

// The key map's actions the key-down handler acts on.
enum KeyAction : int32_t {
    kActionEnterMode = 8,
    kActionAnchor = 9,
    kActionZoomOut = 10,
    kActionZoomIn = 11,
    kActionFirstHardware = 12,
    kActionLastHardware = 20,
    kActionFirstRadar = 21,
    kActionLastRadar = 24,
    kActionJettison = 25,
};

bool IsZoomKey(int32_t key)
{
    for (int32_t k : kPlusKeys)
        if (k == key)
            return true;
    for (int32_t k : kMinusKeys)
        if (k == key)
            return true;
    return false;
}

int32_t ZoomKeyStep(int32_t key)
{
    for (int32_t k : kPlusKeys)
        if (k == key)
            return 1;
    for (int32_t k : kMinusKeys)
        if (k == key)
            return -1;
    return 0;
}

// The radar's modes follow its key actions' order: radar, galaxy map, portrait, people.
int32_t RadarModeOfAction(int32_t action)
{
    return action - kActionFirstRadar;
}

bool IsAltHeld(const UiKeyState* keys)
{
    return keys != nullptr && keys->IsKeyDown(kAltKey);
}

}  // namespace

ArenaInput::ArenaInput(ArenaView& view, const Parts& parts, const Links& links)
    : view_(view)
    , world_(parts.world)
    , place_(parts.place)
    , shownPlace_(parts.shownPlace)
    , flight_(parts.flight)
    , shipLink_(parts.shipLink)
    , courses_(parts.courses)
    , autopilot_(parts.autopilot)
    , timers_(parts.timers)
    , links_(links)
{
}

ArenaHud* ArenaInput::Hud(const char* call) const
{
    ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get();
    if (hud == nullptr)
        view_.NoteNotHandled(call);
    return hud;
}

bool ArenaInput::OnKeyDown(int32_t key)
{
    return OnKeyDownAt(key, Brisk::GetTickMs());
}

bool ArenaInput::OnKeyDownAt(int32_t key, int64_t nowMs)
{
    const KeyMap* keyMap = Brisk::ServiceSlot<KeyMap>::Get();
    const int32_t action = keyMap != nullptr ? keyMap->FindActionForKey(key) : KeyMap::kNoAction;

    // Auto-repeat of a held key: the firing and hardware actions and the zoom keys
    // act at most every 125 ms, everything else every 500 ms.
    if (key == lastKey_ && action == lastAction_) {
        const bool fast = (action >= 0 && action <= kActionLastHardware) || IsZoomKey(key);
        if (nowMs - lastKeyMs_ < (fast ? kRepeatFastMs : kRepeatSlowMs))
            return true;
    }
    lastKeyMs_ = nowMs;
    lastKey_ = key;
    lastAction_ = action;

    const bool alt = IsAltHeld(links_.keys);
    bool used = false;
    switch (action) {
    case kActionEnterMode:
        if (view_.Modes().IsEditorOrObserver() && view_.Camera().GetCamera() != nullptr) {
            used = OnArenaLeftClick(view_.Camera().GetCamera()->GetCenterX(), view_.Camera().GetCamera()->GetCenterY(), 1.0f);
        } else {
            flight_.SetEnterMode(!flight_.IsEnterModeOn());
            used = true;
        }
        break;
    case kActionAnchor:
        if (alt) {
            used = OnHotKey(key);
        } else {
            ToggleAnchor();
            used = true;
        }
        break;
    case kActionZoomOut:
        view_.Camera().SetZoomLevel(view_.Camera().GetZoomLevel() - 1);
        used = true;
        break;
    case kActionZoomIn:
        view_.Camera().SetZoomLevel(view_.Camera().GetZoomLevel() + 1);
        used = true;
        break;
    case kActionJettison:
        // Also at a port: the server judges the cargo request there as anywhere.
        if (view_.Step().IsGameConnected() && !view_.Modes().IsHudWindowHeld())
            SessionRequests::SendCargoAction(kJettisonItem, 1, uint32_t(-1), 0);
        used = true;
        break;
    default:
        if (action >= kActionFirstHardware && action <= kActionLastHardware) {
            // The bar refuses in the status line itself; the key is not the session's.
            if (ArenaHud* hud = Hud("OnKeyDown hardware bar"))
                hud->UseHardwareAction(action);
        } else if (action >= kActionFirstRadar && action <= kActionLastRadar) {
            if (ArenaHud* hud = Hud("OnKeyDown radar mode"))
                hud->SetRadarMode(RadarModeOfAction(action));
            used = true;
        } else if (alt) {
            used = OnHotKey(key);
        }
        break;
    }
    if (alt && ZoomKeyStep(key) != 0) {
        if (ArenaHud* hud = Hud("OnKeyDown radar zoom"))
            hud->ZoomRadar(ZoomKeyStep(key));
        used = true;
    }
    return used;
}

bool ArenaInput::OnHotKey(int32_t key)
{
    switch (key) {
    case 'D':
        if (links_.options != nullptr && links_.options->gotoModeAlwaysOn)
            courses_.ResumeAutopilot();
        else if (goToMode_)
            goToMode_ = false;
        else if (!place_.IsDockedScreenUp())
            goToMode_ = true;
        return true;
    case 'I':
        SwitchAutopilot();
        return true;
    case 'T':
        if (view_.Step().IsGameConnected())
            CommunityRequests::SendScanRequest();
        return true;
    case 'A': case 'B': case 'C': case 'E': case 'G': case 'H': case 'J': case 'M': case 'N':
    case 'O': case 'P': case 'Q': case 'R': case 'S': case 'W':
        // Each opens or closes a screen: the heads-up display's, which gets every key
        // the session leaves.
        return false;
    default:
        return false;
    }
}

bool ArenaInput::OnKeyUp(int32_t key)
{
    // Escape's steps (the chat line typed into, the open screen, the docked screen, the
    // menu bar) are all the heads-up display's windows: the owner hands it the key up
    // the session leaves, so the session takes none.
    static_cast<void>(key);
    return false;
}

bool ArenaInput::OnLButtonDown(int32_t x, int32_t y)
{
    leftPressed_ = true;
    pressX_ = lastX_ = x;
    pressY_ = lastY_ = y;
    if (view_.Editor().IsEditMode()) {
        const Brisk::Vector2 world = view_.Camera().ScreenToWorld(x, y);
        view_.Editor().EditorPickObject(world.x, world.y, 1.0f / view_.GetZoom());
    }
    return false;
}

bool ArenaInput::OnLButtonUp(int32_t x, int32_t y)
{
    const bool pressed = leftPressed_;
    leftPressed_ = false;
    if (dragged_) {
        dragged_ = false;
        if (view_.Editor().IsEditMode()) {
            view_.Editor().EditorReleaseDrag();
            return true;
        }
        if (view_.Modes().IsEditorOrObserver())
            return true;
    }
    if (!pressed)
        return false;
    // A biodome being placed takes the click as its place; no HUD, nothing placed.
    if (!view_.Modes().IsEditorOrObserver() && !place_.IsDockedScreenUp())
        if (ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get(); hud && hud->ConfirmHardwarePlacement())
            return true;
    const Brisk::Vector2 world = view_.Camera().ScreenToWorld(x, y);
    return OnArenaLeftClick(world.x, world.y, 1.0f / view_.GetZoom());
}

bool ArenaInput::OnMouseMove(int32_t x, int32_t y)
{
    if (place_.IsDockedScreenUp() || !view_.Layout().GetScreenRect().Contains(x, y))
        return false;
    if (leftPressed_) {
        const PointerState* pointer = links_.pointer;
        if (pointer == nullptr || pointer->IsLeftButtonDown()) {
            const int32_t dx = x - lastX_, dy = y - lastY_;
            lastX_ = x;
            lastY_ = y;
            if (std::abs(x - pressX_) + std::abs(y - pressY_) > kDragPixels)
                dragged_ = true;
            if (x != pressX_ || y != pressY_) {
                // Dragging moves the galaxy editor's selection.
                if (view_.Editor().IsEditMode())
                    view_.Editor().EditorDragSelection(dx, dy, x, y);
                return false;
            }
        } else {
            leftPressed_ = false;
        }
    }
    moveSeen_ = true;
    moveX_ = x;
    moveY_ = y;
    const Brisk::Vector2 world = view_.Camera().ScreenToWorld(x, y);
    UpdateHover(world.x, world.y, 1.0f / view_.GetZoom(), kHoverPickRadius);
    return false;
}

bool ArenaInput::OnMouseWheel(int32_t delta, int32_t, int32_t)
{
    int32_t steps = delta / kWheelStep;
    if (std::abs(delta) < kWheelStep)
        steps = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
    if (steps == 0 || place_.IsDockedScreenUp())
        return false;
    view_.Camera().SetZoomLevel(view_.Camera().GetZoomLevel() + steps);
    return true;
}

void ArenaInput::NoteRightButtonDown(int32_t, int32_t)
{
    rightDown_ = true;
}

bool ArenaInput::OnRightButtonUp(int32_t x, int32_t y)
{
    const bool wasDown = rightDown_;
    rightDown_ = false;
    if (!wasDown)
        return false;
    const Brisk::Vector2 world = view_.Camera().ScreenToWorld(x, y);
    if (view_.Editor().IsEditMode()) {
        view_.Editor().OnEditorRightClick(world.x, world.y, 1.0f / view_.GetZoom(), x, y);
        return true;
    }
    if (GObj* picked = PickObjectAt(world.x, world.y, 1.0f, true)) {
        lastClickedId_ = picked->GetId();
        // The player's own biodome on the surface offers its removal.
        const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
        if (place_.HasSurfaceLocation() && picked->State().objectType == kArenaInputBiodomeType && player && picked->State().ownerId == player->CharacterId()) {
            if (PopupMenus* popups = links_.popups)
                popups->ShowPopupMenu(x, y, {{"Remove Biodome", kRemoveBiodomeCommand}});
            else
                view_.NoteNotHandled("OnBiodomeRightClick menu");
            return true;
        }
    }
    return false;
}

bool ArenaInput::HandleViewCommand(int32_t command)
{
    if (command != kRemoveBiodomeCommand)
        return false;
    ConfirmRemoveBiodome();
    return true;
}

Wnd* ArenaInput::GetRemoveBiodomeDialog() const
{
    return removeBiodome_ && view_.GetHudDrawList().Contains(removeBiodome_) && !removeBiodome_->IsClosed() ? removeBiodome_ : nullptr;
}

void ArenaInput::ConfirmRemoveBiodome()
{
    if (Wnd* open = GetRemoveBiodomeDialog())
        open->Close();
    const Brisk::Rect view = view_.ViewRect();
    auto* dialog = new AreYouSureWnd(AreYouSureWndParams{
        .x = view.left + 64, .y = view.top + 100, .width = AreYouSureWnd::kDefaultWidth, .height = AreYouSureWnd::kDefaultHeight,
        .title = "Confirm Remove Biodome",
        .message = "Taking down this auxiliary dome and selling the parts will yield " + std::to_string(kBiodomeRemovalYield) +
                   " Admiral Tokes. Are you sure you want to remove it?",
        .yesText = "Yes", .noText = "No"});
    // The dome is the object last clicked when the menu opened; a later click does not
    // change which dome the answer removes.
    const uint32_t dome = static_cast<uint32_t>(lastClickedId_);
    dialog->SetYesCallback([dome] { SessionRequests::SendObjectQuery(dome); });
    dialog->SetZ(1, false);
    view_.GetHudDrawList().Add(dialog, false);
    dialog->OnAttached();
    removeBiodome_ = dialog;
}

void ArenaInput::RefreshHover(double dt)
{
    hoverTimer_ += dt;
    if (hoverTimer_ <= kHoverRefresh)
        return;
    hoverTimer_ = 0.0;
    const ControlSnapshot& input = view_.Step().GetLastInput();
    // Only where the last move reached the session: a window the pointer moved onto
    // since took the move, and the hover is not the session's there.
    if (!input.pointerInWindow || !moveSeen_ || input.pointerX != moveX_ || input.pointerY != moveY_)
        return;
    if (!view_.Layout().GetScreenRect().Contains(input.pointerX, input.pointerY) || leftPressed_)
        return;
    OnMouseMove(input.pointerX, input.pointerY);
}
