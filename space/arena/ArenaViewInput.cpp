// The player's keys and mouse as the session takes them once no window did: the
// pressed game actions and the Alt hot keys, Escape, the clicks into the world and
// the go-to destinations, the drag, the hover's cursor and the wheel's zoom. The held
// flight keys are not here: the control sampling reads them each tick.
#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotCourses.h"

#include "game/PlayerStanding.h"
#include "ui/PopupMenus.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/SessionRequests.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/ArenaClient.h"
#include "space/ArenaHud.h"
#include "game/galaxy/ClientPlanet.h"
#include "space/bodies/GBeacon.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/ships/AutopilotPair.h"
#include "ui/PointerState.h"
#include "ui/UiKeyState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerShipLink.h"

namespace {

constexpr int32_t kShiftKey = 0x10;
constexpr int32_t kControlKey = 0x11;
constexpr int32_t kAltKey = 0x12;
constexpr int32_t kPlusKeys[] = {107, 187};
constexpr int32_t kMinusKeys[] = {109, 189};
constexpr int32_t kWheelStep = 120;
constexpr float kHoverPickRadius = 10.0f;
// The cargo action that throws the least valuable cargo overboard.
constexpr uint8_t kJettisonItem = 255;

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

// Object types the hover and the click treat as places to go.
constexpr int32_t kArenaViewInputPlanetType = 1;
constexpr int32_t kArenaViewInputTunnelType = 3;
constexpr int32_t kArenaViewInputPortType = 4;
constexpr int32_t kBiodomeType = 12;

bool IsPlaceType(int32_t type)
{
    return type == kArenaViewInputPlanetType || type == kArenaViewInputTunnelType || type == kArenaViewInputPortType || type == kBiodomeType;
}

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

bool IsKeyHeld(const UiKeyState* keys, int32_t key)
{
    return keys != nullptr && keys->IsKeyDown(key);
}

void SetCursorKind(PointerState* pointer, int32_t kind)
{
    if (pointer != nullptr)
        pointer->SetCursor(kind, true, false);
}

}  // namespace

bool ArenaView::OnKeyDown(int32_t key)
{
    return OnKeyDownAt(key, Brisk::GetTickMs());
}

bool ArenaView::OnKeyDownAt(int32_t key, int64_t nowMs)
{
    const KeyMap* keyMap = Brisk::ServiceSlot<KeyMap>::Get();
    const int32_t action = keyMap != nullptr ? keyMap->FindActionForKey(key) : KeyMap::kNoAction;

    // Auto-repeat of a held key: the firing and hardware actions and the zoom keys
    // act at most every 125 ms, everything else every 500 ms.
    if (key == input_.lastKey && action == input_.lastAction) {
        const bool fast = (action >= 0 && action <= kActionLastHardware) || IsZoomKey(key);
        if (nowMs - input_.lastKeyMs < (fast ? kRepeatFastMs : kRepeatSlowMs))
            return true;
    }
    input_.lastKeyMs = nowMs;
    input_.lastKey = key;
    input_.lastAction = action;

    const bool alt = IsKeyHeld(collaborators_.keys, kAltKey);
    bool used = false;
    switch (action) {
    case kActionEnterMode:
        if (IsEditorOrObserver() && camera_) {
            used = OnArenaLeftClick(camera_->GetCenterX(), camera_->GetCenterY(), 1.0f);
        } else {
            flight_->SetEnterMode(!flight_->IsEnterModeOn());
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
        SetZoomLevel(zoomLevel_ - 1);
        used = true;
        break;
    case kActionZoomIn:
        SetZoomLevel(zoomLevel_ + 1);
        used = true;
        break;
    case kActionJettison:
        // Also at a port: the server judges the cargo request there as anywhere.
        if (IsGameConnected() && !IsHudWindowHeld())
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

bool ArenaView::OnHotKey(int32_t key)
{
    switch (key) {
    case 'D':
        if (collaborators_.options != nullptr && collaborators_.options->gotoModeAlwaysOn)
            courses_->ResumeAutopilot();
        else if (input_.goToMode)
            input_.goToMode = false;
        else if (!place_.IsDockedScreenUp())
            input_.goToMode = true;
        return true;
    case 'I':
        SwitchAutopilot();
        return true;
    case 'T':
        if (IsGameConnected())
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

bool ArenaView::OnKeyUp(int32_t key)
{
    // Escape's steps (the chat line typed into, the open screen, the docked screen, the
    // menu bar) are all the heads-up display's windows: the owner hands it the key up
    // the session leaves, so the session takes none.
    static_cast<void>(key);
    return false;
}

bool ArenaView::OnLButtonDown(int32_t x, int32_t y)
{
    input_.leftPressed = true;
    input_.pressX = input_.lastX = x;
    input_.pressY = input_.lastY = y;
    if (editMode_) {
        const Brisk::Vector2 world = ScreenToWorld(x, y);
        EditorPickObject(world.x, world.y, 1.0f / GetZoom());
    }
    return false;
}

bool ArenaView::OnLButtonUp(int32_t x, int32_t y)
{
    const bool pressed = input_.leftPressed;
    input_.leftPressed = false;
    if (input_.dragged) {
        input_.dragged = false;
        if (editMode_) {
            EditorReleaseDrag();
            return true;
        }
        if (IsEditorOrObserver())
            return true;
    }
    if (!pressed)
        return false;
    // A biodome being placed takes the click as its place; no HUD, nothing placed.
    if (!IsEditorOrObserver() && !place_.IsDockedScreenUp())
        if (ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get(); hud && hud->ConfirmHardwarePlacement())
            return true;
    const Brisk::Vector2 world = ScreenToWorld(x, y);
    return OnArenaLeftClick(world.x, world.y, 1.0f / GetZoom());
}

bool ArenaView::OnMouseMove(int32_t x, int32_t y)
{
    if (place_.IsDockedScreenUp() || !screenRect_.Contains(x, y))
        return false;
    if (input_.leftPressed) {
        const PointerState* pointer = collaborators_.pointer;
        if (pointer == nullptr || pointer->IsLeftButtonDown()) {
            const int32_t dx = x - input_.lastX, dy = y - input_.lastY;
            input_.lastX = x;
            input_.lastY = y;
            if (std::abs(x - input_.pressX) + std::abs(y - input_.pressY) > kDragPixels)
                input_.dragged = true;
            if (x != input_.pressX || y != input_.pressY) {
                // Dragging moves the galaxy editor's selection.
                if (editMode_)
                    EditorDragSelection(dx, dy, x, y);
                return false;
            }
        } else {
            input_.leftPressed = false;
        }
    }
    input_.moveSeen = true;
    input_.moveX = x;
    input_.moveY = y;
    const Brisk::Vector2 world = ScreenToWorld(x, y);
    UpdateHover(world.x, world.y, 1.0f / GetZoom(), kHoverPickRadius);
    return false;
}

bool ArenaView::OnMouseWheel(int32_t delta, int32_t, int32_t)
{
    int32_t steps = delta / kWheelStep;
    if (std::abs(delta) < kWheelStep)
        steps = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
    if (steps == 0 || place_.IsDockedScreenUp())
        return false;
    SetZoomLevel(zoomLevel_ + steps);
    return true;
}

void ArenaView::NoteRightButtonDown(int32_t, int32_t)
{
    input_.rightDown = true;
}

bool ArenaView::OnRightButtonUp(int32_t x, int32_t y)
{
    const bool wasDown = input_.rightDown;
    input_.rightDown = false;
    if (!wasDown)
        return false;
    const Brisk::Vector2 world = ScreenToWorld(x, y);
    if (editMode_) {
        OnEditorRightClick(world.x, world.y, 1.0f / GetZoom(), x, y);
        return true;
    }
    if (GObj* picked = PickObjectAt(world.x, world.y, 1.0f, true)) {
        input_.lastClickedId = picked->GetId();
        // The player's own biodome on the surface offers its removal.
        const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
        if (place_.HasSurfaceLocation() && picked->State().objectType == kBiodomeType && player && picked->State().ownerId == player->CharacterId()) {
            if (PopupMenus* popups = collaborators_.popups)
                popups->ShowPopupMenu(x, y, {{"Remove Biodome", kRemoveBiodomeCommand}});
            else
                NoteNotHandled("OnBiodomeRightClick menu");
            return true;
        }
    }
    return false;
}

void ArenaView::UpdateHover(float x, float y, float pickFactor, float)
{
    const bool inside = IsInsideArena(x, y);
    int32_t cursor = inside ? kCursorFlyTo : kCursorNormal;
    GObj* hovered = nullptr;
    GObj* picked = PickObjectAt(x, y, pickFactor, true);
    if (picked != nullptr && !IsPlaceType(picked->State().objectType))
        picked = nullptr;
    if (!IsEditorOrObserver()) {
        if (inside && picked != nullptr) {
            hovered = picked;
            cursor = IsGoToMode() ? kCursorAct : kCursorFlyTo;
        }
    } else if (picked != nullptr) {
        hovered = picked;
        cursor = kCursorAct;
    } else if (IsGameConnected()) {
        // The editor's and the observer's camera names the captain of a ship under the
        // pointer, but not the own ship nor the one being followed.
        constexpr int32_t kShipType = 2;
        const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
        const int32_t followed = client != nullptr ? client->SpectatedObjectId() : 0;
        GObj* ship = place_.FindNearestObject(kShipType, x, y, 1.0f, 1.7f, false);
        if (ship != nullptr && ship != world_.PlayerShip() && ship->GetId() != followed) {
            hovered = ship;
            cursor = kCursorAct;
        }
    }
    input_.hoverCursor = cursor;
    SetCursorKind(collaborators_.pointer, cursor);
    const std::string label = hovered != nullptr && hovered->State().hoverTooltip ? HoverLabel(*hovered) : std::string();
    // The hover's label replaces only a label of its own once the pointer leaves:
    // a course message stays.
    if (!label.empty()) {
        flight_->ShowStatusMessage({.text = label, .hoverLabel = true});
    } else if (const StatusLineDisplay* line = Brisk::ServiceSlot<StatusLineDisplay>::Get(); line && line->IsHoverLabelShown()) {
        flight_->ShowStatusMessage({.hold = false});
    }
}

std::string ArenaView::HoverLabel(GObj& object) const
{
    // A tunnel names the way through it for the moment of the question.
    auto* tunnel = dynamic_cast<GWarpTunnel*>(&object);
    if (tunnel == nullptr)
        return object.GetTypeName();
    const bool form = tunnel->IsDestinationForm();
    tunnel->SetDestinationForm(true);
    std::string label = tunnel->GetTypeName();
    tunnel->SetDestinationForm(form);
    return label;
}

bool ArenaView::IsInBeaconBox(const GObj& beacon, float x, float y)
{
    // The box reaches 160 either side of the beacon, from 32 above it to 110 below.
    constexpr float kHalfWidth = 160.0f;
    constexpr float kAbove = 32.0f;
    constexpr float kBelow = 110.0f;
    return std::fabs(x - beacon.GetX()) < kHalfWidth && y > beacon.GetY() - kAbove && y < beacon.GetY() + kBelow;
}

bool ArenaView::IsGoToMode() const
{
    const ClientOptions* options = collaborators_.options;
    return (options != nullptr && options->gotoModeAlwaysOn) || input_.goToMode;
}

void ArenaView::ClearControls()
{
    flight_->GetControls().Clear();
}

bool ArenaView::OnArenaLeftClick(float x, float y, float pickFactor)
{
    if (IsEditorOrObserver())
        return OnObserverClick(x, y, pickFactor);
    if (place_.IsDockedScreenUp())
        return false;
    // The owner's click into a beacon's box starts the edit of its message; the ship
    // holds its place while the player types.
    for (GObj* object : shipLink_->Objects()) {
        auto* beacon = dynamic_cast<GBeacon*>(object);
        if (beacon == nullptr || beacon->State().removed || !IsInBeaconBox(*beacon, x, y) || !beacon->BeginEditMessage())
            continue;
        if (world_.PlayerShip() != nullptr) {
            Autopilot& autopilot = autopilot_->Active();
            autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
            autopilot.Anchor();
        }
        return true;
    }
    if (!IsGoToMode())
        return false;
    const bool onSurface = place_.HasSurfaceLocation();
    // Only a point of the flying area: the surface's map, or the system outside the star.
    if (onSurface ? !IsInsideArena(x, y) : !shownPlace_->IsInSystemBounds(x, y))
        return false;
    bool arrive = false;
    if (GObj* picked = PickObjectAt(x, y, pickFactor, true); picked && IsPlaceType(picked->State().objectType)) {
        x = picked->GetX();
        y = picked->GetY();
        arrive = true;
    }
    const UiKeyState* keys = collaborators_.keys;
    const bool modifier = IsKeyHeld(keys, kControlKey) || IsKeyHeld(keys, kAltKey) || IsKeyHeld(keys, kShiftKey);
    Autopilot& autopilot = autopilot_->Active();
    if (world_.PlayerShip() != nullptr)
        autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
    autopilot.GoToPoint(x, y, AutopilotPointOrder{.precise = arrive, .append = modifier, .reset = true,
                                  .planAroundObstacles = onSurface});
    return true;
}

GObj* ArenaView::PickObjectAt(float x, float y, float scale, bool skipFlagged) const
{
    const Brisk::Vector2 point(x, y);
    const float range = GetPickRange();
    GObj* best = nullptr;
    float bestScore = 10000000.0f;
    int32_t bestZ = -1;
    for (GObj* object : world_.Registry().FixedBodies()) {
        if (skipFlagged && !object->IsEnterable(false) && !IsTargetable(*object))
            continue;
        const float distance = object->GetPosition().DistanceTo(point);
        if (distance >= object->GetRadius() * scale || distance >= range)
            continue;
        float score = distance;
        if (object->State().objectType == kArenaViewInputPortType) {
            score -= 20.0f;
        } else if (object->Is(ObjectKind::Planet)) {
            // A planet the player may land on wins over what lies near it; a hostile
            // one competes on distance alone.
            const auto* planet = dynamic_cast<const GPlanet*>(object);
            const ClientPlanet* record = planet != nullptr ? planet->GetPlanet() : nullptr;
            if (record == nullptr || !record->IsHostile())
                score -= 16.0f;
        }
        if (score < bestScore || object->GetZ() > bestZ) {
            best = object;
            bestScore = std::min(bestScore, score);
            bestZ = object->GetZ();
        }
    }
    return best;
}

void ArenaView::ToggleAnchor()
{
    if (IsEditorOrObserver())
        return;
    Autopilot& autopilot = autopilot_->Active();
    if (autopilot.IsMovingToPoint(true)) {
        autopilot.Reset();
        return;
    }
    if (place_.IsDockedScreenUp())
        return;
    if (world_.PlayerShip() != nullptr)
        autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
    autopilot.Anchor();
}

void ArenaView::SwitchAutopilot()
{
    autopilot_->Swap();
    const Autopilot& autopilot = autopilot_->Active();
    if (autopilot.GetTargetLocation() != place_.GetCurrentLocation()) {
        if (autopilot.IsOnSystemCourse()) {
            const ClientGalaxy* galaxy = place_.ShownStarSystem() != nullptr ? place_.ShownStarSystem()->GetGalaxy() : nullptr;
            const int32_t last = timers_->lastCourseSystem;
            if (galaxy == nullptr || last < 0 || last >= galaxy->GetStarSystemCount(false) ||
                galaxy->GetStarSystem(last) == nullptr)
                return;
            courses_->SetCourseToSystem(galaxy->GetStarSystem(last)->GetId());
        } else {
            courses_->SetCourseToSystem(autopilot.GetTargetLocation() & 0xFFFF);
        }
    }
    flight_->ShowNotice("~{green}~Resuming course.", 0.0f);
}
