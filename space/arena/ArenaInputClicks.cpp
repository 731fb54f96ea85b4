// The player's clicks into the world and the hover: the go-to destinations, a
// beacon's message edit, the bodies a point picks, the hover's cursor and label, the
// anchor and the switch of the autopilot records.
#include "space/arena/ArenaInput.h"

#include "space/arena/ArenaView.h"
#include "space/arena/GalaxyEditor.h"
#include "space/ships/AutopilotCourses.h"

#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/SessionTimers.h"
#include "space/StatusLineDisplay.h"
#include "space/bodies/GBeacon.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerShipLink.h"
#include "space/session/ShownPlaceSession.h"
#include "space/ships/AutopilotPair.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"
#include "space/session/SessionModes.h"
#include "space/session/SessionStep.h"
#include "ui/PointerState.h"
#include "ui/UiKeyState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kClickShiftKey = 0x10;
constexpr int32_t kClickControlKey = 0x11;
constexpr int32_t kClickAltKey = 0x12;

// Object types the hover and the click treat as places to go.
constexpr int32_t kArenaInputPlanetType = 1;
constexpr int32_t kArenaInputTunnelType = 3;
constexpr int32_t kArenaInputPortType = 4;
constexpr int32_t kArenaInputDomeType = 12;

bool IsPlaceType(int32_t type)
{
    return type == kArenaInputPlanetType || type == kArenaInputTunnelType || type == kArenaInputPortType ||
           type == kArenaInputDomeType;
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

void ArenaInput::UpdateHover(float x, float y, float pickFactor, float)
{
    const bool inside = view_.Place().IsInsideArena(x, y);
    int32_t cursor = inside ? kCursorFlyTo : kCursorNormal;
    GObj* hovered = nullptr;
    GObj* picked = PickObjectAt(x, y, pickFactor, true);
    if (picked != nullptr && !IsPlaceType(picked->State().objectType))
        picked = nullptr;
    if (!view_.Modes().IsEditorOrObserver()) {
        if (inside && picked != nullptr) {
            hovered = picked;
            cursor = IsGoToMode() ? kCursorAct : kCursorFlyTo;
        }
    } else if (picked != nullptr) {
        hovered = picked;
        cursor = kCursorAct;
    } else if (view_.Step().IsGameConnected()) {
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
    hoverCursor_ = cursor;
    SetCursorKind(links_.pointer, cursor);
    const std::string label = hovered != nullptr && hovered->State().hoverTooltip ? HoverLabel(*hovered) : std::string();
    // The hover's label replaces only a label of its own once the pointer leaves:
    // a course message stays.
    if (!label.empty()) {
        flight_.ShowStatusMessage({.text = label, .hoverLabel = true});
    } else if (const StatusLineDisplay* line = Brisk::ServiceSlot<StatusLineDisplay>::Get(); line && line->IsHoverLabelShown()) {
        flight_.ShowStatusMessage({.hold = false});
    }
}

std::string ArenaInput::HoverLabel(GObj& object) const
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

bool ArenaInput::IsInBeaconBox(const GObj& beacon, float x, float y)
{
    // The box reaches 160 either side of the beacon, from 32 above it to 110 below.
    constexpr float kHalfWidth = 160.0f;
    constexpr float kAbove = 32.0f;
    constexpr float kBelow = 110.0f;
    return std::fabs(x - beacon.GetX()) < kHalfWidth && y > beacon.GetY() - kAbove && y < beacon.GetY() + kBelow;
}

bool ArenaInput::IsGoToMode() const
{
    const ClientOptions* options = links_.options;
    return (options != nullptr && options->gotoModeAlwaysOn) || goToMode_;
}

void ArenaInput::ClearControls()
{
    flight_.GetControls().Clear();
}

bool ArenaInput::OnArenaLeftClick(float x, float y, float pickFactor)
{
    if (view_.Modes().IsEditorOrObserver())
        return view_.Editor().OnObserverClick(x, y, pickFactor);
    if (place_.IsDockedScreenUp())
        return false;
    // The owner's click into a beacon's box starts the edit of its message; the ship
    // holds its place while the player types.
    for (GObj* object : shipLink_.Objects()) {
        auto* beacon = dynamic_cast<GBeacon*>(object);
        if (beacon == nullptr || beacon->State().removed || !IsInBeaconBox(*beacon, x, y) || !beacon->BeginEditMessage())
            continue;
        if (world_.PlayerShip() != nullptr) {
            Autopilot& autopilot = autopilot_.Active();
            autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
            autopilot.Anchor();
        }
        return true;
    }
    if (!IsGoToMode())
        return false;
    const bool onSurface = place_.HasSurfaceLocation();
    // Only a point of the flying area: the surface's map, or the system outside the star.
    if (onSurface ? !view_.Place().IsInsideArena(x, y) : !shownPlace_.IsInSystemBounds(x, y))
        return false;
    bool arrive = false;
    if (GObj* picked = PickObjectAt(x, y, pickFactor, true); picked && IsPlaceType(picked->State().objectType)) {
        x = picked->GetX();
        y = picked->GetY();
        arrive = true;
    }
    const UiKeyState* keys = links_.keys;
    const bool modifier = IsKeyHeld(keys, kClickControlKey) || IsKeyHeld(keys, kClickAltKey) || IsKeyHeld(keys, kClickShiftKey);
    Autopilot& autopilot = autopilot_.Active();
    if (world_.PlayerShip() != nullptr)
        autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
    autopilot.GoToPoint(x, y, AutopilotPointOrder{.precise = arrive, .append = modifier, .reset = true,
                                  .planAroundObstacles = onSurface});
    return true;
}

GObj* ArenaInput::PickObjectAt(float x, float y, float scale, bool skipFlagged) const
{
    const Brisk::Vector2 point(x, y);
    const float range = view_.Place().GetPickRange();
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
        if (object->State().objectType == kArenaInputPortType) {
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

void ArenaInput::ToggleAnchor()
{
    if (view_.Modes().IsEditorOrObserver())
        return;
    Autopilot& autopilot = autopilot_.Active();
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

void ArenaInput::SwitchAutopilot()
{
    autopilot_.Swap();
    const Autopilot& autopilot = autopilot_.Active();
    if (autopilot.GetTargetLocation() != place_.GetCurrentLocation()) {
        if (autopilot.IsOnSystemCourse()) {
            const ClientGalaxy* galaxy = place_.ShownStarSystem() != nullptr ? place_.ShownStarSystem()->GetGalaxy() : nullptr;
            const int32_t last = timers_.lastCourseSystem;
            if (galaxy == nullptr || last < 0 || last >= galaxy->GetStarSystemCount(false) ||
                galaxy->GetStarSystem(last) == nullptr)
                return;
            courses_.SetCourseToSystem(galaxy->GetStarSystem(last)->GetId());
        } else {
            courses_.SetCourseToSystem(autopilot.GetTargetLocation() & 0xFFFF);
        }
    }
    flight_.ShowNotice("~{green}~Resuming course.", 0.0f);
}
